/*
 * Turns the stored spring, damper and distance limits into a distance joint of the physics kit.
 * Create fills a descriptor from the fields, while the frame and collision updates hand a fresh
 * descriptor of the same type to the helpers of Joint.
 */
#include "Runtime/Physics/SpringJoint.h"

#include <algorithm>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(SpringJoint)

SpringJoint::SpringJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer)
{
    Orrin::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring", 0x800);
    transfer.Transfer(m_Damper, "m_Damper", 0x800);
    transfer.Transfer(m_MinDistance, "m_MinDistance", 0x800);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", 0x800);
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(SpringJoint)

void SpringJoint::Reset()
{
    Super::Reset();
    m_Spring = 2.0f;
    m_Damper = 0.2f;
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
}

void SpringJoint::Create()
{
    PhysicsDistanceJointDesc desc;
    ReadBack(desc);
    // These writes come after ReadBack so that the component's own fields have the last word in
    // the descriptor.
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // The limits may be stored in either order: a minimum of 3 with a maximum of 1 goes out as 1
    // and 3, and the fields stay as they were.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.flags |= kPhysicsDistanceMaxEnabled | kPhysicsDistanceMinEnabled | kPhysicsDistanceSpringEnabled;
    if (PrepareDescriptor(desc, 0))
        Commit(desc);
}

void SpringJoint::UpdateFrames(int flags)
{
    PhysicsDistanceJointDesc desc;
    UpdateFramesWith(desc, flags);
}

void SpringJoint::SetEnableCollision(bool enable)
{
    PhysicsDistanceJointDesc desc;
    SetEnableCollisionWith(desc, enable);
}
} // namespace Orrin
