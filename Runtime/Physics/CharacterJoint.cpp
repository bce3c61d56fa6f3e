/*
 * Builds a six-degree-of-freedom kit joint with its linear motion locked and its twist and both
 * swings limited. Create starts from ReadBack, sets motions, limits and drives over it, and
 * commits the result if PrepareDescriptor accepts it. Angles are degrees in the fields and become
 * radians on the way to the kit. SetSwingAxis updates the joint's frames at once, while the limit
 * setters only store their values for Create to use.
 */
#include "Runtime/Physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(CharacterJoint)

namespace
{
// A value that is not a number becomes the lower bound.
float ClampAngle(float value, float low, float high)
{
    // std::clamp alone would let a NaN through, because every comparison with it is false.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}
} // namespace

PhysicsSoftLimit ToKitAngularLimit(const SoftJointLimit& limit)
{
    // Only the angle changes unit: -20 degrees becomes about -0.349.
    return {JointRadians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

CharacterJoint::CharacterJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Orrin::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(CharacterJoint)

void CharacterJoint::Reset()
{
    Super::Reset();
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0, 0, 0};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0, 0, 0};
    m_Swing1Limit = SoftJointLimit{40.0f, 0, 0, 0};
    m_Swing2Limit = SoftJointLimit{};
}

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    // Twist is signed, while a swing has no low side and starts at 0, so a swing of -10 becomes 0.
    // Low and high twist are not put in order here; Create does that.
    m_LowTwistLimit.limit = ClampAngle(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = ClampAngle(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = ClampAngle(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = ClampAngle(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // An axis shorter than about 0.003 has no usable direction, so X stands in for it.
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SwingAxis;
    // Made perpendicular in local space first. The anchor then goes through TransformPoint and the
    // axes through TransformDirection, as they are directions and not places.
    OrthoNormalize(&axis, &normal);
    Transform& t = *GetGameObject().GetTransformComponent();
    anchor = t.TransformPoint(m_Anchor);
    axis = t.TransformDirection(axis);
    normal = t.TransformDirection(normal);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    UpdateFrames(kFrameAxes);
}

void CharacterJoint::AfterReadBack(PhysicsJointDesc& desc)
{
    // The cast holds because each descriptor this class passes to the base is a
    // six-degree-of-freedom one.
    auto& d = static_cast<PhysicsSixDofJointDesc&>(desc);
    d.swing1Motion = d.swing2Motion = d.twistMotion = kPhysicsMotionLimited;
}

void CharacterJoint::Create()
{
    PhysicsSixDofJointDesc desc;
    ReadBack(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = kPhysicsMotionLocked;
    PhysicsSoftLimit low = ToKitAngularLimit(m_LowTwistLimit), high = ToKitAngularLimit(m_HighTwistLimit);
    // Swaps whole limits, so the spring and bounciness stay with their angle: 30 and -10 reach the
    // kit as -10 and 30. The fields keep what was entered.
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimitLow = low;
    desc.twistLimitHigh = high;
    desc.swing1Limit = ToKitAngularLimit(m_Swing1Limit);
    desc.swing2Limit = ToKitAngularLimit(m_Swing2Limit);
    AfterReadBack(desc);
    desc.swingDrive.driveType = desc.twistDrive.driveType = desc.slerpDrive.driveType = 0;
    if (PrepareDescriptor(desc, 0))
        Commit(desc);
}

void CharacterJoint::UpdateFrames(int flags)
{
    PhysicsSixDofJointDesc desc;
    UpdateFramesWith(desc, flags);
}

void CharacterJoint::SetEnableCollision(bool enable)
{
    PhysicsSixDofJointDesc desc;
    SetEnableCollisionWith(desc, enable);
}
} // namespace Orrin
