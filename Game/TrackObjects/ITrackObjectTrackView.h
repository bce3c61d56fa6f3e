#pragma once

#include "Game/TrackObjects/TrackLayer.h"
#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// What the streaming track asks of a run-time view of one record on a live piece: place yourself, let go, take or
// return your assets for the hero's distance, and say whether any part of you lies in a window.

namespace Game
{

class TrackBase;
class TrackLayerCache;
class TrackObjectData;
struct IThemedAssetPool;

struct ITrackObjectTrackView
{
    SCRIPT_INTERFACE(ITrackObjectTrackView)
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            TrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
};

}
