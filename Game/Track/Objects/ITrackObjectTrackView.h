#pragma once

#include "Game/Track/Objects/TrackLayer.h"
#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// What the streaming track asks of a run-time view of one record on a live piece: place yourself, let go, take or
// return your assets for the hero's distance, and say whether any part of you lies in a window.

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace Game
{

class TrackBase;
class TrackLayerCache;
class TrackObjectData;
struct ITrackObjectData;
struct IThemedAssetPool;

// Any object view: where it stands and what it is.
struct ITrackView
{
    SCRIPT_INTERFACE(ITrackView)
    OrrinEngine::Transform* get_transform();
    OrrinEngine::GameObject* get_gameObject();
};

// A view is also an ITrackView; the script side says so, so that C++ classes keep one get_transform.
struct ITrackObjectTrackView
{
    SCRIPT_INTERFACE(ITrackObjectTrackView)
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
};

}
