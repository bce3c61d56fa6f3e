#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class BoxCollider;
class GameObject;
class Transform;
}

// A trigger box placed on a live piece. It has no pooled assets and no per-frame work: it is placed once, takes
// the record's layer, tag and name, and waits for the hero's probes.

namespace Game
{

struct ITrackObjectData;

class PickupStateChanged;
class RespawnTriggerData;
class TrackRefSpline;
class TriggerObjectData;
enum class ePickups : int32_t;

class TriggerObjectTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(TriggerObjectTrackView)
public:
    TriggerObjectTrackView() {}

    void TriggerOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                                   ITrackObjectData* pData, float pTrackLayerDistanceOffset,
                                   float pTrackLayerDistanceMax, float pTrackLayerScale);
    void TriggerOnRemovalFromTrackV2();
    void TriggerUpdateAssetsInRangeV2(float, float, float) {}
    bool TriggerHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void Awake();
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    TriggerObjectData* data = nullptr;
    OrrinEngine::BoxCollider* trigger = nullptr;
    TrackBase* track = nullptr;
    float trackSplineTf = 0.0f;
    float trackLayerScale = 1.0f;
    PickupStateChanged* pickupCallback = nullptr;
};

class RespawnTriggerTrackView : public TriggerObjectTrackView
{
    SCRIPT_CLASS(RespawnTriggerTrackView)
public:
    RespawnTriggerTrackView() {}

    RespawnTriggerData* get_respawnData();
    // The lane of the piece named by the record; null, with a log line, when the piece has no lane of that name.
    TrackRefSpline* GetRespawnSpline();
    // The parameter on that lane nearest to the trigger, 0 to 1.
    float GetRespawnSplineTF();
};

}
