#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{
class Random;
}

// The run-time view of a scatter row on a live piece: the row is drawn once per placement from the view's own
// generator, so each placement shows a new row, and each instance holds its pooled model only while it lies in
// the hero's asset window. The per-instance arrays are made once, at the row's full capacity.

namespace Game
{

struct ITrackObjectData;

class AssetToken;
class ScatterSplineData;
struct IBendyBaked;

class ScatterSplineTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(ScatterSplineTrackView)
public:
    ScatterSplineTrackView();

    void Awake();
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void Take(int32_t pInstance);
    void Return(int32_t pInstance);

    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    ScatterSplineData* data = nullptr;
    float trackLayerScale = 1.0f;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* positions = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>* rotations = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* localScales = nullptr;
    ScriptRuntime::ArrayOf<float>* localDistances = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* modelTokens = nullptr;
    int32_t targetModelCount = 0;
    int32_t actualModelCount = 0;
    IThemedAssetPool* globalAssetPool = nullptr;
    IBendyBaked* offsetSpline = nullptr;
    System::Random* random = nullptr;
    // The offset copy this view made, kept for its next placement with the points it was laid out in.
    IBendyBaked* ownOffsetSpline = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* offsetPositions = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>* offsetRotations = nullptr;
};

}
