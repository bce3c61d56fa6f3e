#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// The run-time view of a lane walker on a live piece. The model's place is a pure function of the hero's travel:
// each frame it walks from one fixed start by a distance proportional to the hero's progress since activation, so
// nothing is integrated. The collision never moves: it sits at the meeting point, squeezed along the lane by the
// closing speed, and the moving model is only what the hero sees.

namespace Game
{

struct ITrackObjectData;

class AssetToken;
class LaneWalkerDataV2;
class PickupStateChanged;
enum class ePickups : int32_t;
class TrackRefSpline;
struct IBendyBaked;

// A place on a lane: the baked spline of the piece and a distance along it. Distances past either end carry on
// straight along the end's direction, so a start beyond the last lane that can be reached stays where it was
// authored.
struct LaneWalkerLanePoint
{
    static void Evaluate(IBendyBaked* spline, float distance, OrrinEngine::Vector3& position,
                         OrrinEngine::Quaternion& rotation);
    // The same on the baked copy that the lane's piece keeps; false when the piece keeps none.
    static bool Evaluate(TrackRefSpline* lane, float distance, OrrinEngine::Vector3& position,
                         OrrinEngine::Quaternion& rotation);
};

// What lane walkers and trains share: the start, the activation distance and the walk; the kinds say which models
// they hold and how they place them.
class LaneWalkerTrackViewBaseV2 : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(LaneWalkerTrackViewBaseV2)
public:
    enum UpdateType : int32_t
    {
        Model = 0,
        Collision = 1,
    };

    LaneWalkerTrackViewBaseV2() {}

    void Awake();
    void Start() {}
    // Hooks the kinds may fill; nothing calls the first two, and the walker draws no gizmos of its own.
    void UpdateModels() {}
    void UpdateCollision() {}
    void OnDrawGizmos() { DrawLaneWalkerGizmos(false); }
    void OnDrawGizmosSelected() { DrawLaneWalkerGizmos(true); }
    void DrawLaneWalkerGizmos(bool pSelected);
    void BaseDrawLaneWalkerGizmos(bool) {}
    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    bool BaseHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    // The fixed start and activation for a meeting point pIntersectSplineDist along the lane; the start is walked
    // to along the lanes joined to it, and lies past the last one when they end before it.
    void SetUpWalk(LaneWalkerDataV2* pData, TrackRefSpline* pLane, float pIntersectSplineDist, float pTrackLayerScale);
    // Shows or hides the walker by its record's pickup rules; the pickup and its state are not consulted.
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    // How far the model has walked from its start for the hero's travel relative to the placed point.
    float WalkedFor(float pDistViewToGrum);

    // The kinds' hooks.
    void SetModelsActive(bool active);
    void UpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled, float pCurrentCurveDistance,
                             TrackRefSpline* pCurrentCurve, float pScaleZ);
    bool get_HasModels();
    void TakeModels();
    void ReturnModels();
    void BaseSetModelsActive(bool active);
    void BaseUpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled, float pCurrentCurveDistance,
                                 TrackRefSpline* pCurrentCurve, float pScaleZ);
    bool BaseHasModels();
    void BaseTakeModels();
    void BaseReturnModels();
    // The interface's pair, overridable as the rest: the component's own transform and game object.
    OrrinEngine::Transform* BaseGetTransform();
    OrrinEngine::GameObject* BaseGetGameObject();

    LaneWalkerDataV2* data = nullptr;
    TrackRefSpline* currentSpline = nullptr;
    TrackRefSpline* startSpline = nullptr;
    float currentSplineDistance = 0.0f;
    float startSplineDistance = 0.0f;
    float activatorDistance = 0.0f;
    float totalDistance = 0.0f;
    TrackRefSpline* intersectSpline = nullptr;
    float intersectSplineDist = 0.0f;
    float intersectSplineTf = 0.0f;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    IThemedAssetPool* globalAssetPool = nullptr;
    float trackLayerScale = 1.0f;
    TrackBase* parentTrack = nullptr;
    PickupStateChanged* pickupCallback = nullptr;
};

// A walker with one pooled model and one pooled collision.
class LaneWalkerTrackViewV2 : public LaneWalkerTrackViewBaseV2
{
    SCRIPT_CLASS(LaneWalkerTrackViewV2)
public:
    LaneWalkerTrackViewV2() {}

    void WalkerSetModelsActive(bool active);
    void WalkerUpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled, float pCurrentCurveDistance,
                                   TrackRefSpline* pCurrentCurve, float pScaleZ);
    bool WalkerHasModels() { return modelToken != nullptr; }
    void WalkerTakeModels();
    void WalkerReturnModels();

    AssetToken* modelToken = nullptr;
    AssetToken* collisionToken = nullptr;
};

}
