#pragma once

class Object;

// The fixed table of manager slots: 0-16 global managers, 17-21 level managers.
constexpr int kManagerSlotCount = 22;
constexpr int kFirstLevelManagerSlot = 17;

enum ManagerSlot
{
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kScriptingManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshLayersSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kSceneSettingsSlot = 17,
    kRenderSettingsSlot = 18,
    kHaloManagerSlot = 19,
    kLightmapSettingsSlot = 20,
    kNavMeshSettingsSlot = 21,
};

struct ManagerSlotTable
{
    Object* managers[kManagerSlotCount];
    int classIDs[kManagerSlotCount];
};

// The class name each slot is resolved by.
const char* GetManagerSlotClassName(int slot);
// Looks each slot's class name up in the class registry (-1 when not registered).
void InitializeManagerSlots();
void ResolveManagerSlotClassIDs();

// Out-of-range slots answer null / false and are never written.
Object* GetManagerFromSlot(int slot);
Object* GetManagerPointerFromSlot(int slot);
bool HasManagerInSlot(int slot);
void SetManagerInSlot(int slot, Object* manager);
ManagerSlotTable& GetManagerSlotTable();
// Empties every slot that holds the object.
void ClearManagerSlotsHolding(const Object* manager);
