#include "Runtime/Physics/FixedJoint.h"

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(FixedJoint)

FixedJoint::FixedJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer)
{
    // The anchor and axis only place the frames the kit locks together: they are not stored.
    Orrin::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(FixedJoint)

void FixedJoint::Create()
{
    PhysicsSixDofJointDesc desc;
    desc.xMotion = desc.yMotion = desc.zMotion = kPhysicsMotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kPhysicsMotionLocked;
    ReadBack(desc);
    if (PrepareDescriptor(desc, 0))
        Commit(desc);
}

void FixedJoint::UpdateFrames(int flags)
{
    // The read-back brings the live joint's locked motions over these free defaults.
    PhysicsSixDofJointDesc desc;
    UpdateFramesWith(desc, flags);
}

void FixedJoint::SetEnableCollision(bool enable)
{
    PhysicsSixDofJointDesc desc;
    SetEnableCollisionWith(desc, enable);
}
} // namespace Orrin
