#include <gtest/gtest.h>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <string>

#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
template <class T>
void ReadFields(T& object, const std::vector<std::pair<const char*, const char*>>& values)
{
    TextNode fields;
    for (const auto& [key, value] : values)
        fields.Add(key) = TextNode::MakeScalar(value);
    TextReadTransfer transfer(fields, "Settings.asset", nullptr);
    transfer.SetRootTypeName(object.GetClassName());
    object.ReadText(transfer);
    object.CheckConsistency();
}
} // namespace

// Loaded settings are clamped into what the solver can use, and the old key of the callbacks switch still reads.
TEST_F(Physics2DTest, SettingsClampedOnLoad)
{
    LogCapture log;
    ReadFields(*settings, {{"m_VelocityIterations", "0"},
                           {"m_PositionIterations", "-3"},
                           {"m_MinPenetrationForPenalty", "5"},
                           {"m_TimeToSleep", "0"},
                           {"m_MaxTranslationSpeed", "1e9"},
                           {"m_DeleteStopsCallbacks", "true"}});
    EXPECT_EQ(settings->m_VelocityIterations, 1);
    EXPECT_EQ(settings->m_PositionIterations, 1);
    EXPECT_EQ(settings->m_MinPenetrationForPenalty, 1.0f);
    EXPECT_EQ(settings->m_TimeToSleep, 0.0001f);
    EXPECT_EQ(settings->m_MaxTranslationSpeed, 1000000.0f);
    EXPECT_TRUE(settings->m_ChangeStopsCallbacks);
}

// Every pair of layers collides by default; a layer outside 0..31 is an error naming the range, and the pair then
// counts as colliding.
TEST_F(Physics2DTest, LayerCollisionMatrix)
{
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(0, 31));
    settings->m_LayerCollisionMatrix[3] &= ~(1u << 9);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 9));
    LogCapture log;
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(32, 0));
    EXPECT_EQ(log.Count("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"), 1);
}

// Loading a gravity wakes the dynamic bodies it pulls; a zero gravity leaves sleepers asleep.
TEST_F(Physics2DTest, LoadedGravityWakesBodies)
{
    Orrin::GameObject* go = MakeAt("Sleeper", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    for (auto [gravity, awake] : {std::pair{Vector2f(0, 0), false}, std::pair{Vector2f(0, -20), true}})
    {
        body->GetBody()->SetAwake(false);
        settings->m_Gravity = gravity;
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(body->GetBody()->IsAwake(), awake) << gravity.y;
        EXPECT_EQ(GetPhysics2DWorld()->GetGravity().y, gravity.y);
    }
}

// Loaded tuning that differs from what the library really uses is reported once, every such field named: the
// defaults differ in three (the world's slop is 0.005, its travel 2 units and 90 degrees a step). Values equal to
// the library's, and settings not loaded, are not reported.
TEST_F(Physics2DTest, UnappliedTuningReportedOnce)
{
    LogCapture log;
    auto* fresh = MakeAsset<Physics2DSettings>();
    EXPECT_EQ(log.Count("the 2D world keeps its built-in tuning"), 0);
    fresh->m_MaxTranslationSpeed = b2_maxTranslation;
    fresh->m_MaxRotationSpeed = 90;
    fresh->m_MinPenetrationForPenalty = b2_linearSlop;
    fresh->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(log.Count("the 2D world keeps its built-in tuning"), 0);

    fresh->Reset();
    fresh->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(log.Count("the 2D world keeps its built-in tuning"), 1);
    const std::string message = log.Warnings().back();
    for (const char* field :
         {"m_MaxTranslationSpeed is 100 (the world uses 2)", "m_MaxRotationSpeed is 360 (the world uses 90)",
          "m_MinPenetrationForPenalty is 0.01 (the world uses 0.005)"})
        EXPECT_NE(message.find(field), std::string::npos) << message;
    EXPECT_EQ(message.find("m_TimeToSleep"), std::string::npos) << message;
    fresh->m_TimeToSleep = 3;
    fresh->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(log.Count("the 2D world keeps its built-in tuning"), 1);
}

// Materials are clamped on load, and two fixtures mix their frictions as the root of the product.
TEST_F(Physics2DTest, MaterialsAndTheirMix)
{
    auto* slippery = MakeAsset<PhysicsMaterial2D>();
    ReadFields(*slippery, {{"friction", "-1"}, {"bounciness", "200000"}});
    EXPECT_EQ(slippery->friction, 0.0f);
    EXPECT_EQ(slippery->bounciness, 100000.0f);

    auto* grip = MakeAsset<PhysicsMaterial2D>();
    grip->friction = 0.9f;
    Orrin::GameObject* floor = MakeFloor();
    Orrin::GameObject* box = MakeAt("Box", Vector3f(0, 0.45f, 0));
    AddBody(box);
    AddBox(box, Vector2f(1, 1))->SetMaterial(grip);
    floor->QueryComponent<BoxCollider2D>()->SetMaterial(nullptr);
    Step();
    b2Contact* contact = GetPhysics2DWorld()->GetContactList();
    ASSERT_NE(contact, nullptr);
    EXPECT_NEAR(contact->GetFriction(), 0.6f, 1e-6f);

    // Without a material of its own or in the settings a fixture has friction 0.4, bounce 0, density 1.
    b2Fixture* fixture = floor->QueryComponent<BoxCollider2D>()->GetFixtures().front();
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.4f);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    EXPECT_EQ(fixture->GetDensity(), 1.0f);
    EXPECT_EQ(fixture->GetRestitutionThreshold(), settings->m_VelocityThreshold);
}

// A collider's filter follows its layer when the layer changes after the collider joined the world: a box asleep
// on the floor moved onto an ignored layer falls through it, and a falling one moved off that layer lands.
TEST_F(Physics2DTest, LayerChangeAfterJoiningRefilters)
{
    settings->m_LayerCollisionMatrix[3] &= ~(1u << 7);
    settings->m_LayerCollisionMatrix[7] &= ~(1u << 3);
    Orrin::GameObject* floor = MakeFloor(0);
    floor->SetLayer(3);
    Orrin::GameObject* ignored = MakeAt("Ignored", Vector3f(-3, 0.5f, 0));
    AddBox(ignored, Vector2f(1, 1));
    Rigidbody2D* sleeper = AddBody(ignored);
    Step(300);
    ASSERT_FALSE(sleeper->GetBody()->IsAwake());
    Orrin::GameObject* kept = MakeAt("Kept", Vector3f(3, 0.6f, 0));
    kept->SetLayer(7);
    AddBox(kept, Vector2f(1, 1));
    AddBody(kept);
    Step(2);
    ignored->SetLayer(7);
    kept->SetLayer(0);
    Step(30);
    EXPECT_LT(T(ignored).GetPosition().y, 0.0f) << "falls through";
    EXPECT_GT(T(kept).GetPosition().y, 0.3f) << "lands";
}
