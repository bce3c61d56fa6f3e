#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Tests/Support/LogCapture.h"

namespace
{

class WheelTest : public PhysicsSceneTest
{
protected:
    // A box body on four wheels (radius 0.3, travel 0.5, spring 100, no damping but a little), wheel tops 0.1 below
    // the body's centre.
    Rigidbody* MakeCar(const Vector3f& position, float mass, std::vector<WheelCollider*>& wheels)
    {
        Orrin::GameObject* car = MakeAt("Car", position);
        AddBox(car, Vector3f(2, 0.2f, 3));
        Rigidbody* body = AddBody(car);
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.4f, 1.4f})
            {
                Orrin::GameObject* go = MakeAt("Wheel", position + Vector3f(x, -0.1f, z), car);
                auto* wheel = Add<WheelCollider>(go);
                wheel->SetRadius(0.3f);
                wheel->SetSuspensionDistance(0.5f);
                JointSpring spring;
                spring.spring = 100;
                spring.damper = 10;
                spring.targetPosition = 0;
                wheel->SetSuspensionSpring(spring);
                wheels.push_back(wheel);
            }
        body->SetMass(mass);
        return body;
    }
};

// A wheel lives on a body's actor only; its kit values are scaled by the Y scale alone, its mass kept above
// zero, and a friction curve set again still reaches the kit.
TEST_F(WheelTest, KitValuesAndTheBodyItNeeds)
{
    {
        auto* alone = Add<WheelCollider>(MakeAt("Alone", Vector3f(0, 0, 0)));
        EXPECT_EQ(alone->GetShape(), nullptr);
        LogCapture log;
        alone->Create(nullptr);
        EXPECT_EQ(alone->GetShape(), nullptr);
        EXPECT_EQ(log.Count("WheelCollider requires an attached Rigidbody to function."), 1);
    }

    Orrin::GameObject* car = MakeAt("Car", Vector3f(0, 5, 0));
    T(car).SetLocalScale(Vector3f(2, 3, 4));
    AddBody(car);
    auto* wheel = Add<WheelCollider>(MakeAt("Wheel", Vector3f(0, 5, 0), car));
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_EQ(wheel->GetShape()->GetType(), int(kPhysicsWheelShape));
    EXPECT_EQ(wheel->GetShape()->GetMaterial(), 2);
    wheel->SetRadius(0.5f);
    wheel->SetSuspensionDistance(0.2f);
    PhysicsWheelDesc kit = wheel->GetShape()->GetWheelDesc();
    EXPECT_NEAR(kit.radius, 1.5f, 1e-6f);
    EXPECT_NEAR(kit.suspensionTravel, 0.6f, 1e-6f);
    wheel->SetMass(0);
    EXPECT_EQ(wheel->GetMass(), 0.00001f);
    EXPECT_NEAR(wheel->GetShape()->GetWheelDesc().inverseWheelMass, 100000.0f, 1.0f);

    // The kit's copy is changed behind the collider's back; setting the same curve puts it back.
    PhysicsTireFunction odd = ToKitTireFunction(wheel->GetForwardFriction());
    odd.stiffnessFactor = 7;
    wheel->GetShape()->SetLongitudinalTireForceFunction(odd);
    wheel->GetShape()->GetActor().PutToSleep();
    wheel->SetForwardFriction(wheel->GetForwardFriction());
    EXPECT_EQ(wheel->GetShape()->GetWheelDesc().longitudinal.stiffnessFactor, 1.0f);
    EXPECT_FALSE(wheel->GetShape()->GetActor().IsSleeping());

    wheel->SetIsTrigger(true);
    wheel->Create(nullptr);
    EXPECT_FALSE(wheel->GetIsTrigger());
}

// The size from the object's bounds (a renderer's or a mesh's); the suspension a tenth of the radius.
TEST_F(WheelTest, SmartResetFromTheBounds)
{
    Orrin::GameObject* go = MakeAt("Wheel", Vector3f(0, 0, 0));
    SetLocalBounds(go, AABB(Vector3f(0, 1, 0), Vector3f(0.1f, 0.35f, 0.35f)));
    auto* wheel = Add<WheelCollider>(go);
    wheel->SmartReset();
    EXPECT_NEAR(wheel->GetRadius(), 0.35f, 1e-6f);
    EXPECT_NEAR(wheel->GetSuspensionDistance(), 0.035f, 1e-6f);
    EXPECT_NEAR(wheel->GetCenter().y, 1.0f, 1e-6f);
    EXPECT_EQ(wheel->GetForwardFriction().extremumValue, 20000.0f);
}

// A car at rest presses each spring by its share of the weight along the body's up, on flat ground and on ground
// tilted across the wheels, where the sideways grip holds it.
TEST_F(WheelTest, SuspensionRestsUnderTheWeight)
{
    for (float degrees : {0.0f, 10.0f})
    {
        SCOPED_TRACE(degrees);
        const float a = degrees * kPI / 180;
        Orrin::GameObject* ground = MakeAt("Ground", Vector3f(0, -0.5f, 0));
        T(ground).SetRotation(EulerToQuaternion(Vector3f(0, 0, a)));
        AddBox(ground, Vector3f(40, 1, 40));
        std::vector<WheelCollider*> wheels;
        Rigidbody* body = MakeCar(Vector3f(0, 1.0f, 0), 4, wheels);
        T(&body->GetGameObject()).SetRotation(EulerToQuaternion(Vector3f(0, 0, a)));
        Step(800);
        // The downhill wheels carry more of it; together they carry the weight across the slope.
        float sum = 0;
        for (WheelCollider* wheel : wheels)
        {
            PhysicsVec3 point, normal;
            float position = 0;
            ASSERT_TRUE(wheel->GetShape()->GetWheelContact(point, normal, position));
            sum += position;
        }
        EXPECT_NEAR(sum / 4, 0.5f - 4 * 9.81f * std::cos(a) / (4 * 100), 0.005f);
        EXPECT_LT(Magnitude(body->GetVelocity()), 0.005f);
        DestroyAllGameObjects();
    }
}

// The probe spans from its centre down by its length, scaled by the Y scale; a trigger one is thicker; none
// changes the mass of the body it is on.
TEST_F(PhysicsSceneTest, RaycastColliderProbes)
{
    Orrin::GameObject* go = MakeAt("Probe", Vector3f(0, 0, 0));
    auto* probe = Add<RaycastCollider>(go);
    probe->SetLength(2);
    probe->SetCenter(Vector3f(0, 1, 0));
    ASSERT_NE(probe->GetShape(), nullptr);
    PhysicsVec3 lo, hi;
    probe->GetShape()->GetWorldBounds(lo, hi);
    EXPECT_NEAR(lo.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-3f);
    EXPECT_NEAR(probe->GetShape()->GetDimensions().x, 0.00001f, 1e-9f);
    EXPECT_EQ(probe->GetShape()->GetCapsuleFlags() & 1u, 1u);
    T(go).SetLocalScale(Vector3f(1, -3, 1));
    EXPECT_NEAR(probe->GetShape()->GetDimensions().y, 6.0f, 1e-5f);
    probe->SetIsTrigger(true);
    probe->Create(nullptr);
    EXPECT_NEAR(probe->GetShape()->GetDimensions().x, 0.05f, 1e-7f);

    Orrin::GameObject* carrier = MakeAt("Carrier", Vector3f(5, 0, 0));
    AddBox(carrier, Vector3f(1, 1, 1));
    Rigidbody* body = AddBody(carrier);
    body->SetMass(5);
    const PhysicsPose before = body->GetActor()->GetCMassLocalPose();
    Orrin::GameObject* foot = MakeAt("Foot", Vector3f(5, -3, 2), carrier);
    Add<RaycastCollider>(foot);
    EXPECT_EQ(body->GetMass(), 5.0f);
    const PhysicsPose after = body->GetActor()->GetCMassLocalPose();
    EXPECT_EQ(after.position.y, before.position.y);
    EXPECT_EQ(after.position.z, before.position.z);
}
} // namespace
