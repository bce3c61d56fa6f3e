/*
 * Builds a Box2D wheel joint from stored suspension and motor settings. The settings are loaded,
 * reset and clamped as plain fields, and Create converts their degrees to radians and their
 * frequency and damping ratio to a stiffness and a damping.
 */
#include "Runtime/Physics2D/WheelJoint2D.h"

#include <box2d/b2_wheel_joint.h>

#include <cmath>

#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(WheelJoint2D)

WheelJoint2D::WheelJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

IMPLEMENT_TRANSFER_FUNCTIONS(WheelJoint2D)

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampJoint2DValue(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    m_Motor.m_MaximumMotorForce = ClampJoint2DValue(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
    m_Suspension.m_DampingRatio = ClampJoint2DValue(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = ClampJoint2DValue(m_Suspension.m_Frequency, 0.0f, 1000000.0f);
    m_Suspension.m_Angle = ClampJoint2DValue(m_Suspension.m_Angle, -1000000.0f, 1000000.0f);
}

void WheelJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    // The explicit check comes first, so a wheel with no connected rigid body gets no joint,
    // whatever FindBodies would answer.
    if (m_ConnectedRigidBody.Get() == nullptr || !FindBodies(own, connected))
        return;
    b2WheelJointDef def;
    WriteAnchors(def.localAnchorA, def.localAnchorB);
    // Degrees to radians: 90 / 360 * 6.2831855 is about 1.5708, which gives the axis (0, 1),
    // straight up in the body's frame.
    const float angle = m_Suspension.m_Angle / 360.0f * 6.2831855f;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    // Degrees per second become radians per second: 360 turns into about 6.283, one turn a second.
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    // A frequency of 0 yields zero stiffness and zero damping, so no spring acts along the axis.
    b2LinearStiffness(def.stiffness, def.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio, own,
                      connected);
    CreateJoint(def);
}
