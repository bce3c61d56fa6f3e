/*
 * Ties a component to its game object through one stored reference. Name, active state and engine
 * messages are all forwarded to that object, looked up afresh on each call. A detached component
 * is still valid: it reports its class name, counts as inactive, and ignores renaming and
 * messages.
 */
#include "Runtime/Core/Component.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(Component)

Component::Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode)
{
}

Component::~Component() = default;

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Copies leave the owner out; the cloning code attaches them itself.
    if (!transfer.IsCloning())
        transfer.Transfer(m_GameObject, "m_GameObject", kHierarchyReferenceMetaFlags);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Component)

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_GameObject.Get();
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    CheckComponentConsistency(*this);
}

GameObject* Component::GetGameObjectPtr() const
{
    return m_GameObject.Get();
}

void Component::SetGameObjectInternal(GameObject* gameObject)
{
    // Changes only this side of the link and wakes or deactivates nothing; the caller sees to the
    // rest.
    m_GameObject = gameObject;
}

bool Component::IsActiveInHierarchy() const
{
    GameObject* gameObject = m_GameObject.Get();
    // Detached counts as inactive, so a Behaviour without a game object is not linked to its
    // managers by UpdateEnabledState.
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

const char* Component::GetName() const
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject != nullptr)
        return gameObject->GetName();
    return GetClassName();
}

void Component::SetName(const char* name)
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject != nullptr)
        gameObject->SetName(name);
}

void Component::SendEngineMessage(const EngineMessage& message, MessagePayload& payload)
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject != nullptr)
        gameObject->SendEngineMessage(message, payload);
}
} // namespace Orrin
