#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <limits>

#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"

namespace
{
Quaternionf EulerXZ(float xDegrees, float zDegrees)
{
    const float x = xDegrees * 0.017453292f * 0.5f;
    const float z = zDegrees * 0.017453292f * 0.5f;
    return Quaternionf(0, 0, std::sin(z), std::cos(z)) * Quaternionf(std::sin(x), 0, 0, std::cos(x));
}
} // namespace

// The frame loop's two 2D steps reach the manager only through the core's slot: a manager left out of it would
// never step.
TEST_F(Physics2DTest, ManagerFillsTheCoresPhysics2DSlot)
{
    EXPECT_EQ(GetPhysics2DInterface(), static_cast<IPhysics2D*>(&Manager()));
}

// Parents are written back before their children: a body 70 levels deep shares the last list and is written
// after every shallower one.
TEST_F(Physics2DTest, DeepBodiesShareTheLastDepthList)
{
    Orrin::GameObject* parent = nullptr;
    Rigidbody2D* deep = nullptr;
    Rigidbody2D* root = nullptr;
    for (int depth = 0; depth <= 70; ++depth)
    {
        parent = Make("Level", parent);
        if (depth == 0)
            root = AddBody(parent);
        if (depth == 70)
            deep = AddBody(parent);
    }
    EXPECT_EQ(Manager().GetDepthList(0), std::vector<Rigidbody2D*>{root});
    EXPECT_EQ(Manager().GetDepthList(63), std::vector<Rigidbody2D*>{deep});
}

// A body whose pose went non-finite is put back at the origin at rest, angle 0, instead of carrying NaN into its
// transform.
TEST_F(Physics2DTest, NonFinitePoseIsResetToTheOrigin)
{
    Orrin::GameObject* go = MakeAt("Lost", Vector3f(3, 4, 1));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->GetBody()->SetTransform(b2Vec2(nan, 0), 0.0f);
    body->SetVelocity(Vector2f(5, 5));
    Step();
    EXPECT_EQ(T(go).GetPosition(), Vector3f(0, 0, 1));
    EXPECT_EQ(body->GetBody()->GetAngle(), 0.0f);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
}

// The write-back replaces only the rotation about z: a 30 degree tilt about x stays on the transform.
TEST_F(Physics2DTest, WriteBackKeepsTiltAboutX)
{
    Orrin::GameObject* go = MakeAt("Tilted", Vector3f(0, 0, 0));
    T(go).SetRotation(EulerXZ(30, 0));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    settings->m_Gravity = Vector2f(0, 0);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    body->SetAngularVelocity(90);
    Step(10);
    const Quaternionf expected = EulerXZ(30, body->GetBody()->GetAngle() / 0.017453292f);
    const Quaternionf got = T(go).GetRotation();
    EXPECT_NEAR(std::fabs(Dot(got, expected)), 1.0f, 1e-4f);
}

// A body turned about z alone gets the turn of its angle in every quadrant, past a half turn and below zero.
TEST_F(Physics2DTest, WriteBackTurnsAboutZInEveryQuadrant)
{
    settings->m_Gravity = Vector2f(0, 0);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    Orrin::GameObject* go = MakeAt("Turning", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    for (const float degrees : {10.0f, 100.0f, 179.9f, 180.0f, 260.0f, -45.0f, -170.0f, 400.0f})
    {
        body->GetBody()->SetTransform(b2Vec2(0, 0), degrees * 0.017453292f);
        body->GetBody()->SetAwake(true);
        Step();
        const Quaternionf expected = EulerXZ(0, body->GetBody()->GetAngle() / 0.017453292f);
        const Quaternionf got = T(go).GetRotation();
        EXPECT_NEAR(std::fabs(Dot(got, expected)), 1.0f, 1e-5f) << degrees;
        EXPECT_NEAR(got.x * got.x + got.y * got.y + got.z * got.z + got.w * got.w, 1.0f, 1e-5f) << degrees;
    }
}

// A frame 1.5 fixed steps past the last step: interpolated bodies sit at their current pose (f is held at 1),
// extrapolated ones move on by velocity times the elapsed time. A body added this frame is not interpolated.
TEST_F(Physics2DTest, InterpolationAndExtrapolation)
{
    settings->m_Gravity = Vector2f(0, 0);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    Orrin::GameObject* a = MakeAt("Interpolated", Vector3f(0, 0, 0));
    Rigidbody2D* interpolated = AddBody(a);
    interpolated->SetInterpolation(Rigidbody2D::kInterpolate);
    Orrin::GameObject* b = MakeAt("Extrapolated", Vector3f(0, 5, 0));
    Rigidbody2D* extrapolated = AddBody(b);
    extrapolated->SetInterpolation(Rigidbody2D::kExtrapolate);
    interpolated->SetVelocity(Vector2f(1, 0));
    extrapolated->SetVelocity(Vector2f(2, 0));
    Step(3);
    ASSERT_EQ(Manager().GetInterpolationCount(), 2);
    Orrin::GameObject* c = MakeAt("Late", Vector3f(0, -5, 0));
    Rigidbody2D* late = AddBody(c);
    late->SetInterpolation(Rigidbody2D::kInterpolate);

    const float ax = T(a).GetPosition().x;
    const float bx = T(b).GetPosition().x;
    const float fixedDelta = time->GetFixedDeltaTime();
    AdvanceClock(1.5 * fixedDelta);
    const float elapsed = float(time->GetCurTime()) - float(time->GetFixedTime());
    Manager().InterpolatePoses();
    EXPECT_FLOAT_EQ(T(a).GetPosition().x, ax);
    EXPECT_NEAR(T(b).GetPosition().x, bx + 2.0f * elapsed, 1e-5f);
    EXPECT_EQ(Manager().GetInterpolationCount(), 2);
}

// The library's fixed tuning allows 2 units a step: a body sent at 150 units a second moves at 100 (2 units at
// the default 50 steps a second), the documented cap.
TEST_F(Physics2DTest, TranslationPerStepIsCapped)
{
    settings->m_Gravity = Vector2f(0, 0);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    Orrin::GameObject* go = MakeAt("Fast", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    body->SetVelocity(Vector2f(150, 0));
    Step(10);
    EXPECT_NEAR(T(go).GetPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(body->GetVelocity().x, 100.0f, 1e-3f);
}

// After a level unload the world is made again, with the settings' gravity, only when it holds nothing but an
// empty ground body; a body or a joint left keeps the same world.
TEST_F(Physics2DTest, WorldRebuiltAfterUnloadOnlyWhenEmpty)
{
    settings->m_Gravity = Vector2f(0, -20);
    b2World* before = GetPhysics2DWorld();
    Orrin::GameObject* go = MakeAt("Kept", Vector3f(0, 0, 0));
    AddBody(go);
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Invoke();
    EXPECT_EQ(GetPhysics2DWorld(), before);
    DestroyAllGameObjects();
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Invoke();
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    EXPECT_EQ(GetPhysics2DWorld()->GetGravity().y, -20.0f);
    EXPECT_EQ(GetPhysics2DWorld()->GetBodyCount(), 1);
}

// The body's mass is its own, whatever its fixtures' areas: set again after every fixture change.
TEST_F(Physics2DTest, MassFollowsTheRigidbodyNotTheFixtures)
{
    Orrin::GameObject* go = MakeAt("Heavy", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    body->SetMass(4);
    BoxCollider2D* box = AddBox(go, Vector2f(3, 3));
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 4.0f);
    AddCircle(go, 2);
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 4.0f);
    box->SetSize(Vector2f(5, 1));
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 4.0f);
    body->AddForce(Vector2f(2, 0), 1);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.5f);
}

// Angular velocity crosses in degrees; making a moving body kinematic stops it; forces leave kinematic bodies be.
TEST_F(Physics2DTest, VelocityAndKinematicRules)
{
    Orrin::GameObject* go = MakeAt("Body", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    AddBox(go, Vector2f(1, 1));
    body->SetAngularVelocity(90);
    EXPECT_NEAR(body->GetBody()->GetAngularVelocity(), 1.5707963f, 1e-6f);
    EXPECT_NEAR(body->GetAngularVelocity(), 90.0f, 1e-4f);
    body->SetVelocity(Vector2f(3, 1));
    body->SetIsKinematic(true);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetBody()->GetAngularVelocity(), 0.0f);
    body->AddForce(Vector2f(10, 0), 1);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
}
