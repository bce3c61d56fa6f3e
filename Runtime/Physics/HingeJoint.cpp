/*
 * Turns authored hinge settings into a revolute kit joint. Create starts from the live joint's
 * descriptor, overwrites motor, limits and spring in radians, then lets the base fill in actors
 * and frames and commit the result. UpdateFrames and SetEnableCollision only supply a revolute
 * descriptor for the base's read, change and reload sequence.
 */
#include "Runtime/Physics/HingeJoint.h"

#include <utility>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(HingeJoint)

namespace
{
float ClampedLimit(float degrees)
{
    // Out-of-range angles are reported and pinned to the nearer bound, so 400 becomes 360 and -500
    // becomes -360.
    if (degrees < -360.0f || degrees > 360.0f)
    {
        ErrorString("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.");
        return degrees < -360.0f ? -360.0f : 360.0f;
    }
    return degrees;
}
} // namespace

HingeJoint::HingeJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    // Skips Joint::Transfer, which would put the break fields straight after the anchors; here
    // they come last, and that order is part of the stored layout.
    Orrin::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(HingeJoint)

void HingeJoint::Create()
{
    PhysicsRevoluteJointDesc desc;
    // Must come first: it would otherwise overwrite the settings below, and PrepareDescriptor
    // compares its actors with the ones read here.
    ReadBack(desc);
    desc.motor.velocityTarget = JointRadians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;

    PhysicsJointLimit low{JointRadians(ClampedLimit(m_Limits.min)), m_Limits.minBounce, m_Limits.minHardness};
    PhysicsJointLimit high{JointRadians(ClampedLimit(m_Limits.max)), m_Limits.maxBounce, m_Limits.maxHardness};
    // Whole records are swapped, so bounce and hardness stay with their angle: min 90 and max -30
    // give a low limit of -30 with maxBounce.
    if (low.value > high.value)
        std::swap(low, high);
    desc.limitLow = low;
    desc.limitHigh = high;

    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = JointRadians(m_Spring.targetPosition);
    desc.flags = (m_UseLimits ? kPhysicsRevoluteLimitEnabled : 0u) | (m_UseMotor ? kPhysicsRevoluteMotorEnabled : 0u) |
                 (m_UseSpring ? kPhysicsRevoluteSpringEnabled : 0u);
    if (PrepareDescriptor(desc, 0))
        Commit(desc);
}

void HingeJoint::UpdateFrames(int flags)
{
    PhysicsRevoluteJointDesc desc;
    UpdateFramesWith(desc, flags);
}

void HingeJoint::SetEnableCollision(bool enable)
{
    PhysicsRevoluteJointDesc desc;
    SetEnableCollisionWith(desc, enable);
}
} // namespace Orrin
