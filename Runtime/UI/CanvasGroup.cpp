/*
 * Turns changes of a canvas group into a broadcast that makes the UI below it look up the group's
 * values again. Loading, a changed parent and the manager add and remove hooks all lead to
 * NotifyGroupChanged, which sends kOnCanvasGroupChanged down the transform hierarchy of an active
 * object. The setters only store their value, so listeners hear of it with the next notification.
 */
#include "Runtime/UI/CanvasGroup.h"

#include <algorithm>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace UI
{
IMPLEMENT_OBJECT_CLASS(CanvasGroup)

CanvasGroup::CanvasGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::InitializeClass()
{
    if (kOnTransformParentChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformParentChanged,
                       &MessageHandlerNoPayload<CanvasGroup, &CanvasGroup::NotifyGroupChanged>, 0);
}

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Interactable, "m_Interactable", kSimpleEditorMetaFlag);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", kSimpleEditorMetaFlag);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", kSimpleEditorMetaFlag);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(CanvasGroup)

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Skipped only when bits 0 and 2 are both set: modes 0x1 and 0x4 still notify, 0x5 and 0x7 do
    // not.
    if ((mode & 0x5) != 0x5)
        NotifyGroupChanged();
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
}

void CanvasGroup::NotifyGroupChanged()
{
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    if (Transform* transform = go->GetTransformComponent())
    {
        // The payload stays empty: listeners learn that something changed and fetch the values
        // themselves.
        MessagePayload payload;
        transform->BroadcastMessageToHierarchy(kOnCanvasGroupChanged, payload);
    }
}
} // namespace UI
