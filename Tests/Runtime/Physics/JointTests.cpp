#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Tests/Support/LogCapture.h"

namespace
{

void ExpectVector(const PhysicsVec3& v, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

class JointTest : public PhysicsSceneTest
{
protected:
    // A sphere of radius 0.2 with a rigid body, without gravity unless asked.
    Rigidbody* MakeBody(const char* name, const Vector3f& position, bool gravity = false)
    {
        Orrin::GameObject* go = MakeAt(name, position);
        AddSphere(go, 0.2f);
        Rigidbody* body = AddBody(go);
        body->SetUseGravity(gravity);
        return body;
    }
    template <class J>
    J* AddJoint(Rigidbody* body, Rigidbody* connected = nullptr)
    {
        auto* joint = Add<J>(&body->GetGameObject());
        if (connected != nullptr)
        {
            joint->SetConnectedBody(connected);
            joint->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        return joint;
    }
    // The live joint's descriptor as the kit holds it.
    template <class D>
    D Kit(Orrin::Joint& joint)
    {
        D desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        if (joint.GetKitJoint() != nullptr)
        {
            EXPECT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
        }
        return desc;
    }
};

// The frames both bodies get: a missing axis is X, the normal made perpendicular to it, the anchor scaled with
// the object and the axes not; with auto-configuration and no body the connected anchor is the world anchor.
TEST_F(JointTest, FramesFromTheAuthoredAnchorAndAxis)
{
    Rigidbody* body = MakeBody("Body", Vector3f(1, 2, 3));
    auto* joint = AddJoint<Orrin::HingeJoint>(body);
    joint->SetAxis(Vector3f(0, 0, 0));
    auto desc = Kit<PhysicsRevoluteJointDesc>(*joint);
    ExpectVector(desc.localAxis[0], Vector3f(1, 0, 0));
    ExpectVector(desc.localNormal[0], Vector3f(0, 1, 0));
    EXPECT_EQ(desc.actor[1], nullptr);

    T(&body->GetGameObject()).SetLocalScale(Vector3f(2, 2, 2));
    joint->SetAxis(Vector3f(0, 0, 3));
    joint->SetAnchor(Vector3f(0, 1, 0));
    desc = Kit<PhysicsRevoluteJointDesc>(*joint);
    ExpectVector(desc.localAnchor[0], Vector3f(0, 2, 0));
    ExpectVector(desc.localAxis[0], Vector3f(0, 0, 1));
    // No body: the world frame, and the connected anchor follows the world anchor.
    ExpectVector(desc.localAnchor[1], Vector3f(1, 4, 3));
    EXPECT_EQ(joint->GetConnectedAnchor(), Vector3f(1, 4, 3));
    EXPECT_EQ(desc.maxForce, kPhysicsMaxFloat);

    joint->SetBreakForce(250);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Kit<PhysicsRevoluteJointDesc>(*joint).maxForce, 250.0f);

    joint->SetConnectedBody(body);
    joint->CheckConsistency();
    EXPECT_EQ(joint->GetConnectedBody(), nullptr);
}

// A second awake of a simulating joint keeps the placement first recorded, however the bodies have moved; a
// joint whose actors change is made anew from where they stand.
TEST_F(JointTest, AwakeKeepsTheRecordedPlacement)
{
    Rigidbody* a = MakeBody("A", Vector3f(0, 0, 0));
    Rigidbody* b = MakeBody("B", Vector3f(2, 0, 0));
    auto* joint = AddJoint<Orrin::FixedJoint>(a, b);
    EXPECT_EQ(Kit<PhysicsSixDofJointDesc>(*joint).actor[1], b->GetActor());
    ExpectVector(Kit<PhysicsSixDofJointDesc>(*joint).localAnchor[1], Vector3f(-2, 0, 0));
    T(&b->GetGameObject()).SetPosition(Vector3f(5, 0, 0));
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    ExpectVector(Kit<PhysicsSixDofJointDesc>(*joint).localAnchor[1], Vector3f(-2, 0, 0));

    Rigidbody* c = MakeBody("C", Vector3f(0, 3, 0));
    joint->SetConnectedBody(c);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    const auto desc = Kit<PhysicsSixDofJointDesc>(*joint);
    EXPECT_EQ(desc.actor[1], c->GetActor());
    ExpectVector(desc.localAnchor[1], Vector3f(0, -3, 0));
}

// The authored values as the kit gets them: degrees as radians, reversed ranges put in order (each end keeping
// its own bounce), out-of-range hinge limits clamped with a message each, spring distances in order.
TEST_F(JointTest, AuthoredValuesReachTheKit)
{
    Rigidbody* body = MakeBody("Body", Vector3f(0, 0, 0));
    auto* hinge = AddJoint<Orrin::HingeJoint>(body);
    JointLimits limits;
    limits.min = 30;
    limits.max = -30;
    limits.minBounce = 0.1f;
    limits.maxBounce = 0.2f;
    hinge->SetLimits(limits);
    JointMotor motor;
    motor.targetVelocity = 90;
    motor.force = 10;
    hinge->SetMotor(motor);
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto revolute = Kit<PhysicsRevoluteJointDesc>(*hinge);
    EXPECT_NEAR(revolute.limitLow.value, -kPI / 6, 1e-5f);
    EXPECT_EQ(revolute.limitLow.restitution, 0.2f);
    EXPECT_NEAR(revolute.limitHigh.value, kPI / 6, 1e-5f);
    EXPECT_EQ(revolute.limitHigh.restitution, 0.1f);
    EXPECT_NEAR(revolute.motor.velocityTarget, kPI / 2, 1e-5f);
    {
        LogCapture log;
        limits.min = 400;
        limits.max = -400;
        hinge->SetLimits(limits);
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(log.Count("Joint limits for hinge joint out of bounds."), 2);
        revolute = Kit<PhysicsRevoluteJointDesc>(*hinge);
        EXPECT_NEAR(revolute.limitLow.value, -2 * kPI, 1e-4f);
        EXPECT_NEAR(revolute.limitHigh.value, 2 * kPI, 1e-4f);
    }

    Rigidbody* other = MakeBody("Other", Vector3f(5, 0, 0));
    auto* spring = AddJoint<Orrin::SpringJoint>(other);
    EXPECT_EQ(spring->GetSpring(), 2.0f);
    EXPECT_EQ(spring->GetDamper(), 0.2f);
    EXPECT_EQ(spring->GetMinDistance(), 0.0f);
    EXPECT_EQ(spring->GetMaxDistance(), 0.5f);
    spring->SetMinDistance(1);
    spring->SetMaxDistance(0.5f);
    spring->AwakeFromLoad(kDefaultAwakeFromLoad);
    const auto distance = Kit<PhysicsDistanceJointDesc>(*spring);
    EXPECT_EQ(distance.minDistance, 0.5f);
    EXPECT_EQ(distance.maxDistance, 1.0f);
}

// The ball joint: twist about the axis and swing about the swing axis made perpendicular, limits clamped by the
// consistency check, a reset swing 2 that holds its direction fixed.
TEST_F(JointTest, CharacterJointLimits)
{
    Rigidbody* body = MakeBody("Body", Vector3f(0, 0, 0));
    auto* joint = AddJoint<Orrin::CharacterJoint>(body);
    auto desc = Kit<PhysicsSixDofJointDesc>(*joint);
    EXPECT_EQ(desc.swing2Motion, int(kPhysicsMotionLimited));
    EXPECT_EQ(desc.swing2Limit.value, 0.0f);
    EXPECT_EQ(desc.xMotion, int(kPhysicsMotionLocked));

    joint->SetAxis(Vector3f(0, 0, 1));
    joint->SetSwingAxis(Vector3f(0, 0, 2));
    desc = Kit<PhysicsSixDofJointDesc>(*joint);
    ExpectVector(desc.localAxis[0], Vector3f(0, 0, 1));
    ExpectVector(desc.localNormal[0], Vector3f(0, -1, 0));
    EXPECT_EQ(desc.swing1Motion, int(kPhysicsMotionLimited));

    joint->SetLowTwistLimit(SoftJointLimit{50, 0.3f, 0, 0});
    joint->SetHighTwistLimit(SoftJointLimit{-10, 0.4f, 0, 0});
    joint->SetSwing1Limit(SoftJointLimit{200, 0, 0, 0});
    joint->CheckConsistency();
    EXPECT_EQ(joint->GetSwing1Limit().limit, 180.0f);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    desc = Kit<PhysicsSixDofJointDesc>(*joint);
    EXPECT_NEAR(desc.twistLimitLow.value, -10 * kPI / 180, 1e-5f);
    EXPECT_EQ(desc.twistLimitLow.restitution, 0.4f);
    EXPECT_NEAR(desc.twistLimitHigh.value, 50 * kPI / 180, 1e-5f);
    EXPECT_EQ(desc.twistLimitHigh.restitution, 0.3f);
    EXPECT_NEAR(desc.swing1Limit.value, kPI, 1e-5f);
}

// Axes configured in world space stay put when the object turns; swapped bodies put the world at index 0 and the
// own body, with its own frame, at index 1; the projection angle in radians.
TEST_F(JointTest, ConfigurableJointSpacesAndSides)
{
    Rigidbody* body = MakeBody("Body", Vector3f(0, 1, 0));
    T(&body->GetGameObject()).SetRotation(EulerToQuaternion(Vector3f(0, kPI / 2, 0)));
    auto* joint = AddJoint<Orrin::ConfigurableJoint>(body);
    joint->SetConfiguredInWorldSpace(true);
    joint->SetProjection(kPhysicsProjectionPointMinDistance, 0.1f, 5);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    // A live joint keeps its frames until they are set again.
    joint->SetAxis(Vector3f(1, 0, 0));
    joint->SetAnchor(Vector3f(1, 0, 0));
    auto desc = Kit<PhysicsSixDofJointDesc>(*joint);
    // The world's axis (1, 0, 0) seen from the turned body.
    ExpectVector(desc.localAxis[1], Vector3f(1, 0, 0));
    ExpectVector(desc.localAxis[0], Vector3f(0, 0, 1));
    ExpectVector(desc.localAnchor[0], Vector3f(1, 0, 0));
    EXPECT_NEAR(desc.projectionAngle, 0.0873f, 1e-4f);

    joint->SetSwapBodies(true);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    desc = Kit<PhysicsSixDofJointDesc>(*joint);
    EXPECT_EQ(desc.actor[0], nullptr);
    EXPECT_EQ(desc.actor[1], body->GetActor());
    ExpectVector(desc.localAnchor[1], Vector3f(1, 0, 0));
    ExpectVector(desc.localAnchor[0], Vector3f(0, 1, -1));
}

// A motorised hinge turns its body about the axis at the motor's speed, the way the right hand turns about it,
// and stops at the limit on that side.
TEST_F(JointTest, HingeMotorTurnsTheBody)
{
    for (float target : {90.0f, -90.0f})
    {
        SCOPED_TRACE(target);
        Rigidbody* body = MakeBody("Wheel", Vector3f(0, 0, 0));
        auto* hinge = AddJoint<Orrin::HingeJoint>(body);
        hinge->SetAxis(Vector3f(0, 1, 0));
        JointMotor motor;
        motor.targetVelocity = target;
        motor.force = 100;
        hinge->SetMotor(motor);
        hinge->SetUseMotor(true);
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        Step(10);
        EXPECT_NEAR(body->GetAngularVelocity().y, target * kPI / 180, 0.05f);
        EXPECT_NEAR(body->GetAngularVelocity().x, 0.0f, 1e-3f);

        JointLimits limits;
        limits.min = -10;
        limits.max = 30;
        hinge->SetLimits(limits);
        hinge->SetUseLimits(true);
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        Step(100);
        float turned = QuaternionToEuler(body->GetRotation()).y * 180 / kPI;
        turned = turned > 180 ? turned - 360 : turned;
        EXPECT_NEAR(turned, target > 0 ? 30.0f : -10.0f, 2.0f);
        DestroyAllGameObjects();
    }
}

// A joint pulled past its break force breaks in the step: its object hears of it with the impulse, the
// component is gone and the body falls free.
TEST_F(JointTest, BrokenJointsAreReportedAndRemoved)
{
    Rigidbody* body = MakeBody("Body", Vector3f(0, 0, 0), true);
    ContactRecorder* recorder = AddContactRecorder(&body->GetGameObject());
    auto* joint = AddJoint<Orrin::FixedJoint>(body);
    joint->SetBreakForce(20);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    Step(5);
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    const int id = joint->GetInstanceID();
    body->SetMass(10);
    SceneEvents().clear();
    Step();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(SceneEvents(), std::vector<std::string>{"Body:OnJointBreak:-"});
    ASSERT_EQ(recorder->impulses.size(), 1u);
    EXPECT_GT(recorder->impulses[0], 20 * 0.02f);
    Step(10);
    EXPECT_LT(body->GetPosition().y, -0.01f);
}

// Projection puts a stretched chain back: five links under a heavy weight stay within the projection distance
// of their anchors.
TEST_F(JointTest, ProjectionHoldsAChain)
{
    Rigidbody* previous = nullptr;
    std::vector<Orrin::ConfigurableJoint*> links;
    for (int i = 0; i < 5; ++i)
    {
        Rigidbody* body = MakeBody("Link", Vector3f(0, 10.0f - i, 0), true);
        body->SetMass(i == 4 ? 1000.0f : 1.0f);
        auto* joint = Add<Orrin::ConfigurableJoint>(&body->GetGameObject());
        joint->SetAnchor(Vector3f(0, 0.5f, 0));
        joint->SetMotions(kPhysicsMotionLocked, kPhysicsMotionLocked, kPhysicsMotionLocked, kPhysicsMotionFree,
                          kPhysicsMotionFree, kPhysicsMotionFree);
        joint->SetProjection(kPhysicsProjectionPointMinDistance, 0.05f, 5);
        if (previous != nullptr)
            joint->SetConnectedBody(previous);
        joint->AwakeFromLoad(kDefaultAwakeFromLoad);
        links.push_back(joint);
        previous = body;
    }
    Step(100);
    for (Orrin::ConfigurableJoint* joint : links)
    {
        const Vector3f own = T(&joint->GetGameObject()).TransformPoint(joint->GetAnchor());
        Rigidbody* connected = joint->GetConnectedBody();
        const Vector3f other = connected != nullptr
                                   ? T(&connected->GetGameObject()).TransformPoint(joint->GetConnectedAnchor())
                                   : joint->GetConnectedAnchor();
        EXPECT_LE(Magnitude(own - other), 0.06f);
    }
}
} // namespace
