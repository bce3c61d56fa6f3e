/*
 * Places a trigger box on a live track piece and keeps its visibility in step with pickups.
 * Applying a record finds its spline on the piece, moves the object to the scaled distance along
 * it, copies the layer, tag, size and name, then shows or hides the object by the record's
 * behaviours. Records with pickup behaviours also get a callback that repeats that choice until
 * removal unregisters it. The respawn variant adds lookups that turn the lane name in its record
 * into a lane of the current piece and a position on it, so they need a record and piece to have
 * been applied.
 */
#include "Game/Track/Objects/TriggerObjectTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Vector3;

// Uses the collider already assigned to the field, then one found on the object, and adds a new
// one only when both are missing, so an object never gets a second box from here.
void TriggerObjectTrackView::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
    if (!OrrinEngine::Object::op_Implicit(trigger))
    {
        trigger = get_gameObject()->GetComponent<OrrinEngine::BoxCollider>().Get();
        if (!OrrinEngine::Object::op_Implicit(trigger))
            trigger = get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    }
}

void TriggerObjectTrackView::TriggerOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool*, TrackLayerCache*,
                                                       ITrackObjectData* pData, float pTrackLayerDistanceOffset, float,
                                                       float pTrackLayerScale)
{
    track = pTrack;
    data = ScriptRuntime::Cast<TriggerObjectData>(reinterpret_cast<System::Object*>(pData));
    trackLayerScale = pTrackLayerScale;
    // The spline is looked up by name on this piece. Without it there is nowhere to put the box,
    // so the object is switched off before any layer, tag or callback is applied.
    IBendyBaked* baked = ScriptRuntime::Ref<TrackBase>(pTrack)->GetCachedSpline(data->get_splineName());
    if (baked == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(data->get_splineName()) +
                         "' on track:" + TrackText(pTrack->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        get_gameObject()->SetActive(false);
        return;
    }
    // The scale applies to the record's distance only, and the offset is added unscaled: distance
    // 40 with scale 1.5 and offset 10 gives 70 along the spline.
    trackSplineTf = TrackObjectTrackView::PlaceOnSpline(
        get_transform().Get(), baked, data, data->get_layerSplineDist() * pTrackLayerScale + pTrackLayerDistanceOffset);
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(get_gameObject());
    object->set_layer(data->layer);
    // A null tag, like a null name below, leaves the object with the one it already has.
    if (data->tag != nullptr)
        object->set_tag(data->tag);
    ScriptRuntime::Ref<OrrinEngine::BoxCollider> box(trigger);
    box->set_size(data->size);
    box->set_center(Vector3());
    box->set_isTrigger(true);
    box->set_enabled(true);
    if (data->triggerName != nullptr)
        object->set_name(data->triggerName);
    if (data->HasPickupBehaviours())
    {
        // The delegate is created once and kept across removals, so adding and removing pass the
        // same object.
        if (pickupCallback == nullptr)
            pickupCallback =
                PickupStateChanged::FromMember<&TriggerObjectTrackView::OnPickupStateChanged, PickupStateChanged>(this);
        data->AddPickupDelegateForBehaviours(pickupCallback);
    }
    // Activity is decided last, when the box is fully set up. This also switches an object back on
    // if an earlier apply turned it off.
    object->SetActive(data->EvaluateBehaviours(track) == eTrackObjectBehaviour::Show);
}

// The callback must be unregistered while the record is still held, because the record is what it
// was registered through. The pointers are cleared afterwards.
void TriggerObjectTrackView::TriggerOnRemovalFromTrackV2()
{
    if (data != nullptr && pickupCallback != nullptr && data->HasPickupBehaviours())
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    track = nullptr;
    data = nullptr;
}

bool TriggerObjectTrackView::TriggerHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                                     RangeType pRangeType)
{
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

// Both arguments are ignored: whichever pickup changed, the record's behaviours are evaluated
// again as a whole.
void TriggerObjectTrackView::OnPickupStateChanged(ePickups, bool)
{
    // A hidden trigger lets the hero pass without effect; it comes back in place when the rules allow it.
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(track) == eTrackObjectBehaviour::Show);
}

RespawnTriggerData* RespawnTriggerTrackView::get_respawnData()
{
    return ScriptRuntime::Cast<RespawnTriggerData>(reinterpret_cast<System::Object*>(data));
}

// Returns null silently when there is no record or the piece is gone, and logs only when the lanes
// were searched without a match. The first lane with the right name wins.
TrackRefSpline* RespawnTriggerTrackView::GetRespawnSpline()
{
    RespawnTriggerData* respawn = get_respawnData();
    TrackBase* piece = track;
    if (respawn == nullptr || !OrrinEngine::Object::op_Implicit(piece))
        return nullptr;
    // A missing lane list counts as an empty one and falls through to the log below.
    for (int32_t i = 0; piece->laneSplines != nullptr && i < piece->laneSplines->get_Count(); ++i)
    {
        TrackRefSpline* lane = piece->laneSplines->get_Item(i);
        if (OrrinEngine::Object::op_Implicit(lane) && respawn->respawnLane != nullptr &&
            System::String::op_Equality(lane->get_name(), respawn->respawnLane))
            return lane;
    }
    GameLogError("[Track] Respawn trigger names no lane of its track: '" + TrackText(respawn->respawnLane) +
                     "' on track:" + TrackText(piece->get_name()),
                 reinterpret_cast<System::Object*>(get_gameObject().Get()));
    return nullptr;
}

// Returns 0 when the record, the piece or the lane's spline is missing. As 0 is also the start of
// a lane, callers should check GetRespawnSpline for null to tell the cases apart.
float RespawnTriggerTrackView::GetRespawnSplineTF()
{
    RespawnTriggerData* respawn = get_respawnData();
    if (respawn == nullptr || !OrrinEngine::Object::op_Implicit(track))
        return 0.0f;
    IBendyBaked* baked = track->GetCachedSpline(respawn->respawnLane);
    if (baked == nullptr)
        return 0.0f;
    float tf = 0.0f;
    baked->GetNearestPointOnApproximation(get_transform()->get_position(), tf);
    return tf;
}

}

// The Trigger methods are registered under the interface's names without that prefix. The collider
// is the one field not marked as unserialized, which is why Awake may find it already set.
SCRIPT_DEFINE_CLASS(Game::TriggerObjectTrackView, OrrinEngine::ScriptBehaviour, "", "TriggerObjectTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::TriggerObjectTrackView;
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(track, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineTf, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    builder.Virtual<&Self::TriggerOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Virtual<&Self::TriggerUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Virtual<&Self::TriggerHasAssetsInRange>("HasAssetsInRange");
    builder.Virtual<&Self::Awake>("Awake");
    builder.Virtual<&Self::TriggerOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Virtual<&Self::OnPickupStateChanged>("OnPickupStateChanged");
}

SCRIPT_DEFINE_CLASS(Game::RespawnTriggerTrackView, Game::TriggerObjectTrackView, "", "RespawnTriggerTrackView",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(get_respawnData);
    SCRIPT_METHOD(GetRespawnSpline);
    SCRIPT_METHOD(GetRespawnSplineTF);
}
