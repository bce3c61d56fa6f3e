/*
 * Turns a jump record placed on a track piece into pooled coins and an optional placeholder pickup
 * that come and go as the hero passes. A binding resolves the spline and resets the state; the
 * first range update with a hero then computes the arc. Later updates reuse those positions,
 * settle the placeholder near the landing, and take or return one model per position. Positions,
 * rotations and held tokens share one index, so a token must go back before the position lists are
 * cleared. Removal does that, and it also cancels a delayed hide and drops the pickup callback.
 */
#include "Game/Track/Objects/JumpPathTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, PlaceholderPickupState, "JumpPathTrackView", "PlaceholderPickupState",
                         Game::GetScriptImage, GRUM_ENUM_PlaceholderPickupState)
SCRIPT_DEFINE_ENUM_TABLE(Game, JumpPathState, "JumpPathTrackView", "JumpPathState", Game::GetScriptImage,
                         GRUM_ENUM_JumpPathState)

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// The token array has its full length from the start with empty slots, while the two lists start
// empty and receive only a capacity. All three live as long as the view and are reused by each
// placement. An arc must not have more than kMaxModels positions, because a position's index is
// also its token slot.
JumpPathTrackView::JumpPathTrackView()
    : modelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxModels)),
      localJumpPos(ScriptRuntime::New<System::Collections::Generic::List<Vector3>>(kMaxModels)),
      localJumpRot(ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>(kMaxModels))
{
}

// With ten positions and the last two reserved, a boost jump gives coins to 0 to 7, nothing to 8,
// and the placeholder to 9 once one is chosen. The placeholder position is tested first because it
// lies inside the reserve and would otherwise come out as empty.
int32_t JumpPathTrackView::SlotContent(bool boostJump, bool placeholderChosen, int32_t index, int32_t count)
{
    if (!boostJump)
        return 0;
    if (index == count - 1 - JumpPathData::kPlaceholderEndPos)
        return placeholderChosen ? 2 : 1;
    return index < count - JumpPathData::kPlaceholderEndReserve ? 0 : 1;
}

void JumpPathTrackView::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

void JumpPathTrackView::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache*,
                                           ITrackObjectData* pData, float pTrackLayerDistanceOffset,
                                           float pTrackLayerDistanceMax, float pTrackLayerScale)
{
    ScriptRuntime::Ref<TrackBase> track(pTrack);
    parentTrack = pTrack;
    // The cast gives null for a record of another type, and the check below treats that like a
    // missing spline.
    data = ScriptRuntime::As<JumpPathData>(reinterpret_cast<System::Object*>(pData));
    TrackObjectData* record = TrackObjectData::Of(pData);
    spline = track->GetCachedSpline(record->get_splineName());
    globalAssetPool = pGlobalAssetPool;
    trackLayerDistanceOffset = pTrackLayerDistanceOffset;
    trackLayerDistanceMax = pTrackLayerDistanceMax;
    trackLayerScale = pTrackLayerScale;
    // Pending makes the next range update compute a new arc, since the speed and the record can
    // differ from the last placement.
    jumpPathState = JumpPathState::Pending;
    placeholderPickup = nullptr;
    // Without its spline the arc has no place on the piece: it stays unplaced and takes no models.
    if (spline == nullptr || data == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(record->get_splineName()) +
                         "' on track:" + TrackText(track->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        spline = nullptr;
        return;
    }
    // The layer distance is scaled before the piece offset is added: distance 10, scale 1.5 and
    // offset 20 give 35. TakeModel uses the same formula with the arc position's z added to the
    // distance, so both must change together.
    trackSplineTf = TrackObjectTrackView::PlaceOnSpline(
        get_transform().Get(), spline, data, data->get_layerSplineDist() * trackLayerScale + trackLayerDistanceOffset);
    if (data->HasPickupBehaviours())
    {
        if (pickupCallback == nullptr)
            pickupCallback =
                PickupStateChanged::FromMember<&JumpPathTrackView::OnPickupStateChanged, PickupStateChanged>(this);
        data->AddPickupDelegateForBehaviours(pickupCallback);
    }
    // A list of candidates defers the choice until the hero nears the landing. A fallback alone is
    // settled at once, and with neither the placeholder position stays empty.
    if (data->placeholderPickups != nullptr && data->placeholderPickups->get_Count() > 0)
        pickupState = PlaceholderPickupState::PendingSelection;
    else if (System::String::IsNullOrEmpty(data->fallbackPlaceholderPickup))
        pickupState = PlaceholderPickupState::NoPickup;
    else
    {
        pickupState = PlaceholderPickupState::PickupChosen;
        placeholderPickup = data->fallbackPlaceholderPickup;
    }
    UpdatePickupBehvaiours();
}

// Asks about the record's range rather than the computed positions, so it can answer while the arc
// is still pending.
bool JumpPathTrackView::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                         RangeType pRangeType)
{
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

void JumpPathTrackView::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                              float pAssetRangeBehind)
{
    // Also stops updates after a failed binding or a removal, both of which leave the spline null.
    if (data == nullptr || spline == nullptr)
        return;
    IRunnerView* hero = GetRunnerView();
    if (hero == nullptr)
        return;
    if (jumpPathState == JumpPathState::Pending)
    {
        // A sky jump takes the rocket boost speed. Other jumps take the hero's speed at the view's
        // own distance: with the hero at 500 and pDistViewToGrum at -40, that is 540.
        float speed = hero->RocketBoostSpeed();
        if (data->get_jumpType() != eJumpType::SkyJump)
            speed = hero->SpeedAtDistance(hero->Distance() - pDistViewToGrum);
        // The minimum velocity is the floor for the arc's speed. The result is kept for the whole
        // placement, so later changes in speed do not move coins already laid.
        data->CalcLocalJumpPositions(localJumpPos, localJumpRot,
                                         speed > hero->MinVelocity() ? speed : hero->MinVelocity());
        jumpPathState = JumpPathState::Created;
    }
    const int32_t count = localJumpPos->get_Count();
    // Runs before the slots are filled, so a placeholder chosen in this pass can also be placed in
    // it.
    if (pickupState == PlaceholderPickupState::PendingSelection && count > 0)
        ChoosePlaceholder(hero, pDistViewToGrum - localJumpPos->get_Item(count - 1).z, pAssetRangeAhead);
    const bool boost = data->get_jumpType() == eJumpType::BoostJump;
    const bool chosen = pickupState == PlaceholderPickupState::PickupChosen;
    // A boost jump's coins follow the coin-jump table of the player's upgrade, read once per pass.
    const int32_t coinSlots = boost ? count - JumpPathData::kPlaceholderEndReserve : count;
    int32_t coinJumpUpgrade = -1;
    // Each position is compared with the hero's window in the view's own frame. With
    // pDistViewToGrum at -20, 60 ahead and 10 behind, positions with a scaled z between -30 and 40
    // are wanted. A slot already filled is left alone, so a model is taken once per entry into the
    // window.
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t content = SlotContent(boost, chosen, i, count);
        const float z = localJumpPos->get_Item(i).z * trackLayerScale;
        const bool wanted = content != 1 && pDistViewToGrum - pAssetRangeBehind < z && z < pDistViewToGrum + pAssetRangeAhead;
        const bool held = (*modelTokens)[i] != nullptr;
        if (wanted && !held)
        {
            System::String* path = content == 2 ? placeholderPickup : data->get_modelPrefabPath();
            if (boost && content == 0)
                path = CoinJumpPath(coinJumpUpgrade, i, coinSlots);
            // Coins turn with the arc, while the placeholder keeps the spline's orientation.
            // TakeModel can return without filling the slot, and such a position is tried again on
            // the next pass.
            if (path != nullptr)
                TakeModel(path, i, content == 0);
        }
        else if (!wanted && held)
            ReturnModel(i);
    }
}

// The upgrade is passed by reference so that the first coin that needs it stores it for the rest
// of the pass. With eight coin slots, index 0 asks the table for 0 and index 7 for 1. A null
// result leaves the slot empty.
System::String* JumpPathTrackView::CoinJumpPath(int32_t& upgrade, int32_t index, int32_t coinSlots)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    if (pickups == nullptr)
        return nullptr;
    if (upgrade < 0)
        upgrade = pickups->PickupUpgrade(ePickups::CoinJump);
    // A single coin stands at the jump's start of the pattern rather than dividing by zero.
    const float along = coinSlots > 1 ? float(index) / float(coinSlots - 1) : 0.0f;
    return pickups->CoinJumpPickup(upgrade, along);
}

// landingToHero is the hero's position seen from the landing, so it is negative while he
// approaches. With a selection range of 60 nothing is chosen at -80, but at -50 the chooser is
// asked. Without runner pickups the range is 0, and the choice waits until he has passed the
// landing.
void JumpPathTrackView::ChoosePlaceholder(IRunnerView* hero, float landingToHero, float pAssetRangeAhead)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    const float range = pickups != nullptr ? pickups->PlaceholderSelectionRange() : 0.0f;
    if (!(landingToHero > -range && landingToHero < pAssetRangeAhead))
        return;
    // Subtracting landingToHero from the hero's distance gives the landing's place on the track:
    // 500 and -30 give 530. Each outcome below leaves PendingSelection, so the chooser is asked at
    // most once per placement.
    PlaceholderPickupMgr* chooser = PlaceholderPickupMgr::get_Instance();
    const int32_t chosen = chooser != nullptr ? chooser->SelectAndPlaceInTrack(hero->Distance() - landingToHero,
                                                                               data->placeholderPickups, false)
                                              : PlaceholderPickupMgr::kUseFallbackPickup;
    if (chosen >= 0)
    {
        pickupState = PlaceholderPickupState::PickupChosen;
        placeholderPickup = data->placeholderPickups->get_Item(chosen);
    }
    else if (chosen == PlaceholderPickupMgr::kUseFallbackPickup &&
             !System::String::IsNullOrEmpty(data->fallbackPlaceholderPickup))
    {
        pickupState = PlaceholderPickupState::PickupChosen;
        placeholderPickup = data->fallbackPlaceholderPickup;
    }
    else
        pickupState = PlaceholderPickupState::NoPickup;
}

// Nothing is stored in the slot unless the model was taken and placed, so an early return leaves
// it empty.
void JumpPathTrackView::TakeModel(System::String* modelPath, int32_t idx, bool useSplineRot)
{
    const Vector3 local = localJumpPos->get_Item(idx);
    const float sd = trackLayerDistanceOffset + trackLayerScale * (data->get_layerSplineDist() + local.z);
    // A piece that has moved since the binding bakes its splines anew: the copy kept from then would place the
    // arc where the piece stood.
    if (OrrinEngine::Object::op_Implicit(parentTrack))
        if (IBendyBaked* current = parentTrack->GetCachedSpline(data->get_splineName()))
            spline = current;
    // The track places views with no maximum, and the baked spline stops at its end: a position past the piece
    // would stand on that end with every other one past it.
    const float usable = spline->get_Length() < trackLayerDistanceMax ? spline->get_Length() : trackLayerDistanceMax;
    if (sd < 0.0f || sd > usable)
        return;
    AssetToken* token = nullptr;
    if (!ScriptRuntime::Ref<IThemedAssetPool>(globalAssetPool)->TryTake(modelPath, token) || token == nullptr)
    {
        GameLogError("ModelPath load failed:" + TrackText(modelPath),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    // The parent is set without keeping the world position, because position and rotation are both
    // written in world terms below.
    asset->SetParent(get_transform().Get(), false);
    const float tf = spline->DistanceToTF(sd);
    const Quaternion q = spline->GetOrientationFast(tf);
    const OrrinEngine::Vector2 offset = data->get_splineOffsetPos();
    // The arc's z has already gone into the spline distance, so only x and y are applied here,
    // across the spline.
    asset->set_position(spline->InterpolateFast(tf) + q * Vector3(local.x + offset.x, local.y + offset.y, 0.0f));
    // The order matters: spline orientation first, then the record's offset rotation, then the
    // arc's own turn in that frame.
    Quaternion rotation = q * Quaternion::Euler(data->get_splineOffsetRot());
    if (useSplineRot)
        rotation = rotation * localJumpRot->get_Item(idx);
    asset->set_rotation(rotation);
    // Activated only after placement, so the model is not shown where its last user left it.
    token->assetGameObject->SetActive(true);
    (*modelTokens)[idx] = token;
}

// An empty slot is ignored, so callers need not check. Clearing the slot lets a later pass take a
// model for this position again.
void JumpPathTrackView::ReturnModel(int32_t idx)
{
    if (AssetToken* token = (*modelTokens)[idx])
    {
        token->Return();
        (*modelTokens)[idx] = nullptr;
    }
}

// The arguments are ignored because the record's rules decide from the whole state, not from the
// one pickup that changed.
void JumpPathTrackView::OnPickupStateChanged(ePickups, bool)
{
    if (data == nullptr)
        return;
    const bool show = data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show;
    ScriptRuntime::Ref<OrrinEngine::GameObject> self(get_gameObject());
    if (show == self->get_activeSelf())
        return;
    if (show)
    {
        self->SetActive(true);
        return;
    }
    GameLog("Deactivating jump path in " + TrackText(ScriptRuntime::NumberToString(kDeactivateTime)));
    // The call is made by name, so the text must match the registered method, spelling included.
    // If the rules show the path again within the delay, the late call finds that and keeps it
    // active.
    Invoke(ScriptRuntime::Literal<"UpdatePickupBehvaiours">(), kDeactivateTime);
}

void JumpPathTrackView::UpdatePickupBehvaiours()
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

// The delayed call is cancelled first, as it could otherwise act on the view's next placement. A
// path still pending holds no models, so only a created one has tokens to return.
void JumpPathTrackView::OnRemovalFromTrackV2()
{
    CancelInvoke(ScriptRuntime::Literal<"UpdatePickupBehvaiours">());
    if (jumpPathState == JumpPathState::Created)
    {
        // The position count drives this loop, so the lists may be cleared only after it.
        for (int32_t i = 0; i < localJumpPos->get_Count(); ++i)
            ReturnModel(i);
        localJumpPos->Clear();
        localJumpRot->Clear();
    }
    if (data != nullptr && pickupCallback != nullptr && data->HasPickupBehaviours())
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    parentTrack = nullptr;
    spline = nullptr;

}

}

SCRIPT_DEFINE_CLASS(Game::JumpPathTrackView, OrrinEngine::ScriptBehaviour, "", "JumpPathTrackView",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceOffset, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceMax, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineTf, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(modelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(localJumpPos, kFieldNotSerialized);
    SCRIPT_FIELD(localJumpRot, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(spline, kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(pickupState, kFieldNotSerialized);
    SCRIPT_FIELD(jumpPathState, kFieldNotSerialized);
    SCRIPT_FIELD(placeholderPickup, kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnAppliedToTrackV2);
    SCRIPT_METHOD(OnRemovalFromTrackV2);
    SCRIPT_METHOD(UpdateAssetsInRangeV2);
    SCRIPT_METHOD(HasAssetsInRange);
    SCRIPT_METHOD(TakeModel);
    SCRIPT_METHOD(ReturnModel);
    SCRIPT_METHOD(OnPickupStateChanged);
    // Must stay registered under this name for the delayed hide to find it.
    SCRIPT_METHOD(UpdatePickupBehvaiours);
    SCRIPT_METHOD(Awake);
}
