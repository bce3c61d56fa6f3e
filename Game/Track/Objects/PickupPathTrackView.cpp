/*
 * Runs a pickup row on a live track piece, holding pooled models only for the slots near the hero.
 * OnAppliedToTrackV2 binds the row to a spline, works out how many slots it has and subscribes to
 * pickup changes. Each UpdateAssetsInRangeV2 pass then compares every slot with the window and
 * takes or returns its model. modelTokens is the shared record: entry i is the token of slot i,
 * null when the slot is empty, and activeModels counts the filled entries. OnRemovalFromTrackV2
 * hands everything back and clears the spline, which turns later update passes into no-ops until
 * the next binding.
 */
#include "Game/Track/Objects/PickupPathTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// The array is allocated once at full size and kept across bindings, so a slot index can be used
// on it directly.
PickupPathTrackView::PickupPathTrackView() : modelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxModels))
{
}

void PickupPathTrackView::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

void PickupPathTrackView::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache*,
                                             ITrackObjectData* pData, float pTrackLayerDistanceOffset,
                                             float pTrackLayerDistanceMax, float pTrackLayerScale)
{
    ScriptRuntime::Ref<TrackBase> track(pTrack);
    globalAssetPool = pGlobalAssetPool;
    parentTrack = pTrack;
    data = ScriptRuntime::As<PickupPathData>(reinterpret_cast<System::Object*>(pData));
    TrackObjectData* record = TrackObjectData::Of(pData);
    spline = track->GetCachedSpline(record->get_splineName());
    // A record of another type shows up here as a null data, so both failures leave by the same
    // path.
    if (spline == nullptr || data == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(record->get_splineName()) +
                         "' on track:" + TrackText(track->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        // A count from an earlier binding must not survive, or later loops would walk slots of a
        // row that is not there.
        modelCount = 0;
        return;
    }
    // Converts the spline length past the layer's offset into layer units, because zoneLength is
    // in those units. A spline of 100 with offset 10 and scale 2 leaves 45, so a zone of 60 is cut
    // to 45. A zero scale gives 0 instead of a division by zero.
    const float left = pTrackLayerScale != 0.0f ? (spline->get_Length() - pTrackLayerDistanceOffset) / pTrackLayerScale
                                                : 0.0f;
    const float zone = data->zoneLength < left ? data->zoneLength : left;
    modelCount = PickupPathData::CountPickupSlots(zone, data->spacing);
    // Slot indices address modelTokens directly, so the count must not pass its length.
    if (modelCount >= kMaxModels)
    {
        GameLogError("[TrackBuilder] Maximum model count exceeeded. This should be corrected in the template.",
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        modelCount = kMaxModels;
    }
    trackLayerScale = pTrackLayerScale;
    trackLayerDistanceOffset = pTrackLayerDistanceOffset;
    trackLayerDistanceMax = pTrackLayerDistanceMax;
    // Layer distance becomes spline distance by scale, then offset: offset 10, scale 2 and a row
    // at 15 give 40. TakeSlotModel uses the same formula with the slot's own distance added.
    const float tf = spline->DistanceToTF(trackLayerDistanceOffset + trackLayerScale * data->get_layerSplineDist());
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(get_transform());
    transform->set_position(spline->InterpolateFast(tf));
    if (pickupCallback == nullptr)
        pickupCallback =
            PickupStateChanged::FromMember<&PickupPathTrackView::OnPickupStateChanged, PickupStateChanged>(this);
    data->AddPickupDelegateForBehaviours(pickupCallback);
    // The first active state is worked out here, with the same test as OnPickupStateChanged, so
    // the row need not wait for a pickup change to be right.
    get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

bool PickupPathTrackView::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                           RangeType pRangeType)
{
    // Tests the row as a whole through its record; single slots are judged by IsSlotWanted.
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

// The arguments are ignored because the behaviours are evaluated afresh. Only the active flag
// changes: models already taken stay in their slots and keep their tokens.
void PickupPathTrackView::OnPickupStateChanged(ePickups, bool)
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

void PickupPathTrackView::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                    float pAssetRangeBehind)
{
    if (data == nullptr || spline == nullptr)
        return;
    const float step = data->get_safeSpacing();
    // Sky rows exist only over the stretch the boost flies, measured on the hero's unscaled distance.
    const bool sky = data->skyPickup;
    // Boost and hero are looked up for sky rows only. Without a boost that shows sky coins,
    // showSky is false, no slot is wanted and the models still held go back in this pass.
    IRunnerBoost* boost = sky ? GetRunnerBoost() : nullptr;
    const bool showSky = boost != nullptr && boost->ShowSkyCoins();
    IRunnerView* hero = sky ? GetRunnerView() : nullptr;
    const float skyStart = showSky ? boost->StartDistanceUnscaled() : 0.0f;
    const float skyEnd = showSky ? skyStart + boost->BoostLengthExtended() : 0.0f;
    // The row's start on the hero's unscaled distance. A hero at 500 who is 20 past the start
    // gives 480, so slot 4 at a step of 2 lies at 488 and is tested against the boost's stretch.
    const float heroToView = hero != nullptr ? hero->DistanceUnscaled() - pDistViewToGrum : 0.0f;
    for (int32_t i = 0; i < modelCount; ++i)
    {
        // The window is measured in scaled distance, unlike the sky test below, which adds the
        // bare step. Slot 4 with step 2 and scale 1.5 is at 12 here but 8 there.
        const float p = float(i) * step * trackLayerScale;
        bool wanted = IsSlotWanted(p, pDistViewToGrum, pAssetRangeAhead, pAssetRangeBehind);
        if (sky && wanted)
            wanted = showSky && IsInSkyStretch(heroToView + float(i) * step, skyStart, skyEnd);
        // Work is done only when the wish and the slot disagree, so a repeated pass with the same
        // window leaves filled slots alone.
        AssetToken* held = (*modelTokens)[i];
        if (wanted && held == nullptr)
            TakeSlotModel(i);
        else if (!wanted && held != nullptr)
            ReturnModel(i);
    }
}

// Expects an empty slot: the entry is overwritten without a look at what it held.
void PickupPathTrackView::TakeSlotModel(int32_t idx)
{
    AssetToken* token = nullptr;
    ScriptRuntime::Ref<IThemedAssetPool>(globalAssetPool)->Take(data->get_modelPrefabPath(), token);
    // An exhausted pool leaves the slot empty; it is asked for again on the next pass.
    if (token == nullptr)
        return;
    const float step = data->get_safeSpacing();
    Vector3 posOffset;
    Quaternion rotOffset = Quaternion::get_identity();
    // The offset is looked up by unscaled distance from the row's start, while the spline position
    // below includes the scale.
    data->GetPickupSplineOffset(float(idx) * step, posOffset, rotOffset);
    // With offset 10, scale 2, a row at 15 and slot 3 at a step of 4, this is 10 + 2 * (15 + 12) =
    // 64.
    const float sd = trackLayerDistanceOffset + trackLayerScale * (data->get_layerSplineDist() + float(idx) * step);
    const float tf = spline->DistanceToTF(sd);
    const Quaternion q = spline->GetOrientationFast(tf);
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    // Parenting comes before placing. The world position and rotation set afterwards then hold
    // whatever the parent's own transform is.
    asset->SetParent(get_transform().Get(), false);
    // Turning the offset by the spline's orientation keeps it relative to the lane through bends
    // and banks.
    asset->set_position(spline->InterpolateFast(tf) + q * posOffset);
    asset->set_rotation(q * rotOffset);
    // Activated last, so the model does not appear at the place of its previous use.
    token->assetGameObject->SetActive(true);
    (*modelTokens)[idx] = token;
    // Must move together with the array entry; ReturnAllModels stops as soon as this count reaches
    // zero.
    ++activeModels;
}

// An empty slot is left alone, so callers may loop over slots without checking them and the count
// drops once per token.
void PickupPathTrackView::ReturnModel(int32_t idx)
{
    AssetToken* token = (*modelTokens)[idx];
    if (token == nullptr)
        return;
    // The entry is cleared after the return so that the token cannot be handed back twice and the
    // slot can be filled again.
    token->Return();
    (*modelTokens)[idx] = nullptr;
    --activeModels;
}

// Covers the whole array rather than modelCount, but ends early: with models in slots 0 to 2 only,
// it stops after slot 2.
void PickupPathTrackView::ReturnAllModels()
{
    for (int32_t i = 0; i < kMaxModels && activeModels > 0; ++i)
        ReturnModel(i);
}

void PickupPathTrackView::OnRemovalFromTrackV2()
{
    for (int32_t i = 0; i < modelCount; ++i)
        ReturnModel(i);
    // Unsubscribing needs data, which is why data is not cleared here.
    if (data != nullptr && pickupCallback != nullptr)
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    // UpdateAssetsInRangeV2 tests this pointer, so no model is taken between removal and the next
    // binding.
    spline = nullptr;
    parentTrack = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::PickupPathTrackView, OrrinEngine::ScriptBehaviour, "", "PickupPathTrackView",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    // Binding state is kept out of serialization because OnAppliedToTrackV2 sets it again from its
    // arguments.
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceOffset, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceMax, kFieldNotSerialized);
    SCRIPT_FIELD(spline, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(modelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(modelCount, kFieldNotSerialized);
    SCRIPT_FIELD(activeModels, kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    // TakeSlotModel is not registered; it is reached only from UpdateAssetsInRangeV2, which has
    // checked that the slot is empty.
    SCRIPT_METHOD(OnAppliedToTrackV2);
    SCRIPT_METHOD(OnRemovalFromTrackV2);
    SCRIPT_METHOD(UpdateAssetsInRangeV2);
    SCRIPT_METHOD(HasAssetsInRange);
    SCRIPT_METHOD(ReturnModel);
    SCRIPT_METHOD(ReturnAllModels);
    SCRIPT_METHOD(OnPickupStateChanged);
    SCRIPT_METHOD(Awake);
}
