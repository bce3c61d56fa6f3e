#pragma once

#include "Game/Track/Objects/TrackObjectData.h"

namespace OrrinEngine
{
class GameObject;
}

// An invisible box on a piece: the hero reacts to its tag and name (tutorial hints, grind warnings, knockers,
// tunnels). A respawn trigger also names the lane the hero comes back on in the tutorial.

namespace Game
{

class TriggerObjectData : public TrackObjectData
{
    SCRIPT_CLASS(TriggerObjectData)
public:
    static constexpr int32_t kEffectTriggerLayer = 14;
    static OrrinEngine::Vector3 get_kDefaultTriggerSize() { return OrrinEngine::Vector3(20.0f, 50.0f, 0.1f); }

    TriggerObjectData() {}

    bool TriggerDestroyOnBoostEnd() { return false; }
    // Mirrors the shared fields, then swaps "Left" and "Right" in the trigger's name.
    void TriggerMirrorAboutSpline();

    // Authoring factories: a new object with the record and its fields set.
    static TriggerObjectData* CreateDefault();
    static TriggerObjectData* CreateTutorialZone();
    static TriggerObjectData* CreateSkateboardWarning();
    static TriggerObjectData* CreateKnocker(bool pMoveLeft);
    static TriggerObjectData* CreateTunnelEnterExit(bool pIsEntrance);

    OrrinEngine::Vector3 size = get_kDefaultTriggerSize();
    int32_t layer = 0;
    System::String* triggerName = nullptr;
    System::String* tag = nullptr;
};

class RespawnTriggerData : public TriggerObjectData
{
    SCRIPT_CLASS(RespawnTriggerData)
public:
    static constexpr int32_t kRespawnTriggerLayer = 17;

    RespawnTriggerData() {}

    static RespawnTriggerData* CreateRespawnZone();

    System::String* respawnLane = nullptr;
};

}
