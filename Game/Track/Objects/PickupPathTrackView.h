#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The run-time view of a pickup row on a live piece: one pooled pickup model on each slot of the row while the
// slot lies inside the window around the hero, handed back when it leaves.

namespace Game
{

struct IBendyBaked;
struct ITrackObjectData;

class AssetToken;
class PickupPathData;
class PickupStateChanged;

// Not a TrackObjectTrackView: a row holds a model per slot, not one model and one collision.
class PickupPathTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(PickupPathTrackView)
public:
    static constexpr int32_t kMaxModels = 128;

    PickupPathTrackView();

    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void ReturnModel(int32_t idx);
    void ReturnAllModels();
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void Awake();
    // Whether slot i is wanted for the hero d past the row's start: strictly inside the window.
    static bool IsSlotWanted(float slotDistance, float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind)
    {
        return pDistViewToGrum - pAssetRangeBehind < slotDistance && slotDistance < pDistViewToGrum + pAssetRangeAhead;
    }

    // Both ends of the boost's stretch hold a sky coin.
    static bool IsInSkyStretch(float heroDistance, float stretchStart, float stretchEnd)
    {
        return stretchStart <= heroDistance && heroDistance <= stretchEnd;
    }

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    IThemedAssetPool* globalAssetPool = nullptr;
    PickupPathData* data = nullptr;
    float trackLayerScale = 1.0f;
    float trackLayerDistanceOffset = 0.0f;
    float trackLayerDistanceMax = 0.0f;
    IBendyBaked* spline = nullptr;
    TrackBase* parentTrack = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* modelTokens = nullptr;
    int32_t modelCount = 0;
    int32_t activeModels = 0;
    // Made on the first binding and kept: removal needs the same callback.
    PickupStateChanged* pickupCallback = nullptr;

private:
    void TakeSlotModel(int32_t idx);
};

}
