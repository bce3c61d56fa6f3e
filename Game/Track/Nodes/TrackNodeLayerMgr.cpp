/*
 * Keeps one layer's objects in step with the hero on one track node, taking views from pools as
 * records come into range and returning them as they leave. SetLayer resolves placement and
 * configuration and caches the records; UpdateViewAssetsInRange then walks the slots, while
 * DestroyViewsInRange and DestroyGroup mark slots that must stay empty until ResetViewStates. A
 * slot number is the record index plus the repetition times the record count, and views,
 * viewTokens and viewStates share it. ClearLayer has to run before the next SetLayer, which zeroes
 * the count needed to find the old views.
 */
#include "Game/Track/Nodes/TrackNodeLayerMgr.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ObjectPoolGroup.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <cfloat>
#include <string>

namespace Game
{

namespace
{
constexpr int32_t kLayerMgrDestroyed = int32_t(ViewState::Destroyed);
}

// The slot arrays are allocated once at kMaxViews entries and SetLayer does not resize them, so
// repetitions times records must not exceed 1024 for a layer.
TrackNodeLayerMgr::TrackNodeLayerMgr()
    : viewTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxViews)),
      views(ScriptRuntime::ArrayOf<ITrackObjectTrackView*>::New(kMaxViews)),
      viewStates(ScriptRuntime::ArrayOf<int32_t>::New(kMaxViews))
{
}

// ApplyView parents new views to _transform and logs against _gameObject, so this has to run
// before the first view is placed.
void TrackNodeLayerMgr::Awake()
{
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

// Resolves the placement first, then the configuration, and only then fills the record caches.
// parentNode must already be set, because the placement is looked up by that node's prefab path.
void TrackNodeLayerMgr::SetLayer(TrackLayerMeta* pLayerMeta, Context* pThemeContext, int32_t pConfigIdx)
{
    ScriptRuntime::Ref<TrackLayerMeta> meta(pLayerMeta);
    auto* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    layerMeta = pLayerMeta;
    layerConfigIdx = pConfigIdx;
    themeContext = pThemeContext;
    // Resetting these before the lookups means both early returns leave an empty slot: with
    // records null, UpdateViewAssetsInRange and DestroyViewsInRange return at once.
    records = nullptr;
    _maxLayerViews = 0;
    const int32_t configCount = ScriptRuntime::Ref<TrackLayer>(meta->layerPrefab)->get_configurationCount();
    // With three configurations, 0 to 2 pass and 3 is logged, while -1 passes in silence. Logging
    // does not end the method; the null test on the result of GetConfigCache does.
    if (pConfigIdx != -1 && pConfigIdx >= configCount)
        GameLogError("Provided Layer Config:" + std::to_string(pConfigIdx) +
                         " is out of range of Layer's configuration count:" + std::to_string(configCount) +
                         " Layer:" + TrackText(meta->layerPath),
                     self);
    SkippedReason reason = SkippedReason::Unknown;
    System::String* trackPath = ScriptRuntime::Ref<TrackNode>(parentNode)->get_trackPrefabPath();
    if (!meta->TryGetTrackLayerCache(trackPath, layerTrackCache, reason))
    {
        const std::string why =
            reason == SkippedReason::Unknown
                ? std::string(" Unknown. Layer & Track combination hasn't been specified in LayerMatrix, OR Track/Layer "
                              "combination has been excluded, check log for warnings and errors on startup.")
                : "Reason: " + TrackEnumText(ScriptRuntime::ClassOf<SkippedReason>(), int64_t(reason)) +
                      " Check there are valid Track & Layer combinations in the Track Layer matrix";
        GameLogError("Cannot set layer to track - " + why + " \n TrackPrefab: " + TrackText(trackPath) +
                         " \n Layer: " + TrackText(meta->layerPath) + " \n ThemeContext: " +
                         TrackText(pThemeContext != nullptr ? pThemeContext->ContextText() : nullptr),
                     self);
        layerMeta = nullptr;
        return;
    }
    // Without a configuration (none fits the speed, or the index is out of range) the slot stays empty.
    ConfigCache* config = meta->GetConfigCache(pConfigIdx);
    if (config == nullptr)
    {
        layerMeta = nullptr;
        return;
    }
    records = config->get_orderedTrackObjectData();
    const int32_t n = records->get_Length();
    // Kept between layers, so a node taken from the pool again allocates nothing.
    if (recordPositions == nullptr || recordPositions->get_Length() < n)
    {
        // The three arrays grow together, so the length of recordPositions stands for all of them.
        // They do not shrink: after a layer of 20 records, one of 12 leaves entries 12 to 19
        // stale, so loops have to stop at the length of records.
        recordPositions = ScriptRuntime::ArrayOf<float>::New(n);
        // Minimum and maximum sit side by side, so record 3 has its range at indexes 6 and 7.
        recordRanges = ScriptRuntime::ArrayOf<float>::New(2 * n);
        recordOnFloor = ScriptRuntime::ArrayOf<bool>::New(n);
    }
    // Records do not change during a run, so their overridable range and sky mode are read once here.
    for (int32_t k = 0; k < n; ++k)
    {
        ITrackObjectData* record = (*records)[k];
        (*recordPositions)[k] = record->get_transform()->get_localPosition().z;
        (*recordRanges)[2 * k] = record->get_poolingRangeMin();
        (*recordRanges)[2 * k + 1] = record->get_poolingRangeMax();
        (*recordOnFloor)[k] = record->get_skyMode() == eTrackObjectSkyMode::Floor;
    }
    // Three repetitions of 40 records use slots 0 to 119. This count bounds the loops that return
    // views and wipe marks.
    _maxLayerViews = layerTrackCache->iterations * n;
}

// Order matters: the first two calls loop up to _maxLayerViews, so zeroing it earlier would leave
// views out of their pools and destroyed marks in place for the next layer.
void TrackNodeLayerMgr::ClearLayer()
{
    ReturnAllViewObjects();
    ResetViewStates();
    _maxLayerViews = 0;
    _activeViewCount = 0;
    layerMeta = nullptr;
    themeContext = nullptr;
}

void TrackNodeLayerMgr::ReturnAllViewObjects()
{
    for (int32_t i = 0; i < _maxLayerViews && _activeViewCount != 0; ++i)
        if ((*views)[i] != nullptr)
            RemoveView(i);
}

void TrackNodeLayerMgr::ResetViewStates()
{
    for (int32_t i = 0; i < _maxLayerViews; ++i)
        (*viewStates)[i] = 0;
}

// Empties a slot and hands its instance back, leaving the state flags as they are. The caller has
// to check that the slot holds a view, because the count drops unconditionally and a call on an
// empty slot would end ReturnAllViewObjects too early.
void TrackNodeLayerMgr::RemoveView(int32_t viewId)
{
    // Both references are copied out and the slot is cleared before the callbacks, so code run by
    // them already sees an empty slot. The view is told before its token goes back.
    ITrackObjectTrackView* view = (*views)[viewId];
    AssetToken* token = (*viewTokens)[viewId];
    (*views)[viewId] = nullptr;
    (*viewTokens)[viewId] = nullptr;
    --_activeViewCount;
    if (view != nullptr)
        view->OnRemovalFromTrackV2();
    if (token != nullptr)
        token->Return();
}

// Marks each repetition of the group's records and removes the views that are showing. Members go
// whatever their distance, since the range and filter tests of DestroyViewsInRange are not applied
// to them. A null or empty name, or a group without members, does nothing.
void TrackNodeLayerMgr::DestroyGroup(System::String* pContiguousGroup)
{
    if (System::String::IsNullOrEmpty(pContiguousGroup) || layerMeta == nullptr || records == nullptr)
        return;
    ConfigCache* config = layerMeta->GetConfigCache(layerConfigIdx);
    ScriptRuntime::ArrayOf<int32_t>* members = config != nullptr ? config->GetDataIndexesForGroup(pContiguousGroup) : nullptr;
    if (members == nullptr)
        return;
    const int32_t n = records->get_Length();
    for (int32_t index : *members)
        for (int32_t iteration = 0; iteration < layerTrackCache->iterations; ++iteration)
        {
            // With 10 records, member 4 owns slots 4, 14 and 24 over three repetitions.
            const int32_t slot = index + iteration * n;
            if (((*viewStates)[slot] & kLayerMgrDestroyed) != 0)
                continue;
            (*viewStates)[slot] |= kLayerMgrDestroyed;
            // Logging comes before RemoveView because the log takes its context object from the
            // slot's token, which RemoveView clears.
            if (logDestroyedItems)
                DebugLogDestroytems(System::String::Concat(ScriptRuntime::Literal<"[TrackNodeLayerMgr] Destroyed group item: ">(),
                                                           pContiguousGroup),
                                    slot);
            if ((*views)[slot] != nullptr)
                RemoveView(slot);
        }
}

void TrackNodeLayerMgr::DebugLogDestroytems(System::String* msg, System::Object* source)
{
    GameLog(TrackText(msg), source);
}

void TrackNodeLayerMgr::DebugLogDestroytems(System::String* msg, int32_t viewId)
{
    // The view is a component of its token's instance.
    AssetToken* token = (*views)[viewId] != nullptr ? (*viewTokens)[viewId] : nullptr;
    System::Object* source = token != nullptr ? reinterpret_cast<System::Object*>(token->assetGameObject)
                                              : reinterpret_cast<System::Object*>(GetDataForViewId(viewId)->get_gameObject().Get());
    DebugLogDestroytems(msg, source);
}

// Undoes the slot numbering: with 5 records, slot 13 is repetition 2 of record 3, and 13 % 5 gives
// 3. records must be set and not empty, or there is nothing to divide by.
ITrackObjectData* TrackNodeLayerMgr::GetDataForViewId(int32_t viewId)
{
    return (*records)[viewId % records->get_Length()];
}

bool TrackNodeLayerMgr::IsRecordInRange(int32_t record, int32_t viewId, float scale, float distToHero, float objAhead,
                                        float objBehind, RangeType rangeType)
{
    // The destroyed mark outranks distance, so a destroyed record does not come back when the hero
    // is near it again.
    if (((*viewStates)[viewId] & kLayerMgrDestroyed) != 0)
        return false;
    if (!TrackLayer::IsInRange((*recordRanges)[2 * record], (*recordRanges)[2 * record + 1], scale, distToHero,
                               objAhead, objBehind, rangeType))
        return false;
    if ((*recordOnFloor)[record])
        return true;
    // Sky records exist only while the boost shows its sky coins, and only over the boosted stretch.
    IRunnerBoost* boost = GetRunnerBoost();
    IRunnerView* hero = GetRunnerView();
    if (boost == nullptr || hero == nullptr || !boost->ShowSkyCoins())
        return false;
    // distToHero is the hero's position minus the record's, so subtracting it from the hero's
    // track distance gives the record's own. A hero at 1000 with distToHero -30 puts base at 1030;
    // a range of -2 to 4 at scale 1 then spans 1028 to 1034.
    const float base = hero->DistanceUnscaled() - distToHero;
    const float boostStart = boost->StartDistanceUnscaled();
    return IsSkyRecordInBoost((*records)[record]->get_skyMode() == eTrackObjectSkyMode::SkyPartial,
                              base + scale * (*recordRanges)[2 * record], base + scale * (*recordRanges)[2 * record + 1],
                              boostStart, boostStart + boost->BoostLengthExtended());
}

bool TrackNodeLayerMgr::IsSkyRecordInBoost(bool partial, float objStart, float objEnd, float boostStart,
                                           float boostEnd)
{
    // Against a boost from 100 to 200, a record from 190 to 210 shows if partial but not if
    // complete, while one from 180 to 200 shows either way.
    if (partial)
        return boostStart <= objEnd && objStart <= boostEnd;
    return boostStart <= objStart && objEnd <= boostEnd;
}

// Fills one slot: the factory picks a view type for the record, that type selects a pool, and the
// token taken from it supplies the instance and its view. False means no pool was found and the
// slot is unchanged, so a later update tries again while the record is in range. The slot must be
// empty on entry, or its old token would be overwritten without being returned.
bool TrackNodeLayerMgr::ApplyView(int32_t viewId, ITrackObjectData* data, IThemedAssetPool* pools, float offset,
                                  float scale)
{
    ScriptRuntime::Ref<TrackNode> node(parentNode);
    System::Type* viewType = TrackObjectTrackViewFactory::get_Instance()->ViewTypeForData(data);
    AssetPool* pool = nullptr;
    ObjectPoolGroup* objects = ScriptRuntime::Ref<TrackBuilder>(node->parentBuilder)->layerObjectPools;
    if (viewType == nullptr || objects == nullptr || !objects->TryGetAssetPool(viewType, pool))
    {
        GameLogError("Object Pool does not exist for type:" +
                         (viewType != nullptr ? TrackText(viewType->get_Name()) : std::string("null")) +
                         " from object:" + TrackText(data->get_name()) +
                         " from Layer:" + TrackText(layerMeta->layerPath),
                     reinterpret_cast<System::Object*>(_gameObject));
        return false;
    }
    AssetToken* token = pool->Take();
    (*viewTokens)[viewId] = token;
    token->assetTransform->SetParent(_transform, true);
    // Lane walkers, trains and triggers are views of their own, not TrackObjectTrackViews: they are reached
    // through the interface.
    auto* view = reinterpret_cast<ITrackObjectTrackView*>(
        ScriptRuntime::NullCheck(token->GetAsset<OrrinEngine::ScriptBehaviour>()));
    (*views)[viewId] = view;
    token->assetGameObject->SetActive(true);
    view->OnAppliedToTrackV2(node->trackInstance, pools, layerTrackCache, data, offset, FLT_MAX, scale);
    // Raised only after the view is in its slot, to match the decrement in RemoveView.
    ++_activeViewCount;
    return true;
}

void TrackNodeLayerMgr::UpdateViewAssetsInRange(IThemedAssetPool* pGlobalAssetPools, float pGrumDistAlongTrack,
                                                float pObjectRangeAhead, float pObjectRangeBehind,
                                                float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType)
{
    if (records == nullptr)
        return;
    // Assets are not requested beyond the object range: an object range of 100 with an asset range
    // of 150 gives 100.
    const float assetAhead = pObjectRangeAhead < pAssetRangeAhead ? pObjectRangeAhead : pAssetRangeAhead;
    const float assetBehind = pObjectRangeBehind < pAssetRangeBehind ? pObjectRangeBehind : pAssetRangeBehind;
    TrackLayer* layer = layerMeta->layerPrefab;
    const bool dynamic = ScriptRuntime::Ref<TrackNode>(parentNode)->isDynamicTrack;
    const float repeat = layer->get_isRefTrackDynamic() ? float(layer->get_dynamicLength()) : 1.0f;
    const float scale = layerTrackCache->scale;
    const int32_t n = records->get_Length();
    for (int32_t iteration = 0; iteration < layerTrackCache->iterations; ++iteration)
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t viewId = iteration * n + k;
            ITrackObjectData* data = (*records)[k];
            // With scale 2, a repetition length of 50 and a record 10 along the spline, repetition
            // 1 lands at 2 * (50 + 10) = 120, and ApplyView gets that repetition's start, 100, as
            // its offset. On a fixed-shape piece the cached local z is used as it is.
            const float position = dynamic ? scale * (repeat * float(iteration) + data->get_layerSplineDist())
                                           : (*recordPositions)[k];
            const float distToHero = pGrumDistAlongTrack - position;
            const bool inRange =
                IsRecordInRange(k, viewId, scale, distToHero, pObjectRangeAhead, pObjectRangeBehind, pRangeType);
            if (inRange && (*views)[viewId] == nullptr)
            {
                if (!ApplyView(viewId, data, pGlobalAssetPools, repeat * float(iteration) * scale, scale))
                    continue;
            }
            else if (!inRange && (*views)[viewId] != nullptr)
                RemoveView(viewId);
            // Read only now, since the step above may have set or cleared it. A view placed in
            // this pass is updated in the same pass, and a slot just emptied is skipped.
            AssetToken* token = (*viewTokens)[viewId];
            if (token == nullptr || !token->assetGameObject->get_activeSelf())
                continue;
            // Most views are TrackObjectTrackViews: their per-frame call goes to them directly rather than
            // looking the interface method up by name.
            ITrackObjectTrackView* view = (*views)[viewId];
            if (auto* direct = ScriptRuntime::As<TrackObjectTrackView>(reinterpret_cast<System::Object*>(view)))
                direct->UpdateAssetsInRangeV2(distToHero, assetAhead, assetBehind);
            else
                view->UpdateAssetsInRangeV2(distToHero, assetAhead, assetBehind);
        }
}

// Marks the records hit so that UpdateViewAssetsInRange will not place them again, and removes
// their views. pDestroyType only narrows which records qualify; SkateboardCollision adds no filter
// of its own.
void TrackNodeLayerMgr::DestroyViewsInRange(float pGrumDistAlongTrack, float pDestroyRangeAhead,
                                            float pDestroyRangeBehind, RangeType pRangeType, DestroyType pDestroyType)
{
    if (records == nullptr)
        return;
    TrackLayer* layer = layerMeta->layerPrefab;
    const bool dynamic = ScriptRuntime::Ref<TrackNode>(parentNode)->isDynamicTrack;
    const float scale = layerTrackCache->scale;
    const int32_t n = records->get_Length();
    for (int32_t iteration = 0; iteration < layerTrackCache->iterations; ++iteration)
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t viewId = iteration * n + k;
            ITrackObjectData* data = (*records)[k];
            if (data->get_indestructable() || ((*viewStates)[viewId] & kLayerMgrDestroyed) != 0 ||
                data->get_skyMode() != eTrackObjectSkyMode::Floor)
                continue;
            if (pDestroyType == DestroyType::UnderBoost && data->get_visibleDuringBoost())
                continue;
            if (pDestroyType == DestroyType::BoostLandingPoint && !data->get_destroyOnBoostEnd())
                continue;
            const float position = dynamic ? scale * (data->get_layerSplineDist() + float(layer->get_dynamicLength()) * float(iteration))
                                           : (*recordPositions)[k];
            const float distToHero = pGrumDistAlongTrack - position;
            // A live view judges the hit by its own assets and both range limits, while a slot
            // without one falls back to the record's pooling range.
            ITrackObjectTrackView* view = (*views)[viewId];
            // Without a view everything behind the hero counts, however far.
            const bool hit = view == nullptr ? TrackLayer::IsInRange(data, scale, distToHero, pDestroyRangeAhead, FLT_MAX,
                                                                     pRangeType)
                                             : view->HasAssetsInRange(distToHero, pDestroyRangeAhead,
                                                                      pDestroyRangeBehind, pRangeType);
            if (!hit)
                continue;
            (*viewStates)[viewId] |= kLayerMgrDestroyed;
            if (logDestroyedItems)
                DebugLogDestroytems(System::String::Concat(ScriptRuntime::Literal<"[TrackNodeLayerMgr] Destroyed item: ">(),
                                                           data->get_name()),
                                    viewId);
            if (view != nullptr)
                RemoveView(viewId);
            // This slot is marked and emptied by now, so DestroyGroup skips it when the record is
            // a member of its own group. Members further on in this walk are then caught by the
            // destroyed test.
            DestroyGroup(data->get_contiguousGroup());
        }
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, DestroyType, "", "DestroyType", Game::GetScriptImage, GRUM_ENUM_DestroyType)
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, ViewState, "", "TrackNodeLayerMgr/ViewState", Game::GetScriptImage,
                               GRUM_ENUM_ViewState)

SCRIPT_DEFINE_CLASS(Game::TrackNodeLayerMgr, OrrinEngine::ScriptBehaviour, "", "TrackNodeLayerMgr", Game::GetScriptImage)
{
    using Self = Game::TrackNodeLayerMgr;
    using namespace ScriptRuntime;
    builder.Constant("kMaxViews", Self::kMaxViews);
    builder.Constant("kMaxData", Self::kMaxData);
    SCRIPT_FIELD(parentNode, kFieldNotSerialized);
    SCRIPT_FIELD(layerMeta, kFieldNotSerialized);
    SCRIPT_FIELD(layerTrackCache, kFieldNotSerialized);
    SCRIPT_FIELD(layerConfigIdx, kFieldNotSerialized);
    SCRIPT_FIELD(themeContext, kFieldNotSerialized);
    SCRIPT_FIELD(viewTokens, kFieldNotSerialized);
    SCRIPT_FIELD(views, kFieldNotSerialized);
    SCRIPT_FIELD(viewStates, kFieldNotSerialized);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_maxLayerViews, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activeViewCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(records, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(recordPositions, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(recordRanges, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(recordOnFloor, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(SetLayer);
    SCRIPT_METHOD(ClearLayer);
    SCRIPT_METHOD(ReturnAllViewObjects);
    SCRIPT_METHOD(ResetViewStates);
    SCRIPT_METHOD(RemoveView);
    SCRIPT_METHOD(DestroyGroup);
    SCRIPT_METHOD(GetDataForViewId);
    SCRIPT_METHOD(UpdateViewAssetsInRange);
    SCRIPT_METHOD(DestroyViewsInRange);
    // Two overloads share one name, so &Self::DebugLogDestroytems alone would be ambiguous; each
    // cast picks one by its parameter types.
    builder.Method<static_cast<void (Self::*)(System::String*, System::Object*)>(&Self::DebugLogDestroytems)>(
        "DebugLogDestroytems");
    builder.Method<static_cast<void (Self::*)(System::String*, int32_t)>(&Self::DebugLogDestroytems)>(
        "DebugLogDestroytems");
    SCRIPT_METHOD(get_maxLayerViews);
    SCRIPT_METHOD(get_activeViewCount);
}
