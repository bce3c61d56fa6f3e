/*
 * Implements the abstract manager bases and the lookup of a manager by slot. The slot table holds
 * plain pointers, so the GameManager destructor takes the object out of it. The level and global
 * bases add a name taken from the class and a Transfer that only forwards to the base.
 */
#include "Runtime/Core/GameManager.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(GameManager)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(LevelGameManager)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(GlobalGameManager)

GameManager::GameManager(MemLabelId label, ObjectCreationMode)
    : Object(label)
{
}

// Runs after the destructors of derived classes, so the slot still points at the manager while
// those execute.
GameManager::~GameManager()
{
    // A destroyed manager must never be reachable through its slot.
    ClearManagerSlotsHolding(this);
}

LevelGameManager::LevelGameManager(MemLabelId label, ObjectCreationMode mode)
    : GameManager(label, mode)
{
}

LevelGameManager::~LevelGameManager() = default;

const char* LevelGameManager::GetName() const
{
    return GetClassName();
}

template <class TransferFunction>
void LevelGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(LevelGameManager)

GlobalGameManager::GlobalGameManager(MemLabelId label, ObjectCreationMode mode)
    : GameManager(label, mode)
{
}

GlobalGameManager::~GlobalGameManager() = default;

const char* GlobalGameManager::GetName() const
{
    return GetClassName();
}

template <class TransferFunction>
void GlobalGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(GlobalGameManager)

GameManager* GetGlobalManagerBySlot(int slot)
{
    // The cast is unchecked, so the slot must hold a GameManager; null passes through as null.
    return static_cast<GameManager*>(GetManagerFromSlot(slot));
}
