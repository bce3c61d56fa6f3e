/*
 * Builds and serves the per-layer working data: how a layer covers each track it fits, its records
 * per configuration, and a shuffled order in which enabled configurations are handed out.
 * Initialise has to run first, as it creates the maps that AddTrack and AddRejectedTrack fill. The
 * Construct methods pass the collected track caches to the layer prefab, so they reflect the
 * tracks added up to that call. Both DequeueConfigIdx overloads and ShuffleConfigOrder share
 * configOrder and configOrderPos, and the indices handed out are the ones GetConfigCache takes.
 */
#include "Game/Track/Builder/TrackLayerMeta.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/DynamicTrackSpline.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

#include <string>

namespace Game
{

TrackLayerCache::TrackLayerCache(System::String* pLayerPath, TrackLayer* pLayerPrefab, System::String* pTrackPath,
                                 TrackBase* pTrackPrefab, TrackBase* pTrackInstance)
    : sourceLayerPath(pLayerPath), sourceLayer(pLayerPrefab), trackPrefabPath(pTrackPath), trackPrefab(pTrackPrefab),
      trackInstance(pTrackInstance)
{
    // The instance, not the prefab, is measured; the prefab is only stored.
    ScriptRuntime::Ref<TrackBase> track(pTrackInstance);
    auto* dynamic = ScriptRuntime::As<DynamicTrack>(reinterpret_cast<System::Object*>(track.Get()));
    if (dynamic == nullptr)
    {
        // Returning here leaves iterations and scale at their defaults of 1, so the layer is
        // placed once and unscaled.
        trackLength = track->get_localBounds().get_size().z;
        return;
    }
    // A bent piece is filled with copies of the layer along its path.
    trackLength = ScriptRuntime::Ref<DynamicTrackSpline>(dynamic->dynamicPath)->get_Length();
    ScriptRuntime::Ref<TrackLayer> layer(pLayerPrefab);
    // Fills in scale and iterations from the path length, the length of one layer copy and the
    // layer's fill mode.
    DeformToSpline::CalculateScaleAndIterations(layer->dynamicFillMode, trackLength, float(layer->get_dynamicLength()),
                                                scale, iterations);
}

void ConfigCache::Set(int32_t pConfigIdx, TrackLayer* pPrefab, DecorationLevel pDecorationLevel)
{
    _configIdx = pConfigIdx;
    // _configIdx must be set before this call, since get_configFlag shifts 1 by it: index 3 asks
    // for the records of flag 8. The order of the returned array is what the group indices below
    // refer to.
    _orderedTrackObjectData =
        ScriptRuntime::Ref<TrackLayer>(pPrefab)->FindOrderedTrackData(get_configFlag(), pDecorationLevel);
    _contiguousGroupIdxs = ScriptRuntime::New<GroupMap>();
    const int32_t count = _orderedTrackObjectData->get_Length();
    // Each group is gathered when its first record is met; later members find the key present and
    // are skipped. Records with groups a, b, a, none, b give a: [0, 2] and b: [1, 4].
    for (int32_t i = 0; i < count; ++i)
    {
        System::String* group = (*_orderedTrackObjectData)[i]->get_contiguousGroup();
        if (System::String::IsNullOrEmpty(group) || _contiguousGroupIdxs->ContainsKey(group))
            continue;
        int32_t members = 0;
        // Counting can start at i, because an earlier member would already have put the group in
        // the map. The count sizes the array exactly before the second pass fills it.
        for (int32_t j = i; j < count; ++j)
            members += System::String::Equals((*_orderedTrackObjectData)[j]->get_contiguousGroup(), group) ? 1 : 0;
        auto* indexes = ScriptRuntime::ArrayOf<int32_t>::New(members);
        int32_t at = 0;
        for (int32_t j = i; j < count; ++j)
            if (System::String::Equals((*_orderedTrackObjectData)[j]->get_contiguousGroup(), group))
                (*indexes)[at++] = j;
        _contiguousGroupIdxs->Add(group, indexes);
    }
}

// Null also comes back before Set has run and for a null name. The array is the stored one, not a
// copy, so a caller that writes to it changes the cache.
ScriptRuntime::ArrayOf<int32_t>* ConfigCache::GetDataIndexesForGroup(System::String* pGroup)
{
    ScriptRuntime::ArrayOf<int32_t>* indexes = nullptr;
    if (pGroup != nullptr && _contiguousGroupIdxs != nullptr)
        _contiguousGroupIdxs->TryGetValue(pGroup, indexes);
    return indexes;
}

void TrackLayerMeta::Initialise(System::String* pLayerPath, TrackLayer* pLayerPrefab, DecorationLevel pDecorationLevel,
                                System::Random* pRand)
{
    ScriptRuntime::Ref<TrackLayer> prefab(pLayerPrefab);
    decorationLevel = pDecorationLevel;
    trackLayerCaches = ScriptRuntime::New<CacheMap>();
    rejectedTrackReasons = ScriptRuntime::New<ReasonMap>();
    layerPath = pLayerPath;
    layerPrefab = pLayerPrefab;
    const int32_t count = prefab->get_configurationCount();
    // Holds every configuration, ignored ones included, so that a configuration's index is also
    // its position here. configOrder below holds only the enabled ones.
    configCaches = ScriptRuntime::ArrayOf<ConfigCache*>::New(count);
    int32_t enabled = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        auto* cache = ScriptRuntime::New<ConfigCache>();
        cache->Set(i, pLayerPrefab, pDecorationLevel);
        (*configCaches)[i] = cache;
        enabled += prefab->GetConfiguration(i)->ignore ? 0 : 1;
    }
    random = pRand;
    configOrder = ScriptRuntime::ArrayOf<int32_t>::New(enabled);
    int32_t at = 0;
    // With four configurations of which number 1 is ignored, the order before shuffling is [0, 2,
    // 3]: the values are configuration indices, not positions among the enabled ones.
    for (int32_t i = 0; i < count; ++i)
        if (!prefab->GetConfiguration(i)->ignore)
            (*configOrder)[at++] = i;
    // The position must be valid before the shuffle, which reads the entry it points at. The
    // shuffle may move it on by one, so the first entry handed out need not be at position 0.
    configOrderPos = 0;
    ShuffleConfigOrder();
}

void TrackLayerMeta::AddTrack(System::String* pTrackPath, TrackBase* pTrackPrefab, TrackBase* pTrackInstance)
{
    auto* cache = ScriptRuntime::New<TrackLayerCache>(layerPath, layerPrefab, pTrackPath, pTrackPrefab, pTrackInstance);
    // Add raises on a repeated path, and then maxLayerRepetition stays as it was.
    ScriptRuntime::Ref<CacheMap>(trackLayerCaches)->Add(pTrackPath, cache);
    // Keeps the largest repetition over the added tracks: iterations of 1, 4 and 2 leave 4.
    if (cache->iterations > maxLayerRepetition)
        maxLayerRepetition = cache->iterations;
}

void TrackLayerMeta::AddRejectedTrack(System::String* pTrackPath, SkippedReason pReasons)
{
    ScriptRuntime::Ref<ReasonMap> reasons(rejectedTrackReasons);
    int32_t known = 0;
    reasons->TryGetValue(pTrackPath, known);
    // known stays 0 for a path not seen before. Rejecting one path with 2 and later with 8 stores
    // 10, so neither reason is lost.
    reasons->set_Item(pTrackPath, known | int32_t(pReasons));
}

bool TrackLayerMeta::HasCacheForTrack(System::String* pTrackPath)
{
    return ScriptRuntime::Ref<CacheMap>(trackLayerCaches)->ContainsKey(pTrackPath);
}

bool TrackLayerMeta::HasTracks(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude)
{
    bool found = false;
    // Each cached track is tested on its own, so one track meeting the requirement and another
    // avoiding the exclusion do not add up to a match. Once found is true, later tracks cannot
    // clear it. A layer without caches yields false.
    ScriptRuntime::Ref<CacheMap>(trackLayerCaches)->ForEach([&](System::String*, TrackLayerCache* cache) {
        const TrackCategory categories = ScriptRuntime::Ref<TrackBase>(cache->trackPrefab)->categories;
        const bool required = int32_t(pTrackCatsRequire) == 0 || SharesAnyFlag(categories, pTrackCatsRequire);
        const bool excluded = int32_t(pTrackCatsExclude) != 0 && SharesAnyFlag(categories, pTrackCatsExclude);
        found = found || (required && !excluded);
    });
    return found;
}

bool TrackLayerMeta::TryGetTrackLayerCache(System::String* pTrackPath, TrackLayerCache*& pLayerCache,
                                           SkippedReason& pPossibleFailiureReason)
{
    if (ScriptRuntime::Ref<CacheMap>(trackLayerCaches)->TryGetValue(pTrackPath, pLayerCache))
    {
        pPossibleFailiureReason = SkippedReason(0);
        return true;
    }
    int32_t reasons = 0;
    // A stored value of 0 is treated like no record, so a failed lookup never reports 0, the value
    // that stands for success.
    if (!ScriptRuntime::Ref<ReasonMap>(rejectedTrackReasons)->TryGetValue(pTrackPath, reasons) || reasons == 0)
        reasons = int32_t(SkippedReason::Unknown);
    pPossibleFailiureReason = SkippedReason(reasons);
    return false;
}

ConfigCache* TrackLayerMeta::GetConfigCache(int32_t pLayerConfigIdx)
{
    if (configCaches == nullptr || pLayerConfigIdx < 0 || pLayerConfigIdx >= configCaches->get_Length())
        return nullptr;
    return (*configCaches)[pLayerConfigIdx];
}

void TrackLayerMeta::ConstructAssetCounts(DecorationLevel pLevel, float pMaxViewableDistance)
{
    // The caches supply the tracks to count over, so tracks must be added first. The result
    // replaces the previous map.
    assetCounts = ScriptRuntime::Ref<TrackLayer>(layerPrefab)->ConstructAssetCounts(pLevel, trackLayerCaches,
                                                                                     pMaxViewableDistance);
}

void TrackLayerMeta::ConstructObjectCounts(DecorationLevel level, float pMaxObjectDistance)
{
    objectCounts =
        ScriptRuntime::Ref<TrackLayer>(layerPrefab)->ConstructObjectCounts(level, trackLayerCaches, pMaxObjectDistance);
}

// Empties the maps but keeps them, so anything holding one of them sees it emptied too. Counts
// that were never constructed stay null.
void TrackLayerMeta::ResetCounts()
{
    if (assetCounts != nullptr)
        assetCounts->Clear();
    if (objectCounts != nullptr)
        objectCounts->Clear();
}

void TrackLayerMeta::ShuffleConfigOrder()
{
    // With fewer than two entries there is no other order, and an empty array has no entry to read
    // at configOrderPos.
    if (configOrder == nullptr || configOrder->get_Length() < 2)
        return;
    // Compared by value after the shuffle. If [0, 2, 3] at position 0 becomes [0, 3, 2], the
    // position moves to 1 and the parameterless dequeue gives 3 next; the skipped 0 comes round
    // again at the end of the cycle.
    const int32_t remembered = (*configOrder)[configOrderPos];
    Random_Shuffle::Shuffle(random, configOrder);
    // The entry in hand is not handed out twice in a row.
    if ((*configOrder)[configOrderPos] == remembered)
        DequeueConfigIdx();
}

int32_t TrackLayerMeta::DequeueConfigIdx()
{
    if (configOrder == nullptr || configOrder->get_Length() == 0)
        return -1;
    const int32_t index = (*configOrder)[configOrderPos];
    // Wraps without reshuffling, so the same order repeats until ShuffleConfigOrder is called:
    // with three entries, position 2 is followed by 0.
    configOrderPos = (configOrderPos + 1) % configOrder->get_Length();
    return index;
}

int32_t TrackLayerMeta::DequeueConfigIdx(float pSpeed)
{
    // Gives the log calls below the layer's game object as context, or null when there is no
    // prefab.
    System::Object* context = layerPrefab == nullptr
                                  ? nullptr
                                  : reinterpret_cast<System::Object*>(layerPrefab->get_gameObject().Get());
    const int32_t length = configOrder == nullptr ? 0 : configOrder->get_Length();
    if (length == 0)
    {
        GameLogError("[TrackBuilder] Expected layers to contain at least one configuration. Layer: " +
                         TrackText(layerPath),
                     context);
        return -1;
    }
    ScriptRuntime::Ref<TrackLayer> prefab(layerPrefab);
    // Tests each entry at most once, the current one last: from position 0 of three the order is
    // 1, 2, 0. On success the position stays on the entry returned, unlike in the other overload,
    // which leaves it on the next. If none fits, a full circle has brought it back to where it
    // began.
    for (int32_t tries = 0; tries < length; ++tries)
    {
        configOrderPos = (configOrderPos + 1) % length;
        const int32_t index = (*configOrder)[configOrderPos];
        if (prefab->GetConfiguration(index)->IsSpeedInRange(pSpeed))
            return index;
    }
    GameLogError("[TrackBuilder] Expected layers to contain a configuration for all speeds. Speed:" +
                     TrackText(ScriptRuntime::NumberToString(pSpeed)) + " Layer: " + TrackText(layerPath),
                 context);
    return -1;
}

}

// Built from the same entry list as the enum in the header, so names and values stay in step.
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, SkippedReason, "", "SkippedReason", Game::GetScriptImage, GRUM_ENUM_SkippedReason)

SCRIPT_DEFINE_CLASS(Game::TrackLayerCache, System::Object, "", "TrackLayerCache", Game::GetScriptImage)
{
    SCRIPT_FIELD(sourceLayerPath);
    SCRIPT_FIELD(sourceLayer);
    SCRIPT_FIELD(trackPrefabPath);
    SCRIPT_FIELD(trackPrefab);
    SCRIPT_FIELD(trackInstance);
    SCRIPT_FIELD(trackLength);
    SCRIPT_FIELD(iterations);
    SCRIPT_FIELD(scale);
}

// Registered under a nested name, although the C++ class stands beside TrackLayerMeta.
SCRIPT_DEFINE_CLASS(Game::ConfigCache, System::Object, "", "TrackLayerMeta/ConfigCache", Game::GetScriptImage)
{
    SCRIPT_FIELD(_configIdx, ScriptRuntime::kFieldFamily | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_orderedTrackObjectData, ScriptRuntime::kFieldFamily | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_contiguousGroupIdxs, ScriptRuntime::kFieldFamily | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(get_configIdx);
    SCRIPT_METHOD(get_configFlag);
    SCRIPT_METHOD(get_orderedTrackObjectData);
    SCRIPT_METHOD(get_contiguousGroupIdxs);
    SCRIPT_METHOD(Set);
    SCRIPT_METHOD(GetDataIndexesForGroup);
}

SCRIPT_DEFINE_CLASS(Game::TrackLayerMeta, System::Object, "", "TrackLayerMeta", Game::GetScriptImage)
{
    using Game::TrackLayerMeta;
    SCRIPT_FIELD(layerPath);
    SCRIPT_FIELD(layerPrefab);
    SCRIPT_FIELD(maxLayerRepetition);
    SCRIPT_FIELD(decorationLevel);
    SCRIPT_FIELD(trackLayerCaches);
    SCRIPT_FIELD(rejectedTrackReasons);
    SCRIPT_FIELD(configCaches);
    SCRIPT_FIELD(assetCounts);
    SCRIPT_FIELD(objectCounts);
    SCRIPT_FIELD(configOrder);
    SCRIPT_FIELD(configOrderPos);
    SCRIPT_FIELD(random);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(AddTrack);
    SCRIPT_METHOD(AddRejectedTrack);
    SCRIPT_METHOD(HasCacheForTrack);
    SCRIPT_METHOD(HasTracks);
    SCRIPT_METHOD(TryGetTrackLayerCache);
    SCRIPT_METHOD(GetConfigCache);
    SCRIPT_METHOD(ConstructAssetCounts);
    SCRIPT_METHOD(ConstructObjectCounts);
    SCRIPT_METHOD(ResetCounts);
    SCRIPT_METHOD(ShuffleConfigOrder);
    // Both overloads are registered under one name and differ only by signature; the casts tell
    // the compiler which one is meant.
    builder.Method<static_cast<int32_t (TrackLayerMeta::*)()>(&TrackLayerMeta::DequeueConfigIdx)>("DequeueConfigIdx");
    builder.Method<static_cast<int32_t (TrackLayerMeta::*)(float)>(&TrackLayerMeta::DequeueConfigIdx)>(
        "DequeueConfigIdx");
}
