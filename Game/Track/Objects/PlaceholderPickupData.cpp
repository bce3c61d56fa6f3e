/*
 * Puts a single pickup on the track whose model is decided late, when the hero comes near, instead
 * of when the piece is built. The data record supplies the candidate models and a fallback, and
 * asks the pools for all of them in advance. The view binds to a spline in state Unselected, and
 * its update passes call Choose until the manager has given an answer. That answer is kept for the
 * rest of the binding, while the one pooled model it leads to is taken and returned as the view
 * enters and leaves the range. Binding again resets the choice.
 */
#include "Game/Track/Objects/PlaceholderPickupData.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Every candidate is requested, plus the fallback, since the choice is not known until the hero is
// close. A null list and empty entries are skipped; a path listed twice is requested twice.
void PlaceholderPickupData::PlaceholderAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    for (int32_t i = 0; validPickupModels != nullptr && i < validPickupModels->get_Count(); ++i)
        if (!System::String::IsNullOrEmpty(validPickupModels->get_Item(i)))
            AddAssetRequirement(pAssetCounts, validPickupModels->get_Item(i), 1);
    if (!System::String::IsNullOrEmpty(fallbackPickupModel))
        AddAssetRequirement(pAssetCounts, fallbackPickupModel, 1);
}

// Swaps each model path for its mirrored counterpart where there is one. A path that cannot be
// mirrored stays as it is, and list positions do not change, so an index means the same candidate
// before and after.
void PlaceholderPickupData::PlaceholderMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    // Shared by all the calls below and read only after a call has reported success.
    System::String* mirrored = nullptr;
    for (int32_t i = 0; validPickupModels != nullptr && i < validPickupModels->get_Count(); ++i)
        if (TrackSystemHelper::TryMirrorAssetPath(validPickupModels->get_Item(i), mirrored))
            validPickupModels->set_Item(i, mirrored);
    if (TrackSystemHelper::TryMirrorAssetPath(fallbackPickupModel, mirrored))
        fallbackPickupModel = mirrored;
}

void PlaceholderPickupTrackView::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

void PlaceholderPickupTrackView::PlaceholderOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                               TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                                               float pTrackLayerDistanceOffset, float,
                                                               float pTrackLayerScale)
{
    parentTrack = pTrack;
    trackLayerCache = pLayerCache;
    globalAssetPool = pGlobalAssetPool;
    data = ScriptRuntime::Cast<PlaceholderPickupData>(reinterpret_cast<System::Object*>(pData));
    auto* context = reinterpret_cast<System::Object*>(get_gameObject().Get());
    spline = ScriptRuntime::Ref<TrackBase>(pTrack)->GetCachedSpline(data->get_splineName());
    // Without a spline the view stays unbound: no callback is added, and update passes return at
    // once because spline is null. The two messages tell an unset name from a name the track does
    // not know.
    if (spline == nullptr)
    {
        if (System::String::IsNullOrEmpty(data->get_splineName()))
            GameLogError(TrackText(get_name()) + " does not have a spline specified", context);
        else
            GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(data->get_splineName()) +
                             "' on track:" + TrackText(pTrack->get_name()),
                         context);
        return;
    }
    trackLayerScale = pTrackLayerScale;
    // Scale first, then offset: a record at 15 with scale 2 and offset 10 lies at 40 along the
    // spline.
    trackSplineDist = data->get_layerSplineDist() * pTrackLayerScale + pTrackLayerDistanceOffset;
    // Places the view's own transform, which is why the model can later sit at the local origin.
    trackSplineTf = TrackObjectTrackView::PlaceOnSpline(get_transform().Get(), spline, data, trackSplineDist);
    // A reused view still carries the answer of its last binding; resetting both values makes it
    // choose again.
    chosenPickupIdx = -1;
    state = PlaceholderViewState::Unselected;
    // This is reported but does not stop the binding; the collision prefab is simply not used by
    // this view.
    if (!System::String::IsNullOrEmpty(data->get_collisionPrefabPath()))
        GameLogError("Did not expect to have separate collision objects. It is not supported", context);
    // Created once and kept, because PlaceholderOnRemovalFromTrackV2 must pass the same object
    // that was added.
    if (pickupCallback == nullptr)
        pickupCallback =
            PickupStateChanged::FromMember<&PlaceholderPickupTrackView::OnPickupStateChanged, PickupStateChanged>(this);
    data->AddPickupDelegateForBehaviours(pickupCallback);
    // Sets the starting state directly; later changes arrive through OnPickupStateChanged.
    get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

// Settles state and chosenPickupIdx once the hero is close enough. If it returns early, state
// remains Unselected and the next update pass tries again.
void PlaceholderPickupTrackView::Choose(float pDistViewToGrum, float pAssetRangeAhead)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    // With no pickups object the range is 0, so the choice waits until the distance is above 0.
    const float range = pickups != nullptr ? pickups->PlaceholderSelectionRange() : 0.0f;
    // The distance is negative while the hero is still short of the view. With a selection range
    // of 40, -30 passes the lower test, while -40 does not because the comparison is strict.
    if (!(pDistViewToGrum > -range && pDistViewToGrum < pAssetRangeAhead))
        return;
    PlaceholderPickupMgr* chooser = PlaceholderPickupMgr::get_Instance();
    // The choice cannot be made without the manager, so its absence is raised as an error rather
    // than treated as no pickup.
    if (chooser == nullptr)
        ScriptRuntime::RaiseInvalidOperationException("FATAL ERROR: Placeholder pickup mgr doesn't exist");
    IRunnerView* hero = GetRunnerView();
    const float heroDistance = hero != nullptr ? hero->Distance() : 0.0f;
    // Subtracting turns the relative distance into the view's place on the hero's scale: a hero at
    // 500 with a distance of -30 gives 530.
    chosenPickupIdx = chooser->SelectAndPlaceInTrack(heroDistance - pDistViewToGrum, data->validPickupModels, false);
    // An index from 0 up names an entry of validPickupModels, and the manager's special value
    // selects the fallback. Anything else becomes None, which is also final: the view shows
    // nothing for this binding and does not ask again.
    state = chosenPickupIdx >= 0                                        ? PlaceholderViewState::PickupChosen
            : chosenPickupIdx == PlaceholderPickupMgr::kUseFallbackPickup ? PlaceholderViewState::FallbackChosen
                                                                          : PlaceholderViewState::None;
}

// Runs in two stages, first the choice and then the model, and both can happen in the same pass.
void PlaceholderPickupTrackView::PlaceholderUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                                  float pAssetRangeBehind)
{
    if (data == nullptr || spline == nullptr)
        return;
    if (state == PlaceholderViewState::Unselected)
    {
        Choose(pDistViewToGrum, pAssetRangeAhead);
        // Still undecided, so there is no path to load yet.
        if (state == PlaceholderViewState::Unselected)
            return;
    }
    const bool inRange = TrackLayer::IsInRange(data, trackLayerScale, pDistViewToGrum, pAssetRangeAhead,
                                               pAssetRangeBehind, RangeType::Partial);
    // In range with a model, or out of range without one, needs no work. Past this line exactly
    // one of the two has to change.
    if (inRange == (modelToken != nullptr))
        return;
    if (!inRange)
    {
        ReturnModel();
        return;
    }
    // chosenPickupIdx is used as an index only in state PickupChosen, where Choose has made sure
    // it is not negative.
    System::String* path = state == PlaceholderViewState::PickupChosen ? data->validPickupModels->get_Item(chosenPickupIdx)
                           : state == PlaceholderViewState::FallbackChosen ? data->fallbackPickupModel
                                                                           : nullptr;
    // Reached with a null path in state None, or when the chosen path is empty; the view then
    // stays without a model.
    if (System::String::IsNullOrEmpty(path))
        return;
    // The pool writes the token straight into the member. If it stays null, the test above finds a
    // mismatch again on the next pass and the request is repeated.
    ScriptRuntime::Ref<IThemedAssetPool>(globalAssetPool)->Take(path, modelToken);
    if (modelToken == nullptr)
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(modelToken->assetTransform);
    asset->SetParent(get_transform().Get(), false);
    // The view already stands on the spline, so the model gets a neutral local transform. Setting
    // all three parts also removes what a pooled model may keep from earlier use.
    asset->set_localPosition(Vector3());
    asset->set_localRotation(Quaternion::get_identity());
    asset->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    // Shown only after it has been parented and reset, so it does not appear in its old place.
    modelToken->assetGameObject->SetActive(true);
}

// Uses the same record and scale as the update pass, but the caller picks the range type where the
// update is fixed to Partial.
bool PlaceholderPickupTrackView::PlaceholderHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                                             RangeType pRangeType)
{
    return TrackLayer::IsInRange(data, trackLayerScale, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

void PlaceholderPickupTrackView::PlaceholderOnRemovalFromTrackV2()
{
    // The callback goes first, so a pickup change can no longer switch this object on or off once
    // it has left the track.
    if (data != nullptr && pickupCallback != nullptr)
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    if (modelToken != nullptr)
        ReturnModel();
    chosenPickupIdx = -1;
    // A null spline is what makes update passes return early until the view is bound again.
    spline = nullptr;
    trackLayerCache = nullptr;
    globalAssetPool = nullptr;
}

// May be called with nothing held. Clearing the token afterwards prevents a second return and lets
// the update pass see that the model is gone.
void PlaceholderPickupTrackView::ReturnModel()
{
    if (modelToken == nullptr)
        return;
    modelToken->Return();
    modelToken = nullptr;
}

// Which pickup changed does not matter, as the behaviours are evaluated again from the record. The
// chosen pickup and its token are not touched.
void PlaceholderPickupTrackView::OnPickupStateChanged(ePickups, bool)
{
    if (data != nullptr)
        get_gameObject()->SetActive(data->EvaluateBehaviours(parentTrack) == eTrackObjectBehaviour::Show);
}

}

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupData, Game::TrackObjectData, "", "PlaceholderPickupData",
                    Game::GetScriptImage)
{
    using Self = Game::PlaceholderPickupData;
    // These fields carry no kFieldNotSerialized flag, unlike those of the view: they are the
    // authored content of the record.
    SCRIPT_FIELD(validPickupModels);
    SCRIPT_FIELD(fallbackPickupModel);
    SCRIPT_FIELD(pickupSelectionRange);
    // The strings name the base class members being replaced. The C++ methods have a Placeholder
    // prefix, so the link exists only through these names.
    builder.Override<&Self::PlaceholderVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Override<&Self::PlaceholderDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::PlaceholderAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::PlaceholderMirrorAboutSpline>("MirrorAboutSpline");
}

// Registered as EState under the view's class name, which differs from the C++ name of the enum.
SCRIPT_DEFINE_ENUM_TABLE(Game, PlaceholderViewState, "PlaceholderPickupTrackView", "EState", Game::GetScriptImage,
                         GRUM_ENUM_PlaceholderViewState)

SCRIPT_DEFINE_CLASS(Game::PlaceholderPickupTrackView, OrrinEngine::ScriptBehaviour, "", "PlaceholderPickupTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::PlaceholderPickupTrackView;
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    // The view's fields are live binding state, set by Awake, by binding or by the update passes,
    // so none is serialized.
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineDist, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineDistMax, kFieldNotSerialized);
    SCRIPT_FIELD(trackSplineTf, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerCache, kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(modelToken, kFieldNotSerialized);
    SCRIPT_FIELD(spline, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(chosenPickupIdx, kFieldNotSerialized);
    SCRIPT_FIELD(parentTrack, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(state, kFieldNotSerialized);
    SCRIPT_FIELD(pickupCallback, kFieldPrivate | kFieldNotSerialized);
    // Registered under the names without the prefix, matching the names PickupPathTrackView
    // registers for the same interface.
    builder.Virtual<&Self::PlaceholderOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Virtual<&Self::PlaceholderOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Virtual<&Self::PlaceholderUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Virtual<&Self::PlaceholderHasAssetsInRange>("HasAssetsInRange");
    builder.Virtual<&Self::Awake>("Awake");
    builder.Virtual<&Self::OnPickupStateChanged>("OnPickupStateChanged");
    builder.Virtual<&Self::ReturnModel>("ReturnModel");
}
