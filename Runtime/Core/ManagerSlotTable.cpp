/*
 * Keeps one process-wide table that pairs each manager slot with an object pointer and a class ID.
 * The IDs come from looking fixed class names up in the registry, so the classes must be
 * registered before the slots are initialised. The pointers are set separately and are not owned
 * here.
 */
#include "Runtime/Core/ManagerSlotTable.h"

#include "Runtime/Core/ClassRegistry.h"

namespace
{
// Indexed by ManagerSlot, so the order must match the enum: entry 7 is TimeManager, as
// kTimeManagerSlot is 7.
const char* const kSlotClassNames[kManagerSlotCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",       "AudioManager",
    "ScriptMapper",     "ScriptingManager",  "GraphicsSettings", "TimeManager",
    "DelayedCallManager", "PhysicsManager",  "BuildSettings",    "QualitySettings",
    "ResourceManager",  "NetworkManager",    "MasterServerInterface", "NavMeshLayers",
    "Physics2DSettings", "SceneSettings",    "RenderSettings",   "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

// A new slot needs its own -1 here, since an omitted one would become 0, the ID of Object.
ManagerSlotTable s_Table = {{}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

bool IsValidSlot(int slot)
{
    return slot >= 0 && slot < kManagerSlotCount;
}
} // namespace

const char* GetManagerSlotClassName(int slot)
{
    return IsValidSlot(slot) ? kSlotClassNames[slot] : "";
}

void ResolveManagerSlotClassIDs()
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        s_Table.classIDs[slot] = ClassRegistry::ClassIDForNameCStr(kSlotClassNames[slot]);
}

void InitializeManagerSlots()
{
    ResolveManagerSlotClassIDs();
}

Object* GetManagerFromSlot(int slot)
{
    return IsValidSlot(slot) ? s_Table.managers[slot] : nullptr;
}

Object* GetManagerPointerFromSlot(int slot)
{
    return GetManagerFromSlot(slot);
}

bool HasManagerInSlot(int slot)
{
    return GetManagerFromSlot(slot) != nullptr;
}

void SetManagerInSlot(int slot, Object* manager)
{
    if (IsValidSlot(slot))
        s_Table.managers[slot] = manager;
}

ManagerSlotTable& GetManagerSlotTable()
{
    return s_Table;
}

void ClearManagerSlotsHolding(const Object* manager)
{
    // Goes through all slots without stopping at the first match, as one object may sit in
    // several.
    for (Object*& slot : s_Table.managers)
        if (slot == manager)
            slot = nullptr;
}
