#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>

#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"
#include "Tests/Support/LogCapture.h"

// Limits given the wrong way round are swapped; angles reach the library in radians.
TEST_F(Physics2DTest, HingeLimitsSwapped)
{
    Orrin::GameObject* go = MakeAt("Door", Vector3f(0, 0, 0));
    AddBody(go);
    auto* hinge = Add<HingeJoint2D>(go);
    hinge->m_UseLimits = true;
    hinge->m_AngleLimits.m_LowerAngle = 90;
    hinge->m_AngleLimits.m_UpperAngle = -90;
    hinge->Recreate(false);
    auto* joint = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->GetLowerLimit(), -1.5707963f, 1e-6f);
    EXPECT_NEAR(joint->GetUpperLimit(), 1.5707963f, 1e-6f);
    EXPECT_TRUE(joint->IsLimitEnabled());
}

// A hinge disabled and enabled again after its body turned keeps its old rest angle; after a reset it takes the
// current relative angle.
TEST_F(Physics2DTest, HingeRemembersItsReferenceAngle)
{
    Orrin::GameObject* go = MakeAt("Arm", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    auto* hinge = Add<HingeJoint2D>(go);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    const float before = static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle();
    hinge->SetEnabled(false);
    body->GetBody()->SetTransform(body->GetBody()->GetPosition(), 1.0f);
    hinge->SetEnabled(true);
    EXPECT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), before);
    hinge->Reset();
    hinge->Recreate(false);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), -1.0f, 1e-6f);
}

// Anchors are each game object's local points, scaled; without a connected body the other anchor is in the world.
TEST_F(Physics2DTest, AnchorsUnderScale)
{
    Orrin::GameObject* go = MakeAt("Scaled", Vector3f(1, 1, 0));
    T(go).SetLocalScale(Vector3f(2, 2, 1));
    AddBody(go);
    auto* joint = Add<DistanceJoint2D>(go);
    joint->SetAnchor(Vector2f(1, 0));
    joint->SetConnectedAnchor(Vector2f(4, 5));
    auto* library = static_cast<b2DistanceJoint*>(joint->GetJoint());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetLocalAnchorA().x, 2.0f);
    EXPECT_EQ(library->GetAnchorB().x, 4.0f);
    EXPECT_EQ(library->GetAnchorB().y, 5.0f);
}

// The distance joint is rigid at its distance, or with the maximum only free between 0 and the distance (the
// library has no rope joint); a spring's frequency becomes a stiffness.
TEST_F(Physics2DTest, DistanceRopeAndSpring)
{
    for (bool maxOnly : {false, true})
    {
        Orrin::GameObject* go = MakeAt("Weight", Vector3f(0, 0, 0));
        AddBody(go);
        auto* joint = Add<DistanceJoint2D>(go);
        joint->m_Distance = 3;
        joint->m_MaxDistanceOnly = maxOnly;
        joint->Recreate(false);
        auto* library = static_cast<b2DistanceJoint*>(joint->GetJoint());
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->GetMaxLength(), 3.0f);
        EXPECT_NEAR(library->GetMinLength(), maxOnly ? 0.005f : 3.0f, 1e-6f) << maxOnly;
        EXPECT_EQ(library->GetStiffness(), 0.0f);
    }
    Orrin::GameObject* go = MakeAt("Bouncer", Vector3f(0, 0, 0));
    AddBody(go);
    auto* spring = Add<SpringJoint2D>(go);
    spring->m_Frequency = 2;
    spring->Recreate(false);
    EXPECT_GT(static_cast<b2DistanceJoint*>(spring->GetJoint())->GetStiffness(), 0.0f);
}

// A slider at 90 degrees slides along the body's y axis; a wheel needs a connected body and says nothing without.
TEST_F(Physics2DTest, SliderAxisAndWheelWithoutBody)
{
    Orrin::GameObject* go = MakeAt("Lift", Vector3f(0, 0, 0));
    AddBody(go);
    auto* slider = Add<SliderJoint2D>(go);
    slider->m_Angle = 90;
    slider->Recreate(false);
    const b2Vec2 axis = static_cast<b2PrismaticJoint*>(slider->GetJoint())->GetLocalAxisA();
    EXPECT_NEAR(axis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(axis.y, 1.0f, 1e-6f);

    LogCapture log;
    // The joint brings its rigid body with it.
    auto* wheel = Add<WheelJoint2D>(MakeAt("Wheel", Vector3f(3, 0, 0)));
    ASSERT_NE(wheel->GetGameObject().QueryComponent<Rigidbody2D>(), nullptr);
    wheel->Recreate(false);
    EXPECT_EQ(wheel->GetJoint(), nullptr);
    for (const std::string& message : log.Messages())
        ADD_FAILURE() << message;
}

// A joint connected to its own rigid body makes no joint and says why, naming its game object.
TEST_F(Physics2DTest, JointToItselfRefused)
{
    Orrin::GameObject* go = MakeAt("Loop", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(go);
    auto* hinge = Add<HingeJoint2D>(go);
    LogCapture log;
    hinge->SetConnectedBody(body);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    EXPECT_EQ(log.Count("Cannot create 2D joint on 'Loop' as it connects to itself."), 1);
}
