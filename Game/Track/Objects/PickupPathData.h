#pragma once

#include "Game/Track/Objects/TrackObjectData.h"

namespace OrrinEngine
{
class AnimationCurve;
}

// A row of evenly spaced pickups (coins) along one spline of a piece, from the record's distance for a zone
// length, bent sideways and up and down by two offset curves. A sky row hangs along the boost flight.

namespace Game
{

class PickupPathData : public TrackObjectData
{
    SCRIPT_CLASS(PickupPathData)
public:
    static constexpr float MinSpacing = 0.1f;
    static constexpr int32_t kMaxModels = 128;

    PickupPathData() {}

    // (int)(zone / spacing) + 1 slots; a spacing below MinSpacing counts as MinSpacing and the count stops at
    // kMaxModels, so a bad record neither divides by zero nor overruns the view's slots.
    int32_t GetPickupCount(float pZoneLength);
    static int32_t CountPickupSlots(float pZoneLength, float pSpacing);
    // The offset of the pickup zoneDistance layer units after the row's start, in the frame of its spline point.
    void GetPickupSplineOffset(float zoneDistance, OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset);
    float get_safeSpacing() { return spacing < MinSpacing ? MinSpacing : spacing; }

    eTrackObjectSkyMode PathSkyMode() { return skyPickup ? eTrackObjectSkyMode::SkyPartial : eTrackObjectSkyMode::Floor; }
    bool PathVisibleDuringBoost() { return skyPickup; }
    bool PathDestroyOnBoostEnd() { return false; }
    float PathPoolingRangeMin() { return 0.0f; }
    void PathSetPoolingRange(float) {}
    float PathPoolingRangeMax() { return zoneLength; }
    void PathGetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset);
    void PathAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                      float pMaxViewableDistance);
    void PathMirrorAboutSpline();

    OrrinEngine::AnimationCurve* splineOffsetCurveX = nullptr;
    OrrinEngine::AnimationCurve* splineOffsetCurveY = nullptr;
    bool skyPickup = false;
    float zoneLength = 10.0f;
    float spacing = 4.0f;
};

}
