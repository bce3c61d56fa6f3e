/*
 * Runs script-side 2D physics calls against engine colliders and bodies, then checks the results
 * through the script objects or through the native objects behind them. The fixture sets up a new
 * world and a settings object before a test, and its box helper returns the script object of a
 * newly added collider while remembering the game object for teardown. Queries go through the
 * static physics class; the collision test instead fills a contact record by hand and converts it,
 * so it needs no simulation step.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DBindings.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <vector>

namespace OE = OrrinEngine;

namespace
{
// 2D boxes in a fresh world, reached through their script objects.
class Physics2DApiTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({});
        // The initialiser of a function-local static runs once per process, so the settings class
        // is initialised for the first test only, while the calls below repeat for each one.
        static const bool started = [] {
            Physics2DSettings::InitializeClass();
            return true;
        }();
        (void)started;
        ::Rigidbody2D::InitializeClass();
        ::Collider2D::InitializeClass();
        // Comes after the class initialisation above, so that handlers registered there are
        // included when messages are resolved.
        ResolveClassMessageHandlers();
        RegisterPhysics2DInternalCalls();
        // Drops any world left by an earlier test, so its bodies and gravity do not carry over.
        DestroyPhysics2DWorld();
        CreatePhysics2DWorld(Vector2f(0, -9.81f));
        m_Settings = CreateObjectFromCode<Physics2DSettings>(kMemManager);
        SetManagerInSlot(kPhysics2DSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        // The boxes go first, while the settings are still in their slot. The slot is then emptied
        // before the settings object is destroyed, so it never points at a dead object.
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        GetCollisionListener2D().Clear();
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        DestroyObjectImmediately(m_Settings);
        BehaviourFrameTest::TearDown();
    }
    // A unit 2D box at the position, with a rigid body when asked.
    OE::BoxCollider2D* Box(Vector3f position, bool body = false)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Box");
        m_Made.push_back(go);
        go->GetTransformComponent()->SetPosition(position);
        // The body is added before the collider, so it is already on the game object when the
        // collider arrives.
        if (body)
            AddComponentToGameObject(go, ::Rigidbody2D::kClassID);
        Object* collider = AddComponentToGameObject(go, ::BoxCollider2D::kClassID);
        return reinterpret_cast<OE::BoxCollider2D*>(GetOrCreateScriptingWrapper(collider));
    }
    template <class T>
    static T* Native(void* script)
    {
        // The cast changes only the pointer's type, not the address. T has to name the native
        // class that stands behind the script object.
        return ScriptingObjectToNative<T>(reinterpret_cast<ScriptingObjectPtr>(script));
    }

    Physics2DSettings* m_Settings = nullptr;
    std::vector<Orrin::GameObject*> m_Made;
};
} // namespace

// A miss leaves the record as it was; all hits come back as an array, empty and never null without one; the
// hit's body and transform follow its collider.
TEST_F(Physics2DApiTest, RaycastsAndTheirRecords)
{
    OE::RaycastHit2D miss = OE::Physics2D::Raycast(OE::Vector2(0, 10), OE::Vector2(1, 0), 5, -1);
    EXPECT_EQ(miss.get_collider(), nullptr);
    EXPECT_EQ(miss.get_transform(), nullptr);
    ScriptRuntime::ArrayOf<OE::RaycastHit2D>* none =
        OE::Physics2D::RaycastAll(OE::Vector2(0, 10), OE::Vector2(1, 0), 5, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_Length(), 0);

    OE::BoxCollider2D* still = Box({3, 0, 0});
    // The depth of -50 plays no part in a 2D query. Along the ray the unit boxes begin at x = 2.5
    // and x = 5.5, both within the length of 10, so the still box comes first.
    OE::BoxCollider2D* moving = Box({6, 0, -50}, true);
    ScriptRuntime::ArrayOf<OE::RaycastHit2D>* all =
        OE::Physics2D::RaycastAll(OE::Vector2(0, 0), OE::Vector2(1, 0), 10, -1);
    ASSERT_EQ(all->get_Length(), 2);
    EXPECT_EQ(all->Data()[0].get_collider(), still);
    EXPECT_EQ(all->Data()[0].get_rigidbody(), nullptr);
    EXPECT_EQ(all->Data()[0].get_transform(), still->get_transform().Get());
    EXPECT_EQ(all->Data()[1].get_collider(), moving);
    EXPECT_EQ(all->Data()[1].get_rigidbody(), moving->get_attachedRigidbody());
    EXPECT_NE(all->Data()[1].get_rigidbody(), nullptr);
}

// The non-allocating camera-ray query fills what its array holds; point overlaps answer null at an empty point.
TEST_F(Physics2DApiTest, RayIntersectionAndOverlaps)
{
    // The five boxes share one x and y at depths 0 to 4, so the ray along z passes through them
    // all, yet the two-element array caps the answer at 2.
    for (int i = 0; i < 5; ++i)
        Box({0, 0, float(i)});
    auto* two = ScriptRuntime::ArrayOf<OE::RaycastHit2D>::New(2);
    const OE::Ray ray(OE::Vector3(0, 0, -10), OE::Vector3(0, 0, 1));
    EXPECT_EQ(OE::Physics2D::GetRayIntersectionNonAlloc(ray, two, INFINITY, -1), 2);
    EXPECT_NE(two->Data()[1].get_collider(), nullptr);
    EXPECT_EQ(OE::Physics2D::OverlapPoint(OE::Vector2(9, 9), -1), nullptr);
    EXPECT_EQ(OE::Physics2D::OverlapPointAll(OE::Vector2(0, 0), -1)->get_Length(), 5);
}

// The component calls: angular velocity in degrees, sizes floored, and forces on dynamic bodies only.
TEST_F(Physics2DApiTest, ComponentCalls)
{
    OE::BoxCollider2D* box = Box({0, 0, 0}, true);
    auto* body = box->get_attachedRigidbody();
    ASSERT_NE(body, nullptr);
    body->set_angularVelocity(180);
    // 180 degrees per second is pi radians per second, the unit a Box2D body works in.
    EXPECT_NEAR(Native<::Rigidbody2D>(body)->GetBody()->GetAngularVelocity(), 3.1415927f, 1e-6f);
    box->set_size(OE::Vector2(0, 5));
    // The width of 0 was raised to 0.0001, while the height of 5 is kept as given.
    EXPECT_EQ(Native<::BoxCollider2D>(box)->GetSize().x, 0.0001f);
    EXPECT_EQ(Native<::BoxCollider2D>(box)->GetSize().y, 5.0f);
    body->set_isKinematic(true);
    body->AddForce(OE::Vector2(100, 0));
    EXPECT_EQ(Native<::Rigidbody2D>(body)->GetVelocity().x, 0.0f);
}

// The collision a side receives names the other side and turns the normal and relative velocity its way.
TEST_F(Physics2DApiTest, CollisionsAsEachSideSeesThem)
{
    OE::BoxCollider2D* a = Box({0, 0, 0}, true);
    OE::BoxCollider2D* b = Box({0, 1, 0});
    ContactPair2D record;
    record.colliderA = Native<::Collider2D>(a);
    // The record holds bodies apart from colliders. Box b has none, so only side A's is filled in.
    record.rigidbodyA = record.colliderA->GetAttachedRigidbody();
    record.colliderB = Native<::Collider2D>(b);
    record.pointCount = 1;
    record.manifold.normal.Set(0, 1);
    record.manifold.points[0].Set(0, 0.5f);
    record.relativeVelocity = Vector2f(0, -2);
    // Unflipped, the collision names a and its body, with velocity -2 and normal 1 as recorded.
    // Flipped, it names b, which has no body, and both signs turn, giving 2 and -1.
    for (uint8_t flipped : {uint8_t(0), uint8_t(1)})
    {
        record.flipped = flipped;
        auto* collision = reinterpret_cast<OE::Collision2D*>(ConvertCollision2D(record));
        ASSERT_NE(collision, nullptr);
        EXPECT_EQ(collision->get_collider(), flipped ? b : a);
        EXPECT_EQ(collision->get_rigidbody() == nullptr, flipped != 0);
        EXPECT_EQ(collision->get_relativeVelocity().y, flipped ? 2.0f : -2.0f);
        ASSERT_EQ(collision->get_contacts()->get_Length(), 1);
        EXPECT_EQ(collision->get_contacts()->Data()[0].get_normal().y, flipped ? -1.0f : 1.0f);
        EXPECT_EQ(collision->get_contacts()->Data()[0].get_otherCollider(), flipped ? a : b);
    }
}
