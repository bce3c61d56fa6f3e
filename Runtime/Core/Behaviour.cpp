/*
 * Keeps a behaviour linked to its class's update managers exactly while it is enabled and its game
 * object is active. Enabling, loading and deactivating all test m_IsAddedToManager before linking
 * or unlinking, so AddToManager and RemoveFromManager alternate. That flag is not transferred; it
 * is worked out again after a load.
 */
#include "Runtime/Core/Behaviour.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr uint32_t kEnabledMetaFlags = 0x101;
} // namespace

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)

Behaviour::Behaviour(MemLabelId label, ObjectCreationMode mode)
    : Orrin::Component(label, mode), m_Enabled(1), m_IsAddedToManager(0)
{
}

Behaviour::~Behaviour() = default;

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Behaviour)

void Behaviour::SetEnabled(bool enabled)
{
    uint8_t value = enabled ? 1 : 0;
    if (value == m_Enabled)
        return;
    m_Enabled = value;
    UpdateEnabledState(IsActiveInHierarchy());
}

void Behaviour::UpdateEnabledState(bool active)
{
    if (active && m_Enabled && !m_IsAddedToManager)
    {
        // Set before the virtual call, so an UpdateEnabledState nested inside AddToManager finds
        // the behaviour already linked and does not add it twice.
        m_IsAddedToManager = 1;
        AddToManager();
    }
    else if (m_IsAddedToManager && (!active || !m_Enabled))
    {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateEnabledState(IsActiveInHierarchy());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (m_IsAddedToManager)
    {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}
