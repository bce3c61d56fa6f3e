/*
 * Applies four stored vectors to the game object's rigid body on each fixed step, for as long as
 * the component's node is in the fixed behaviour manager's list.
 */
#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(ConstantForce)

namespace
{
// Before the behaviours of order 0 and later.
constexpr int kExecutionOrder = -1;
} // namespace

// The node is built with a pointer to this component, which is how the manager's list gets back to
// it.
ConstantForce::ConstantForce(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedNode(this) {}

ConstantForce::~ConstantForce() = default;

template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(force, "m_Force");
    transfer.Transfer(relativeForce, "m_RelativeForce");
    transfer.Transfer(torque, "m_Torque");
    transfer.Transfer(relativeTorque, "m_RelativeTorque");
}

IMPLEMENT_TRANSFER_FUNCTIONS(ConstantForce)

void ConstantForce::Reset()
{
    Super::Reset();
    force = relativeForce = torque = relativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate()
{
    // Looked up afresh on every step, so no pointer is kept that could outlive the body, and one
    // added later is picked up.
    auto* body = static_cast<Rigidbody*>(GetGameObject().FindComponentDerivedFrom(Rigidbody::kClassID));
    if (body == nullptr)
    {
        // Logged again on every fixed step while the body is missing.
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    body->AddForce(force, 0);
    body->AddRelativeForce(relativeForce, 0);
    body->AddTorque(torque, 0);
    body->AddRelativeTorque(relativeTorque, 0);
}

void ConstantForce::AddToManager()
{
    GetFixedBehaviourManager().InsertIntoOrderList(kExecutionOrder, m_FixedNode);
}

void ConstantForce::RemoveFromManager()
{
    // Undoes AddToManager, after which FixedUpdate is no longer reached through the list.
    m_FixedNode.RemoveFromList();
}
