/*
 * Moves a walker along the track's lanes as the hero travels, while its collision stays fixed
 * where the two are to meet. Applying the view to a piece checks the record, finds a start by
 * walking from the meeting point, then takes and places the models. Each update in range works out
 * the walked distance afresh from the hero's distance and places the model again. The base class
 * reaches the models through script virtuals that the concrete view overrides, and a null record
 * marks a view that is not applied.
 */
#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/TrackObjectAssets.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Clamps the distance to the spline, then adds the part cut off along the local z axis of the
// end's orientation. On a lane of length 50, a distance of 53 gives the point at 50 moved 3
// forward, and -2 gives the start moved 2 back. Within the lane the added part is zero.
void LaneWalkerLanePoint::Evaluate(IBendyBaked* spline, float distance, Vector3& position, Quaternion& rotation)
{
    const float length = spline->get_Length();
    const float clamped = distance < 0.0f ? 0.0f : (distance > length ? length : distance);
    const float tf = spline->DistanceToTF(clamped);
    rotation = spline->GetOrientationFast(tf);
    position = spline->InterpolateFast(tf) + rotation * Vector3(0.0f, 0.0f, distance - clamped);
}

// On false both outputs are left untouched, so callers must not place anything from them.
bool LaneWalkerLanePoint::Evaluate(TrackRefSpline* lane, float distance, Vector3& position, Quaternion& rotation)
{
    IBendyBaked* baked = OrrinEngine::Object::op_Implicit(lane) ? lane->GetCachedFromTrack() : nullptr;
    if (baked == nullptr)
        return false;
    Evaluate(baked, distance, position, rotation);
    return true;
}

void LaneWalkerTrackViewBaseV2::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

// This and the other CallVirtual wrappers dispatch through the script class's slot, so an override
// registered by a derived class runs. Calling a Base body directly would bypass that override.
void LaneWalkerTrackViewBaseV2::DrawLaneWalkerGizmos(bool pSelected)
{
    ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseDrawLaneWalkerGizmos>(this, pSelected);
}

// The order matters: SetUpWalk sets data and the walk that the steps below it read, and the pool
// and piece must be stored before TakeModels and EvaluateBehaviours use them. A rejected record
// returns before data is set, so a view that was removed beforehand stays inert, as updates and
// range checks leave at once on null data. Remove the view before applying it again, because
// taking models overwrites the tokens held.
void LaneWalkerTrackViewBaseV2::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                   TrackLayerCache*, ITrackObjectData* pData,
                                                   float pTrackLayerDistanceOffset, float, float pTrackLayerScale)
{
    ScriptRuntime::Ref<TrackBase> track(pTrack);
    LaneWalkerDataV2* walker = ScriptRuntime::As<LaneWalkerDataV2>(reinterpret_cast<System::Object*>(pData));
    System::Object* context = reinterpret_cast<System::Object*>(get_gameObject().Get());
    if (walker == nullptr)
    {
        GameLogError(TrackText(get_name()) + ": the record is not a lane walker", context);
        return;
    }
    const char* reason = nullptr;
    if (!walker->IsWalkable(&reason))
    {
        // Such a record has no meeting point: placing it would put the model at infinity.
        GameLogError("[TrackBuilder] Skipped lane walker " + TrackText(walker->get_name()) + ": " + reason, context);
        return;
    }
    // The same named spline is fetched in two forms: the baked one gives positions, and the
    // track's own one is what the walk starts from to reach joined lanes.
    IBendyBaked* baked = track->GetCachedSpline(walker->get_splineName());
    TrackRefSpline* lane =
        ScriptRuntime::As<TrackRefSpline>(reinterpret_cast<System::Object*>(track->FindSpline(walker->get_splineName())));
    if (baked == nullptr || lane == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(walker->get_splineName()) +
                         "' on track:" + TrackText(track->get_name()),
                     context);
        return;
    }
    globalAssetPool = pGlobalAssetPool;
    parentTrack = pTrack;
    // The meeting point is the layer's offset plus the record's scaled distance: offset 20,
    // distance 30 and scale 1.5 give 65.
    SetUpWalk(walker, lane, pTrackLayerDistanceOffset + walker->get_layerSplineDist() * pTrackLayerScale,
              pTrackLayerScale);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(get_transform());
    // The view's own object stands at the meeting point. This uses intersectSplineTf, so it has to
    // follow SetUpWalk.
    transform->set_position(baked->InterpolateFast(intersectSplineTf));
    transform->set_rotation(baked->GetOrientationFast(intersectSplineTf));
    // The delegate is made once and kept across removals, so the object registered here is the one
    // unregistered later.
    if (pickupCallback == nullptr)
        pickupCallback =
            PickupStateChanged::FromMember<&LaneWalkerTrackViewBaseV2::OnPickupStateChanged, PickupStateChanged>(this);
    walker->AddPickupDelegateForBehaviours(pickupCallback);
    // The rules are evaluated now because the callback reports only later changes. A hidden view
    // still takes its models below, so they are ready when a pickup shows it.
    get_gameObject()->SetActive(walker->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
    TakeModels();
    // In LaneWalkerTrackViewV2 this collision pass moves the model too, so it must come first. It
    // puts both at the meeting point, as if startDistance had been walked, with the squeezed z
    // scale; the next call takes the model alone back to the start at full scale. In the other
    // order the model would be left squeezed at the meeting point until the next update.
    UpdateModelPosition(Collision, walker->startDistance, intersectSplineDist, intersectSpline,
                        walker->CalculateScaleZRelativeToGrum());
    UpdateModelPosition(Model, totalDistance, currentSplineDistance, currentSpline, 1.0f);
    SetModelsActive(true);
}

// Walks from the meeting point by the scaled start offset and keeps the place reached in
// startSpline and startSplineDistance, from which later updates walk. activatorDistance stays in
// unscaled units; WalkedFor divides the hero's distance by the scale to match it.
void LaneWalkerTrackViewBaseV2::SetUpWalk(LaneWalkerDataV2* pData, TrackRefSpline* pLane,
                                          float pIntersectSplineDist, float pTrackLayerScale)
{
    data = pData;
    trackLayerScale = pTrackLayerScale;
    totalDistance = 0.0f;
    intersectSpline = pLane;
    intersectSplineDist = pIntersectSplineDist;
    intersectSplineTf =
        ScriptRuntime::Ref<IBendyBaked>(ScriptRuntime::Ref<TrackRefSpline>(pLane)->GetCachedFromTrack())
            ->DistanceToTF(intersectSplineDist);
    // Where the lanes end before the start, it lies past the last one; the lane point carries on straight there.
    currentSplineDistance = 0.0f;
    const float overshoot = TrackSplineWalker::WalkSpline(pLane, intersectSplineDist,
                                                          pData->get_startOffset() * trackLayerScale, currentSpline,
                                                          currentSplineDistance);
    // If 20 units are left over at a lane that ends at 50, the distance becomes 70, and
    // LaneWalkerLanePoint puts the start 20 beyond the end.
    currentSplineDistance += overshoot;
    activatorDistance = pData->CalculateActivatorOffsetFromStart() + pData->get_startOffset();
    startSpline = currentSpline;
    startSplineDistance = currentSplineDistance;
}

// The record must still be set while the callback is unregistered, so data is cleared only
// afterwards. A second call finds it null and skips the returns.
void LaneWalkerTrackViewBaseV2::OnRemovalFromTrackV2()
{
    if (data != nullptr)
    {
        ReturnModels();
        if (pickupCallback != nullptr)
            data->RemovePickupDelegateForBehaviours(pickupCallback);
    }
    currentSpline = nullptr;
    startSpline = nullptr;
    intersectSpline = nullptr;
    parentTrack = nullptr;
    data = nullptr;
}

OrrinEngine::Transform* LaneWalkerTrackViewBaseV2::BaseGetTransform()
{
    return get_transform().Get();
}

OrrinEngine::GameObject* LaneWalkerTrackViewBaseV2::BaseGetGameObject()
{
    return get_gameObject().Get();
}

// A change that arrives while the view is not applied is ignored, as there is no record to ask.
void LaneWalkerTrackViewBaseV2::OnPickupStateChanged(ePickups, bool)
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

// Turns the hero's distance into unscaled units, subtracts the activation distance and applies the
// speed without its sign, since the caller supplies the direction. Distance 45, scale 1.5,
// activatorDistance 10 and speedFactor -0.5 give (30 - 10) * 0.5 = 10. Before activation the
// result is negative, as nothing clamps it. A zero scale counts as one to avoid a division by
// zero.
float LaneWalkerTrackViewBaseV2::WalkedFor(float pDistViewToGrum)
{
    const float scale = trackLayerScale != 0.0f ? trackLayerScale : 1.0f;
    return (pDistViewToGrum / scale - activatorDistance) * std::fabs(data->speedFactor);
}

void LaneWalkerTrackViewBaseV2::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                      float pAssetRangeBehind)
{
    if (data == nullptr)
        return;
    // Out of range the walk is not recomputed, and the last place is simply applied again below.
    if (TrackLayer::IsInRange(data, trackLayerScale, pDistViewToGrum, pAssetRangeAhead, pAssetRangeBehind,
                              RangeType::Partial))
    {
        // Always from the fixed start by the whole distance, never from last frame's place. Past the end of the
        // lanes built so far it carries on straight, as its start does: stopped at their end, walkers would stand
        // there heaped together until the next piece joins, then jump on.
        totalDistance = WalkedFor(pDistViewToGrum);
        // The walked distance is unscaled, so the scale is multiplied back in here together with
        // the direction: 10 walked at scale 1.5 with direction -1 asks for -15 from the start.
        const float overshoot = TrackSplineWalker::WalkSpline(startSpline, startSplineDistance,
                                                              totalDistance * data->get_speedDirection() *
                                                                  trackLayerScale,
                                                              currentSpline, currentSplineDistance);
        currentSplineDistance += overshoot;
    }
    // Passing Model leaves the collision where it was placed on applying, and a scale of 1 keeps
    // the model unsqueezed.
    UpdateModelPosition(Model, totalDistance, currentSplineDistance, currentSpline, 1.0f);
}

bool LaneWalkerTrackViewBaseV2::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                                 RangeType pRangeType)
{
    return ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseHasAssetsInRange>(this, pDistToGrum, pRangeAhead,
                                                                                       pRangeBehind, pRangeType);
}

// Here x is the model's signed distance from the meeting point, and it reaches zero once
// startDistance has been walked. Scale 1, direction -1, startDistance 40 and 10 walked give x =
// 30, which lies inside a query at 0 reaching 100 ahead and 10 behind. Both bounds are exclusive,
// and the range type makes no difference.
bool LaneWalkerTrackViewBaseV2::BaseHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                                     RangeType)
{
    if (data == nullptr)
        return false;
    const float x = trackLayerScale * data->get_speedDirection() * (totalDistance - data->startDistance);
    return pDistToGrum - pRangeBehind < x && x < pDistToGrum + pRangeAhead;
}

void LaneWalkerTrackViewBaseV2::SetModelsActive(bool active)
{
    ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseSetModelsActive>(this, active);
}

void LaneWalkerTrackViewBaseV2::UpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled,
                                                    float pCurrentCurveDistance, TrackRefSpline* pCurrentCurve,
                                                    float pScaleZ)
{
    ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseUpdateModelPosition>(
        this, pUpdate, pTotalDistanceTravelled, pCurrentCurveDistance, pCurrentCurve, pScaleZ);
}

bool LaneWalkerTrackViewBaseV2::get_HasModels()
{
    return ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseHasModels>(this);
}

void LaneWalkerTrackViewBaseV2::TakeModels()
{
    ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseTakeModels>(this);
}

void LaneWalkerTrackViewBaseV2::ReturnModels()
{
    ScriptRuntime::CallVirtual<&LaneWalkerTrackViewBaseV2::BaseReturnModels>(this);
}

namespace
{
// The kinds say which models they hold; the base has none to place.
void NotImplemented(LaneWalkerTrackViewBaseV2* view, const char* what)
{
    GameLogError(TrackText(view->get_name()) + ": " + what + " not implemented",
                 reinterpret_cast<System::Object*>(view->get_gameObject().Get()));
}

// Replaces whatever local scale the asset had; only z, the direction along the lane, takes the
// squeeze.
void PlaceAsset(AssetToken* token, Vector3 position, Quaternion rotation, float scaleZ)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    asset->set_position(position);
    asset->set_rotation(rotation);
    asset->set_localScale(Vector3(1.0f, 1.0f, scaleZ));
}

// The token starts as null so that a pool which supplies nothing gives null back, and callers must
// check for it.
AssetToken* TakeAttached(IThemedAssetPool* pool, System::String* path, OrrinEngine::Transform* parent)
{
    AssetToken* token = nullptr;
    ScriptRuntime::Ref<IThemedAssetPool>(pool)->Take(path, token);
    if (token != nullptr)
        AttachAssetToView(token, parent);
    return token;
}
}

// These defaults log a missing override and carry on, so a derived class that leaves one out runs
// without that step.
void LaneWalkerTrackViewBaseV2::BaseSetModelsActive(bool)
{
    NotImplemented(this, "SetModelsActive");
}

void LaneWalkerTrackViewBaseV2::BaseUpdateModelPosition(int32_t, float, float, TrackRefSpline*, float)
{
    NotImplemented(this, "UpdateModelPosition");
}

bool LaneWalkerTrackViewBaseV2::BaseHasModels()
{
    NotImplemented(this, "HasModels");
    return false;
}

void LaneWalkerTrackViewBaseV2::BaseTakeModels()
{
    NotImplemented(this, "TakeModels");
}

void LaneWalkerTrackViewBaseV2::BaseReturnModels()
{
    NotImplemented(this, "ReturnModels");
}

// Either part can be absent, so each is checked on its own.
void LaneWalkerTrackViewV2::WalkerSetModelsActive(bool active)
{
    if (modelToken != nullptr)
        modelToken->assetGameObject->SetActive(active);
    if (collisionToken != nullptr)
        collisionToken->assetGameObject->SetActive(active);
}

// Finds the lane point, then adds the record's offset for the distance walked. The offset is
// turned by the lane's rotation, so 2 units on x stay 2 units to the lane's side through a bend.
// If the lane has no baked copy, both parts keep their last place.
void LaneWalkerTrackViewV2::WalkerUpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled,
                                                      float pCurrentCurveDistance, TrackRefSpline* pCurrentCurve,
                                                      float pScaleZ)
{
    if (data == nullptr)
        return;
    Vector3 offsetPos;
    Quaternion offsetRot = Quaternion::get_identity();
    data->GetLaneWalkerTotalSplineOffset(pTotalDistanceTravelled, offsetPos, offsetRot);
    Vector3 p;
    Quaternion q = Quaternion::get_identity();
    if (!LaneWalkerLanePoint::Evaluate(pCurrentCurve, pCurrentCurveDistance, p, q))
        return;
    // The model moves whatever pUpdate holds, because Model is 0 and has no bit to test; Collision
    // is 1 and is tested below.
    if (modelToken != nullptr)
        PlaceAsset(modelToken, p + q * offsetPos, q * offsetRot, pScaleZ);
    if ((pUpdate & Collision) != 0 && collisionToken != nullptr)
        PlaceAsset(collisionToken, p + q * offsetPos, q * offsetRot, pScaleZ);
}

// Needs data and globalAssetPool set and both tokens empty. An empty prefab path is allowed and
// leaves that part out.
void LaneWalkerTrackViewV2::WalkerTakeModels()
{
    OrrinEngine::Transform* self = get_transform().Get();
    if (!System::String::IsNullOrEmpty(data->get_modelPrefabPath()))
        modelToken = TakeAttached(globalAssetPool, data->get_modelPrefabPath(), self);
    // The model shows as soon as it is taken; the collision waits for SetModelsActive.
    if (modelToken != nullptr)
        modelToken->assetGameObject->SetActive(true);
    if (System::String::IsNullOrEmpty(data->get_collisionPrefabPath()))
        return;
    collisionToken = TakeAttached(globalAssetPool, data->get_collisionPrefabPath(), self);
    if (collisionToken == nullptr)
        return;
    TrackObjectCollision* collision = collisionToken->GetCachedComponent<TrackObjectCollision>();
    if (collision == nullptr)
    {
        // Without its component the collision cannot name its colliders: it goes straight back.
        GameLogError("[TrackBuilder] Collision prefab has no TrackObjectCollision: " +
                         TrackText(data->get_collisionPrefabPath()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        collisionToken->Return();
        collisionToken = nullptr;
        return;
    }
    // The record's group is applied unless the prefab asks to keep its own collider names.
    if (!collision->preserveColliderNames)
        collision->SetGrindGroup(data->get_contiguousGroup());
}

// Clearing each token after its return stops a second call from returning it twice and makes
// WalkerHasModels report false.
void LaneWalkerTrackViewV2::WalkerReturnModels()
{
    if (collisionToken != nullptr)
    {
        collisionToken->Return();
        collisionToken = nullptr;
    }
    if (modelToken != nullptr)
    {
        modelToken->Return();
        modelToken = nullptr;
    }
}

}

// Derived classes override a slot by the name given here, so a renamed slot must change in both
// places. Where a wrapper exists, the slot holds the Base body; registering the wrapper instead
// would make it call itself without end. The fields are not serialised, as applying the view sets
// up the walk again.
SCRIPT_DEFINE_CLASS(Game::LaneWalkerTrackViewBaseV2, OrrinEngine::ScriptBehaviour, "", "LaneWalkerTrackViewBaseV2",
                    Game::GetScriptImage)
{
    using Self = Game::LaneWalkerTrackViewBaseV2;
    builder.Implements<Game::ITrackObjectTrackView>();
    using namespace ScriptRuntime;
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(currentSpline, kFieldNotSerialized);
    SCRIPT_FIELD(startSpline, kFieldNotSerialized);
    SCRIPT_FIELD(currentSplineDistance, kFieldNotSerialized);
    SCRIPT_FIELD(startSplineDistance, kFieldNotSerialized);
    SCRIPT_FIELD(activatorDistance, kFieldNotSerialized);
    SCRIPT_FIELD(totalDistance, kFieldNotSerialized);
    SCRIPT_FIELD(intersectSpline, kFieldNotSerialized);
    SCRIPT_FIELD(intersectSplineDist, kFieldNotSerialized);
    SCRIPT_FIELD(intersectSplineTf, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    // The overridable operations in the order trains and walkers share them.
    builder.Virtual<&Self::UpdateModels>("UpdateModels");
    builder.Virtual<&Self::UpdateCollision>("UpdateCollision");
    builder.Virtual<&Self::BaseSetModelsActive>("SetModelsActive");
    builder.Virtual<&Self::OnDrawGizmos>("OnDrawGizmos");
    builder.Virtual<&Self::OnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Virtual<&Self::BaseDrawLaneWalkerGizmos>("DrawLaneWalkerGizmos");
    builder.Virtual<&Self::Awake>("Awake");
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::OnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Virtual<&Self::OnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Virtual<&Self::UpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Virtual<&Self::BaseUpdateModelPosition>("UpdateModelPosition");
    builder.Virtual<&Self::BaseHasModels>("get_HasModels");
    builder.Virtual<&Self::BaseTakeModels>("TakeModels");
    builder.Virtual<&Self::BaseReturnModels>("ReturnModels");
    builder.Virtual<&Self::OnPickupStateChanged>("OnPickupStateChanged");
    builder.Virtual<&Self::BaseHasAssetsInRange>("HasAssetsInRange");
    builder.Virtual<&Self::BaseGetTransform>("get_transform");
    builder.Virtual<&Self::BaseGetGameObject>("get_gameObject");
}

// Fills the five model slots by name and inherits the rest, including the walk and the range
// check.
SCRIPT_DEFINE_CLASS(Game::LaneWalkerTrackViewV2, Game::LaneWalkerTrackViewBaseV2, "", "LaneWalkerTrackViewV2",
                    Game::GetScriptImage)
{
    using Self = Game::LaneWalkerTrackViewV2;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(modelToken, kFieldNotSerialized);
    SCRIPT_FIELD(collisionToken, kFieldNotSerialized);
    builder.Override<&Self::WalkerSetModelsActive>("SetModelsActive");
    builder.Override<&Self::WalkerUpdateModelPosition>("UpdateModelPosition");
    builder.Override<&Self::WalkerHasModels>("get_HasModels");
    builder.Override<&Self::WalkerTakeModels>("TakeModels");
    builder.Override<&Self::WalkerReturnModels>("ReturnModels");
}
