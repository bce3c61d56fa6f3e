#pragma once

#include "Game/Track/Objects/TrackObjectTrackView.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The run-time view of a pickup row on a live piece: one pooled pickup model on each slot of the row while the
// slot lies inside the window around the hero, handed back when it leaves.

namespace Game
{

struct ITrackObjectData;

class PickupPathData;

class PickupPathTrackView : public TrackObjectTrackView
{
    SCRIPT_CLASS(PickupPathTrackView)
public:
    static constexpr int32_t kMaxModels = 128;

    PickupPathTrackView();

    void PathOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                                ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                float pTrackLayerScale);
    void PathOnRemovalFromTrackV2();
    void PathUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    void ReturnModel(int32_t idx);
    void ReturnAllModels();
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

    PickupPathData* pathData = nullptr;
    float trackLayerDistanceOffset = 0.0f;
    float trackLayerDistanceMax = 0.0f;
    ScriptRuntime::ArrayOf<AssetToken*>* modelTokens = nullptr;
    int32_t modelCount = 0;
    int32_t activeModels = 0;

private:
    void TakeSlotModel(int32_t idx);
};

}
