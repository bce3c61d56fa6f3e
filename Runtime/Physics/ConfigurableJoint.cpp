/*
 * Turns the component's stored settings into a six-degree-of-freedom joint in the kit. Create is
 * where the two meet: it fills a descriptor, lets the base class complete it for the bodies, then
 * loads it into the live joint or makes a new one. The setters for motions, limits and projection
 * only store values, which reach the kit when Create next runs, while the secondary axis is passed
 * on at once through UpdateFrames. UpdateFrames and SetEnableCollision leave the work to base
 * helpers and lend them a descriptor of the right type.
 */
#include "Runtime/Physics/ConfigurableJoint.h"

#include <utility>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(ConfigurableJoint)

namespace
{
PhysicsJointDrive ToKitDrive(const JointDrive& drive)
{
    // The values are matched by position, so this order has to follow the member order of
    // PhysicsJointDrive.
    return {drive.mode, drive.positionSpring, drive.positionDamper, drive.maximumForce};
}
} // namespace

ConfigurableJoint::ConfigurableJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

// One field list serves every transfer function the template is instantiated with, so they all see
// the same names in the same order.
template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    // Goes to Component rather than Joint because the joint's shared fields are passed piecemeal
    // here: body and anchors first, break fields last, with this class's own fields in between.
    Orrin::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    // The two bools just before can leave the stream at an odd offset, so it is aligned before the
    // break fields.
    transfer.Align();
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(ConfigurableJoint)

void ConfigurableJoint::Reset()
{
    // The values below match the member initialisers in the header; a default changed in one place
    // has to be changed in the other.
    Super::Reset();
    m_SecondaryAxis = Vector3f(0, 1, 0);
    m_XMotion = m_YMotion = m_ZMotion = kPhysicsMotionFree;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = kPhysicsMotionFree;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit{};
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_XDrive = m_YDrive = m_ZDrive = m_AngularXDrive = m_AngularYZDrive = m_SlerpDrive = JointDrive{};
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_RotationDriveMode = 0;
    m_ProjectionMode = kPhysicsProjectionNone;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
}

void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // An axis shorter than about 0.003 (squared length under 1e-5) has no usable direction, so x
    // stands in for it.
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SecondaryAxis;
    // The primary axis goes first and keeps its direction while the normal is bent to be
    // perpendicular: axis (1, 0, 0) with secondary (1, 1, 0) gives normal (0, 1, 0).
    OrthoNormalize(&axis, &normal);
    Transform& t = *GetGameObject().GetTransformComponent();
    // The anchor is converted before the early return because it is local to the transform in both
    // modes; only the axes can already be world directions.
    anchor = t.TransformPoint(m_Anchor);
    if (m_ConfiguredInWorldSpace)
        return;
    axis = t.TransformDirection(axis);
    normal = t.TransformDirection(normal);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    // Only the axes are flagged as changed, so the live joint is updated without a full Create.
    UpdateFrames(kFrameAxes);
}

void ConfigurableJoint::SetMotions(int x, int y, int z, int angularX, int angularY, int angularZ)
{
    m_XMotion = x;
    m_YMotion = y;
    m_ZMotion = z;
    m_AngularXMotion = angularX;
    m_AngularYMotion = angularY;
    m_AngularZMotion = angularZ;
}

void ConfigurableJoint::SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high)
{
    m_LowAngularXLimit = low;
    m_HighAngularXLimit = high;
}

void ConfigurableJoint::SetProjection(int mode, float distance, float angleDegrees)
{
    m_ProjectionMode = mode;
    m_ProjectionDistance = distance;
    m_ProjectionAngle = angleDegrees;
}

void ConfigurableJoint::Create()
{
    PhysicsSixDofJointDesc desc;
    // Must come before the assignments: it brings in the live joint's values, and the component's
    // settings then overwrite them. Done afterwards, it would undo them.
    ReadBack(desc);
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    // The kit names rotations by role: twist is the component's angular X, swing1 its angular Y
    // and swing2 its angular Z. Limits and drives below follow the same mapping.
    desc.twistMotion = m_AngularXMotion;
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    // Copied as it stands, since it is a distance; the angular limits go through a conversion
    // instead.
    desc.linearLimit = {m_LinearLimit.limit, m_LinearLimit.bounciness, m_LinearLimit.spring, m_LinearLimit.damper};
    desc.swing1Limit = ToKitAngularLimit(m_AngularYLimit);
    desc.swing2Limit = ToKitAngularLimit(m_AngularZLimit);
    // The two twist limits may be stored in either order. Converted values of 0.5 for low and -0.2
    // for high are exchanged to -0.2 and 0.5, and each limit's other settings travel with its
    // value.
    PhysicsSoftLimit low = ToKitAngularLimit(m_LowAngularXLimit), high = ToKitAngularLimit(m_HighAngularXLimit);
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimitLow = low;
    desc.twistLimitHigh = high;
    desc.xDrive = ToKitDrive(m_XDrive);
    desc.yDrive = ToKitDrive(m_YDrive);
    desc.zDrive = ToKitDrive(m_ZDrive);
    desc.swingDrive = ToKitDrive(m_AngularYZDrive);
    desc.twistDrive = ToKitDrive(m_AngularXDrive);
    desc.slerpDrive = ToKitDrive(m_SlerpDrive);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    // Stored in degrees, handed over in radians: the default 5 becomes about 0.087.
    desc.projectionAngle = JointRadians(m_ProjectionAngle);
    // Any non-zero mode selects the slerp drive. All three rotation drives are copied either way,
    // and this flag tells the kit which to use. Plain assignment also drops flags that were read
    // back.
    desc.flags = m_RotationDriveMode != 0 ? kPhysicsSixDofSlerpDrive : 0u;
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    // Swapped, the own body is at index 1 and the frames of each index are its actor's.
    if (!PrepareDescriptor(desc, m_SwapBodies ? 1 : 0))
        return;
    // A live joint is reloaded in place, which keeps the kit object and any pointer to it.
    if (m_Joint != nullptr)
    {
        m_Joint->LoadFromDesc(desc);
        if (m_Joint->GetState() != kPhysicsJointBroken)
            return;
        // A joint still broken after the load is of no use, so it is released and a fresh one is
        // made below from the same descriptor.
        ReleaseKitJoint();
    }
    // Without a main scene no joint is made, and the component just keeps its settings.
    if (PhysicsScene* scene = GetMainScene())
        m_Joint = scene->CreateJoint(desc);
}

void ConfigurableJoint::UpdateFrames(int flags)
{
    // None of the component's fields are copied in here, so settings stored since the last Create
    // do not slip into the kit with a frame update.
    PhysicsSixDofJointDesc desc;
    UpdateFramesWith(desc, flags);
}

void ConfigurableJoint::SetEnableCollision(bool enable)
{
    PhysicsSixDofJointDesc desc;
    SetEnableCollisionWith(desc, enable);
}
} // namespace Orrin
