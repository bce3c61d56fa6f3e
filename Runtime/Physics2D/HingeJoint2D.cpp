/*
 * Builds a library revolute joint with an optional motor and angle limits. Serialized angles and
 * speeds are in degrees and become radians only in Create. DestroyJoint and Create share
 * m_KeptAngle, which carries the reference angle between one joint and the next.
 */
#include "Runtime/Physics2D/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(HingeJoint2D)

HingeJoint2D::HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

IMPLEMENT_TRANSFER_FUNCTIONS(HingeJoint2D)

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

// Each limit is clamped by itself, so lower may still exceed upper; Create deals with that.
void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampJoint2DValue(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    m_Motor.m_MaximumMotorForce = ClampJoint2DValue(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
    m_AngleLimits.m_LowerAngle = ClampJoint2DValue(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = ClampJoint2DValue(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f);
}

void HingeJoint2D::DestroyJoint(bool forget)
{
    const auto* joint = static_cast<b2RevoluteJoint*>(m_Joint);
    // Has to come before the base call, while the joint can still be read. Without a joint the
    // angle passed is 0.
    m_KeptAngle.Update(forget, joint, joint != nullptr ? joint->GetReferenceAngle() : 0.0f);
    Super::DestroyJoint(forget);
}

void HingeJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!FindBodies(own, connected))
        return;
    b2RevoluteJointDef def;
    WriteAnchors(def.localAnchorA, def.localAnchorB);
    // The library measures the joint's angle, and so its limits, from this reference.
    def.referenceAngle = m_KeptAngle.For(*own, *connected);
    def.enableLimit = m_UseLimits;
    def.lowerAngle = m_AngleLimits.m_LowerAngle * kDegreesToRadians2D;
    def.upperAngle = m_AngleLimits.m_UpperAngle * kDegreesToRadians2D;
    // The library expects lower not above upper: limits of 30 and -10 become -10 to 30.
    if (def.lowerAngle > def.upperAngle)
        std::swap(def.lowerAngle, def.upperAngle);
    def.enableMotor = m_UseMotor;
    // 180 degrees per second becomes about 3.14 radians; the torque below is passed on
    // unconverted.
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    CreateJoint(def);
}
