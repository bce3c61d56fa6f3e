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
// record's own place only says which spline it follows. It is a record of its own, not a common one: it has no
// model and collision pair and no offset geometry of a single object, and answers the layer through the record
// interface alone.

namespace Game
{

struct IBendyBaked;

class ScatterSplineData : public OrrinEngine::ScriptBehaviour, public ITrackObjectData
{
    SCRIPT_CLASS(ScatterSplineData)
public:
    using AssetCounts = ITrackObjectData::AssetCounts;
    using ObjectCounts = ITrackObjectData::ObjectCounts;
    // The component's own; the interface's forms dispatch to these.
    using OrrinEngine::ScriptBehaviour::get_gameObject;
    using OrrinEngine::ScriptBehaviour::get_name;
    using OrrinEngine::ScriptBehaviour::get_transform;
    using OrrinEngine::ScriptBehaviour::set_name;
    static constexpr int32_t kMaxObjects = 1024;
    static constexpr float kMaxObjectPerMeterApprox = 0.25f;
    static constexpr float kMinScale = 0.05f;
    // A row longer than this is an authoring error: the values repeat too tightly.
    static constexpr int32_t kBreakoutInstances = 10001;

    ScatterSplineData() {}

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

    // What the record answers through the record interface.
    int32_t get_activeConfigs() { return _activeConfigs; }
    void set_activeConfigs(int32_t value) { _activeConfigs = value; }
    DecorationLevelFlags get_activeQualityFlags() { return _activeQualityFlags; }
    void set_activeQualityFlags(DecorationLevelFlags value) { _activeQualityFlags = value; }
    float get_chance() { return _chance; }
    bool get_indestructable() { return _indestructable; }
    eTrackObjectSkyMode get_skyMode() { return _skyMode; }
    System::String* get_splineName() { return _splineName; }
    System::String* get_contiguousGroup() { return nullptr; }
    void set_contiguousGroup(System::String*) {}
    // The tools write the field; the record reports 0.
    float get_layerSplineDist() { return 0.0f; }
    bool get_visibleDuringBoost() { return true; }
    bool get_destroyOnBoostEnd() { return false; }
    // Always in the track's object range: the view takes each instance by its own distance.
    float get_poolingRangeMin();
    float get_poolingRangeMax();
    void AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches, float pMaxViewableDistance);
    void AddObjectTypeRequirements(ObjectCounts*&, System::Object*) {}
    void MirrorAboutSpline();

    System::String* _splineName = nullptr;
    OrrinEngine::Vector2 splineOffsetPos{0.0f, 0.0f};
    System::String* modelPath = nullptr;
    OrrinEngine::Bounds modelBounds;
    int32_t _activeConfigs = TrackObjectData::kDefaultMask;
    DecorationLevelFlags _activeQualityFlags = DecorationLevelFlags(0);
    float _chance = 0.0f;
    bool _indestructable = false;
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
    float _layerSplineDist = 0.0f;
};

}
