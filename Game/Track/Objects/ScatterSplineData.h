#pragma once

#include "Game/Track/Objects/TrackObjectData.h"
#include "ScriptApi/Maths/Bounds.h"

#include <cstdint>

namespace System
{
class Random;
}

// A row of one model strewn along a spline of the piece with random gaps, cross offsets, turns and sizes: up to
// 1024 instances a placement, each a pooled asset of its own. It has no collision and no pickup rules; the
// record's own place only says which spline it follows. It rides on the common record so that the layers, the
// layer manager and the data tools carry it like any other kind; the common model and offset fields are unused.

namespace Game
{

struct IBendyBaked;

class ScatterSplineData : public TrackObjectData
{
    SCRIPT_CLASS(ScatterSplineData)
public:
    static constexpr int32_t kMaxObjects = 1024;
    static constexpr float kMaxObjectPerMeterApprox = 0.25f;
    static constexpr float kMinScale = 0.05f;
    // A row longer than this is an authoring error: the values repeat too tightly.
    static constexpr int32_t kBreakoutInstances = 10001;

    ScatterSplineData();

    // Fills the arrays from index 0, up to their length, along the spline from the start distance for the target
    // length; the number of instances. The draws per instance come in a fixed order, so a seed gives its row.
    int32_t ScatterAlongSpline(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*& pOutPositions,
                               ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>*& pOutRotations,
                               ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*& pOutLocalScales,
                               ScriptRuntime::ArrayOf<float>*& pOutDistanceOffsets, IBendyBaked* pSpline,
                               float pSplineStartDist, float pSplineTargetLength, System::Random* pRand);
    // The guide itself without an offset; otherwise a new spline beside it over its whole length.
    IBendyBaked* GetOffsetSpline(IBendyBaked* pGuide);
    // The same copy, baked into `previous` where it can be (DeformToSpline::DeformSplineToSplineInto).
    IBendyBaked* GetOffsetSplineInto(IBendyBaked* pGuide, IBendyBaked* previous,
                                     ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*& positions,
                                     ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>*& rotations);
    // The densest the row can be: one over the smallest extent an instance can have plus the fixed gap.
    float CaclulateMaxModelInstancesPerMeter();

    System::String* get_modelPath() { return modelPath; }

    eTrackObjectSkyMode ScatterSkyMode() { return _skyMode; }
    bool ScatterVisibleDuringBoost() { return true; }
    bool ScatterDestroyOnBoostEnd() { return false; }
    // Always in the track's object range: the view takes each instance by its own distance.
    float ScatterPoolingRangeMin();
    float ScatterPoolingRangeMax();
    void ScatterSetPoolingRange(float) {}
    void ScatterAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                         float pMaxViewableDistance);
    void ScatterMirrorAboutSpline();

    OrrinEngine::Vector2 splineOffsetPos{0.0f, 0.0f};
    System::String* modelPath = nullptr;
    OrrinEngine::Bounds modelBounds;
    eTrackObjectSkyMode _skyMode = eTrackObjectSkyMode::Floor;
    OrrinEngine::Vector3 objBoundsScale{1.0f, 1.0f, 1.0f};
    float repeatLength = 5.0f;
    float repeatRange = 0.0f;
    OrrinEngine::Vector2 positionOffset{0.0f, 0.0f};
    OrrinEngine::Vector2 positionRange{0.0f, 0.0f};
    OrrinEngine::Vector3 rotationOffset{0.0f, 0.0f, 0.0f};
    OrrinEngine::Vector3 rotationRange{0.0f, 0.0f, 0.0f};
    bool useNonUniformScale = false;
    OrrinEngine::Vector3 nonUniformScale{1.0f, 1.0f, 1.0f};
    OrrinEngine::Vector3 nonUniformScaleRange{1.0f, 1.0f, 1.0f};
    float uniformScale = 1.0f;
    float uniformScaleRange = 1.0f;
    // The game's layer bits that hide the row, for the tools.
    int32_t occludedByLayers = 0;
};

}
