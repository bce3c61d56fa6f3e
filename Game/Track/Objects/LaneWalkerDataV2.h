#pragma once

#include "Game/Track/Objects/TrackObjectData.h"
#include "ScriptApi/Maths/Matrix4x4.h"

namespace OrrinEngine
{
class AnimationCurve;
}

namespace Game
{
class IBendyBaked;
}

// A record that walks one lane at a multiple of the hero's speed and reaches its placed point, the meeting point,
// exactly when the hero does. Every derived value follows from the speed factor a, the start distance d and the
// overrun o; a of 0 or 1 and d of 0 have no meeting point, so such records are refused (see IsWalkable).

namespace Game
{

class LaneWalkerDataV2 : public TrackObjectData
{
    SCRIPT_CLASS(LaneWalkerDataV2)
public:
    static constexpr int32_t kLaneWalkerAssetMultiplier = 3;

    // Both offset curves start without keys: no offset from the lane.
    LaneWalkerDataV2();

    float get_speedDirection() { return speedFactor >= 0.0f ? 1.0f : -1.0f; }
    float get_startOffset() { return -(startDistance * get_speedDirection()); }
    // The hero's position, relative to the walker's start, when the walker is at its start.
    float CalculateActivatorOffsetFromStart() { return CalculateActivatorOffsetFromStart(speedFactor, startDistance); }
    static float CalculateActivatorOffsetFromStart(float pSpeedFactor, float pStartDistance);
    // The meeting point relative to the start for an activator offset x: it gives back the signed start distance.
    static float CalculateIntersectionOffsetFromStart(float pActivatorDistFromStart, float pSpeedFactor);
    float CalculateScaleZRelativeToGrum() { return 1.0f / (1.0f - speedFactor); }
    float get_maxDistance();
    // False (with the reason) for a speed factor of 0 or 1 or a start distance of 0 or less: their positions and
    // scales are infinite.
    static bool IsWalkable(float pSpeedFactor, float pStartDistance, const char** pReason = nullptr);
    bool IsWalkable(const char** pReason = nullptr) { return IsWalkable(speedFactor, startDistance, pReason); }

    // The model's offset from its lane once it has walked distanceTravelled from its start.
    void GetLaneWalkerTotalSplineOffset(float distanceTravelled, OrrinEngine::Vector3& posOffset,
                                        OrrinEngine::Quaternion& rotOffset);

    // The model's path over its walk, in lines about 0.3 apart, with the gizmo colour.
    void DrawGizmoSplineOffsetCurve(IBendyBaked* spline, OrrinEngine::Matrix4x4 transform);

    float WalkerPoolingRangeMin();
    float WalkerPoolingRangeMax() { return speedFactor < 0.0f ? startDistance : overrun; }
    void WalkerSetPoolingRange(float) {}
    bool WalkerVisibleDuringBoost() { return true; }
    bool WalkerDestroyOnBoostEnd() { return false; }
    void WalkerGetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset)
    {
        GetLaneWalkerTotalSplineOffset(0.0f, posOffset, rotOffset);
    }
    void WalkerAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                        float pMaxViewableDistance);
    void WalkerMirrorAboutSpline();
    void WalkerRunValidation();

    float speedFactor = -0.8f;
    float startDistance = 50.0f;
    float overrun = 0.0f;
    bool hideWhenFinished = true;
    bool hideBeforeStart = true;
    OrrinEngine::AnimationCurve* splineOffsetCurveX = nullptr;
    OrrinEngine::AnimationCurve* splineOffsetCurveY = nullptr;
};

}
