/*
 * Turns a table of layer rows and track sets into the layers that can be laid on the pooled
 * tracks, then works out how many assets and objects those layers need. SetData runs first: it
 * loads and copies each row's layer, tries it against the tracks of the enabled sets and keeps a
 * meta for those that fit somewhere. BuildPoolRequirements then reads these metas step by step,
 * giving the largest need of a single layer for each asset path and object type. The static-style
 * Combine methods add those figures up over several matrices.
 */
#include "Game/Track/Builder/TrackLayerMatrix.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackLayerMatrixData.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/DynamicTrackSpline.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

#include <climits>
#include <cmath>
#include <string>

namespace Game
{

using LayerCountMap = System::Collections::Generic::Dictionary<System::String*, int32_t>;

namespace
{
// A layer laid once unscaled fits a bent piece only when the piece's path is within a tenth of its length.
bool TrackLayerMatrixLengthFits(TrackLayer* layer, TrackBase* instance)
{
    // Only a DynamicTrack with a layer in OnceNoScale mode is measured; other pairings pass. For a
    // layer length of 20 the tolerance is 2, so a path of 21.5 fits and one of 22.5 does not.
    auto* dynamic = ScriptRuntime::As<DynamicTrack>(reinterpret_cast<System::Object*>(instance));
    if (dynamic == nullptr || layer->dynamicFillMode != DeformFillMode::OnceNoScale)
        return true;
    const float length = float(layer->get_dynamicLength());
    const float pathLength = ScriptRuntime::Ref<DynamicTrackSpline>(dynamic->dynamicPath)->get_Length();
    return !(std::fabs(pathLength - length) > 0.1f * length);
}
}

// The map is made with the object, so BuildPoolRequirements can write a layer's count into it
// straight away.
AssetRequirement::AssetRequirement() : layerInstanceMap(ScriptRuntime::New<LayerCountMap>())
{
}

TypeRequirement::TypeRequirement() : layerInstanceMap(ScriptRuntime::New<LayerCountMap>())
{
}

// Finds or makes the child that holds the layer copies, on first use or when the stored reference
// no longer tests as a live object. AddLayer parents each copy through this getter, so the group
// need not be set up beforehand.
OrrinEngine::Transform* TrackLayerMatrix::get_layerInstanceGroup()
{
    if (!OrrinEngine::Object::op_Implicit(_layerInstanceGroup))
    {
        _layerInstanceGroup = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(
            get_transform().Get(), ScriptRuntime::Literal<"Layer Instances Group">());
        // With the parent switched off, the copies under it serve as data to read from and are not
        // active in the scene.
        _layerInstanceGroup->get_gameObject()->SetActive(false);
    }
    return _layerInstanceGroup;
}

// Replaces the metas of an earlier call and rebuilds the lookup from the new ones. Rows are taken
// in order, which decides which of two rows with the same path wins. Skipped rows leave no gap, so
// an index into layerMeta is not a row index.
void TrackLayerMatrix::SetData(TrackLayerMatrixData* pData, PoolMap* pTrackPool, DecorationLevel pDecorationLevel)
{
    ScriptRuntime::Ref<TrackLayerMatrixData> data(pData);
    const int32_t count = data->layers->get_Count();
    layerMeta = ScriptRuntime::New<MetaList>(count);
    for (int32_t i = 0; i < count; ++i)
        AddLayer(data.Get(), i, pTrackPool, pDecorationLevel);
    GenerateDictionaries();
}

// Handles one row, and adds at most one meta to layerMeta. A row is dropped if its prefab can't be
// loaded, its path is already held, it fits no track, or it has too many objects for a node; the
// rows after it still go ahead.
void TrackLayerMatrix::AddLayer(TrackLayerMatrixData* pData, int32_t pEntryIdx, PoolMap* pTrackPool,
                                DecorationLevel pDecorationLevel)
{
    ScriptRuntime::Ref<LayerEntry> entry(pData->layers->get_Item(pEntryIdx));
    auto* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    TrackLayer* prefab = ScriptRuntime::Ref<ResMan>(ResMan::get_Instance())->LoadObject<TrackLayer>(entry->trackLayerPath);
    if (!OrrinEngine::Object::op_Implicit(prefab))
    {
        GameLogError(
            "ResMan Unable to load TrackLayer: " + TrackText(entry->trackLayerPath) +
                " from any of these themes: " + TrackText(ResMan::get_Instance()->get_currentContext()->ContextText()) +
                " in TrackLayerMatrixData:" + TrackText(pData->get_name()),
            self);
        return;
    }
    // One meta per path: a second row of the same layer would shadow the first in the lookup.
    if (FindLayerEntry(entry->trackLayerPath) != nullptr)
    {
        GameLogError("[TrackBuilder] Layer listed twice in Layer Matrix, the second row is ignored: " +
                         TrackText(entry->trackLayerPath) + " in TrackLayerMatrixData:" + TrackText(pData->get_name()),
                     self);
        return;
    }
    // MirrorConfigs and the fitting work on this copy, not on the loaded prefab.
    auto* copy = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(prefab->get_gameObject().Get()));
    ScriptRuntime::Ref<TrackLayer> layer(copy->GetComponent<TrackLayer>().Get());
    layer->MirrorConfigs();
    layer->get_transform()->SetParent(get_layerInstanceGroup(), true);

    auto* meta = ScriptRuntime::New<TrackLayerMeta>();
    // Each meta's generator is seeded from the engine's shared numbers, every matrix drawing anew.
    auto* random = ScriptRuntime::New<System::Random>(OrrinEngine::Random::Range(INT_MIN, INT_MAX));
    meta->Initialise(entry->trackLayerPath, layer.Get(), pDecorationLevel, random);

    // The fullest configuration decides, not the sum: configurations with 5, 9 and 3 records give
    // 9. Initialise has to come before this, as the loop reads the meta's configuration caches.
    int32_t mostRecords = 0;
    for (int32_t c = 0; c < meta->configCaches->get_Length(); ++c)
    {
        const int32_t n = (*meta->configCaches)[c]->get_orderedTrackObjectData()->get_Length();
        mostRecords = n > mostRecords ? n : mostRecords;
    }
    const int32_t reasons = FitLayerToTracks(pData, entry.Get(), layer.Get(), meta, pTrackPool);
    // The number of cached tracks decides whether the layer is kept, not the reasons. Those can be
    // set again by a track that fails after another one has fitted, and they serve only the
    // warning below.
    const int32_t fitted = meta->trackLayerCaches->get_Count();
    if (fitted > 0 && mostRecords > kMaxViewsPerLayer)
    {
        // The node's view slots are fixed; a layer that overflows them would write past their end.
        GameLogError("[TrackBuilder] Layer has " + std::to_string(mostRecords) +
                         " objects in one configuration, more than the " + std::to_string(kMaxViewsPerLayer) +
                         " views a track node holds, so it is ignored. Layer: " + TrackText(entry->trackLayerPath) +
                         " LayerMatrix: " + TrackText(pData->get_name()),
                     self);
        return;
    }
    if (fitted > 0)
    {
        layerMeta->Add(meta);
        return;
    }
    GameLogWarning(
        "[TrackBuilder] Layer not applicable to any tracks in Layer Matrix so it is ignored.... Reasons: " +
            TrackEnumText(ScriptRuntime::ClassOf<SkippedReason>(), reasons) +
            "... \n  Layer: " + TrackText(entry->trackLayerPath) +
            " \n  LayerMatrix: " + TrackText(TrackLayer::TryGetPrefabPathForGameObject(pData->get_gameObject().Get())),
        reinterpret_cast<System::Object*>(TrackLayer::TryGetPrefab(reinterpret_cast<OrrinEngine::Object*>(self))));
}

// Tries the layer on each track of each enabled set, storing the matches and the rejected tracks
// in the meta. The returned flags tell why tracks were turned down since the last match; 0 means
// that nothing failed after it.
int32_t TrackLayerMatrix::FitLayerToTracks(TrackLayerMatrixData* pData, LayerEntry* entry, TrackLayer* layer,
                                           TrackLayerMeta* meta, PoolMap* pTrackPool)
{
    int32_t reasons = 0;
    bool anyEnabledConfig = false;
    // One configuration that isn't ignored is enough, so the search stops at the first.
    for (int32_t c = 0; c < layer->get_configurationCount() && !anyEnabledConfig; ++c)
        anyEnabledConfig = !layer->GetConfiguration(c)->ignore;
    if (entry->ignoreLayer)
        reasons = int32_t(SkippedReason::IgnoredInMatrix);
    else if (!anyEnabledConfig)
        reasons = int32_t(SkippedReason::NotEnabledForAnyMatrixTrackSets) | int32_t(SkippedReason::NoEnabledLayerConfigs);
    else
    {
        reasons = int32_t(SkippedReason::NotEnabledForAnyMatrixTrackSets);
        const int32_t sets = pData->trackSets->get_Count();
        for (int32_t s = 0; s < sets; ++s)
        {
            // The row's list of switches may be shorter than the list of sets; a set beyond its
            // end counts as switched off.
            if (s >= entry->enabled->get_Count() || !entry->enabled->get_Item(s))
                continue;
            // One enabled set is enough to drop this reason, even if the set turns out to hold no
            // tracks.
            reasons &= ~int32_t(SkippedReason::NotEnabledForAnyMatrixTrackSets);
            ScriptRuntime::Ref<TrackSetEntry> set(pData->trackSets->get_Item(s));
            for (int32_t t = 0; t < set->tracks->get_Count(); ++t)
            {
                System::String* path = set->tracks->get_Item(t);
                TrackNodePool* pool = nullptr;
                // Tracks are matched to pools by path, and a missing pool map is treated like a
                // path without a pool. The flag is added to the reasons so far, so a rejected
                // track is stored with the running total and not just its own cause.
                if (pTrackPool == nullptr || !pTrackPool->TryGetValue(path, pool))
                {
                    reasons |= int32_t(SkippedReason::ValidTracksArentInTrackSet);
                    meta->AddRejectedTrack(path, SkippedReason(reasons));
                    continue;
                }
                // The fit is tested on the instance of a node from the pool. If there is no node,
                // or it has no instance, the track is counted as incompatible.
                TrackNode* sample = pool->Peek();
                TrackBase* instance = sample != nullptr ? sample->trackInstance : nullptr;
                if (instance == nullptr || !layer->IsTrackCompatible(instance))
                {
                    // A track that gets this far replaces the missing-pool reason instead of
                    // adding to it. If the first track has no pool and the second is incompatible,
                    // only NoCompatibleTracks is left; a third without a pool then adds its flag
                    // again.
                    reasons = (reasons & ~(int32_t(SkippedReason::ValidTracksArentInTrackSet) |
                                           int32_t(SkippedReason::NoCompatibleTracks))) |
                              int32_t(SkippedReason::NoCompatibleTracks);
                    meta->AddRejectedTrack(path, SkippedReason(reasons));
                    continue;
                }
                if (!TrackLayerMatrixLengthFits(layer, instance))
                {
                    // The length test comes last, so its reason replaces both earlier ones: of the
                    // three, the one from the furthest stage remains.
                    reasons = (reasons & ~(int32_t(SkippedReason::ValidTracksArentInTrackSet) |
                                           int32_t(SkippedReason::NoCompatibleTracks) |
                                           int32_t(SkippedReason::NoSimilarTrackLengths))) |
                              int32_t(SkippedReason::NoSimilarTrackLengths);
                    meta->AddRejectedTrack(path, SkippedReason(reasons));
                    continue;
                }
                // A match wipes the reasons collected so far, including those of earlier sets.
                reasons = 0;
                // The same track may be listed in several enabled sets, but is cached only once.
                if (!meta->HasCacheForTrack(path))
                    meta->AddTrack(path, pool->trackPrefab, instance);
            }
        }
    }
    return reasons;
}

// Indexes the metas by layer path. It must run again whenever layerMeta changes, since TryGetMeta
// and HasMeta look only here while FindLayerEntry reads the list.
void TrackLayerMatrix::GenerateDictionaries()
{
    layerMetaDict = ScriptRuntime::New<MetaMap>();
    for (int32_t i = 0; i < layerMeta->get_Count(); ++i)
        layerMetaDict->set_Item(layerMeta->get_Item(i)->layerPath, layerMeta->get_Item(i));
}

// Gives false and a null meta before the lookup exists or for a null path, which the dictionary
// would not accept as a key.
bool TrackLayerMatrix::TryGetMeta(System::String* pLayerPath, TrackLayerMeta*& pMeta)
{
    pMeta = nullptr;
    return layerMetaDict != nullptr && pLayerPath != nullptr && layerMetaDict->TryGetValue(pLayerPath, pMeta);
}

bool TrackLayerMatrix::HasMeta(System::String* pLayerPath)
{
    return layerMetaDict != nullptr && pLayerPath != nullptr && layerMetaDict->ContainsKey(pLayerPath);
}

// Searches the list itself, comparing paths by their text, so it also works while SetData is still
// adding rows. Returns null if there is no list or no match.
TrackLayerMeta* TrackLayerMatrix::FindLayerEntry(System::String* pLayerPath)
{
    for (int32_t i = 0; layerMeta != nullptr && i < layerMeta->get_Count(); ++i)
        if (System::String::Equals(layerMeta->get_Item(i)->layerPath, pLayerPath))
            return layerMeta->get_Item(i);
    return nullptr;
}

// Clears the counts inside the metas only; the finished assetReqs and objReqs lists stay as they
// are. SetData must have created layerMeta.
void TrackLayerMatrix::ResetPoolRequirements()
{
    for (int32_t i = 0; i < layerMeta->get_Count(); ++i)
        layerMeta->get_Item(i)->ResetCounts();
}

// A coroutine that must be stepped to its end before its results can be used. The number of layers
// is read once at the start, so layerMeta must not be replaced or shortened while it is suspended.
ScriptRuntime::Enumerator TrackLayerMatrix::BuildPoolRequirements(DecorationLevel pLevel, float pMaxViewableDistance,
                                                                  float pMaxObjectDistance, YieldTimer* pYieldTimer,
                                                                  ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    level = pLevel;
    auto* assets = ScriptRuntime::New<AssetReqMap>();
    auto* types = ScriptRuntime::New<TypeReqMap>();
    const int32_t count = layerMeta->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        TrackLayerMeta* meta = layerMeta->get_Item(i);
        meta->ConstructAssetCounts(pLevel, pMaxViewableDistance);
        meta->ConstructObjectCounts(pLevel, pMaxObjectDistance);
        meta->assetCounts->ForEach([&](System::String* path, int32_t n) {
            // A layer's count is scaled by its repetition, and the largest result is kept rather
            // than the sum. A layer needing 4 with repetition 3 gives 12, another needing 5 with
            // repetition 2 gives 10, and maxInstances ends at 12 while the map holds both figures.
            n *= meta->maxLayerRepetition;
            AssetRequirement* req = nullptr;
            if (!assets->TryGetValue(path, req))
            {
                req = ScriptRuntime::New<AssetRequirement>();
                req->assetPath = path;
                assets->Add(path, req);
            }
            req->layerInstanceMap->set_Item(meta->layerPath, n);
            req->maxInstances = n > req->maxInstances ? n : req->maxInstances;
        });
        // Objects follow the same rule as assets, but are grouped by their script type instead of
        // a path.
        meta->objectCounts->ForEach([&](System::Type* type, int32_t n) {
            n *= meta->maxLayerRepetition;
            TypeRequirement* req = nullptr;
            if (!types->TryGetValue(type, req))
            {
                req = ScriptRuntime::New<TypeRequirement>();
                req->type = type;
                types->Add(type, req);
            }
            req->layerInstanceMap->set_Item(meta->layerPath, n);
            req->maxInstances = n > req->maxInstances ? n : req->maxInstances;
        });
        // The index is reported before it moves on, so four layers give 0, 0.25, 0.5 and 0.75, and
        // 1 is not reached.
        if (pOnProgressReport != nullptr)
            pOnProgressReport->Invoke(float(i) / float(count));
        // The pause falls between two layers, after both counts of the current one are merged. The
        // timer is told of the resumption before the next layer starts.
        if (timer->ShouldYield())
        {
            co_yield nullptr;
            timer->ResumedFromYield();
        }
    }
    // The lists are replaced only after the last layer, so until then the matrix still shows the
    // results of an earlier build, if there was one.
    assetReqs = ScriptRuntime::New<System::Collections::Generic::List<AssetRequirement*>>(assets->get_Count());
    assets->ForEach([&](System::String*, AssetRequirement* req) { assetReqs->Add(req); });
    objReqs = ScriptRuntime::New<System::Collections::Generic::List<TypeRequirement*>>(types->get_Count());
    types->ForEach([&](System::Type*, TypeRequirement* req) { objReqs->Add(req); });
}

// Adds up the matrices' own maxima, since each may need its share at once: 12 in one and 8 in
// another give 20 for the same path. The totals are new objects, which leaves the matrices'
// requirements unchanged, and their per-layer maps stay empty.
TrackLayerMatrix::AssetReqMap* TrackLayerMatrix::CombineAssetRequirements(MatrixList* matrices)
{
    auto* combined = ScriptRuntime::New<AssetReqMap>();
    for (int32_t m = 0; m < ScriptRuntime::Ref<MatrixList>(matrices)->get_Count(); ++m)
    {
        auto* reqs = ScriptRuntime::Ref<TrackLayerMatrix>(matrices->get_Item(m))->assetReqs;
        // A matrix whose requirements have not been built has no list and adds nothing.
        for (int32_t i = 0; reqs != nullptr && i < reqs->get_Count(); ++i)
        {
            AssetRequirement* req = reqs->get_Item(i);
            AssetRequirement* sum = nullptr;
            if (!combined->TryGetValue(req->assetPath, sum))
            {
                sum = ScriptRuntime::New<AssetRequirement>();
                sum->assetPath = req->assetPath;
                combined->Add(req->assetPath, sum);
            }
            sum->maxInstances += req->maxInstances;
        }
    }
    return combined;
}

// Does for object types what CombineAssetRequirements does for asset paths, reading objReqs and
// summing the maxima by type.
TrackLayerMatrix::TypeReqMap* TrackLayerMatrix::CombineTypeRequirements(MatrixList* matrices)
{
    auto* combined = ScriptRuntime::New<TypeReqMap>();
    for (int32_t m = 0; m < ScriptRuntime::Ref<MatrixList>(matrices)->get_Count(); ++m)
    {
        auto* reqs = ScriptRuntime::Ref<TrackLayerMatrix>(matrices->get_Item(m))->objReqs;
        for (int32_t i = 0; reqs != nullptr && i < reqs->get_Count(); ++i)
        {
            TypeRequirement* req = reqs->get_Item(i);
            TypeRequirement* sum = nullptr;
            if (!combined->TryGetValue(req->type, sum))
            {
                sum = ScriptRuntime::New<TypeRequirement>();
                sum->type = req->type;
                combined->Add(req->type, sum);
            }
            sum->maxInstances += req->maxInstances;
        }
    }
    return combined;
}

}

SCRIPT_DEFINE_CLASS(Game::AssetRequirement, System::Object, "", "AssetRequirement", Game::GetScriptImage)
{
    SCRIPT_FIELD(assetPath);
    SCRIPT_FIELD(maxInstances);
    SCRIPT_FIELD(layerInstanceMap);
}

SCRIPT_DEFINE_CLASS(Game::TypeRequirement, System::Object, "", "TypeRequirement", Game::GetScriptImage)
{
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(maxInstances);
    SCRIPT_FIELD(layerInstanceMap);
}

SCRIPT_DEFINE_CLASS(Game::Bucket, System::Object, "", "Bucket", Game::GetScriptImage)
{
    SCRIPT_FIELD(trackPos);
    SCRIPT_FIELD(datas);
}

SCRIPT_DEFINE_CLASS(Game::ThemedLayerMatrices, System::Object, "", "ThemedLayerMatrices", Game::GetScriptImage)
{
    SCRIPT_FIELD(theme);
    SCRIPT_FIELD(group);
    SCRIPT_FIELD(baseMesh);
    SCRIPT_FIELD(decorations);
}

// AddLayer and FitLayerToTracks are not registered here; they are steps of SetData, which prepares
// the list they add to.
SCRIPT_DEFINE_CLASS(Game::TrackLayerMatrix, OrrinEngine::ScriptBehaviour, "", "TrackLayerMatrix", Game::GetScriptImage)
{
    SCRIPT_FIELD(_layerInstanceGroup, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(layerMeta);
    SCRIPT_FIELD(layerMetaDict);
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(assetReqs);
    SCRIPT_FIELD(objReqs);
    SCRIPT_METHOD(get_layerInstanceGroup);
    SCRIPT_METHOD(SetData);
    SCRIPT_METHOD(GenerateDictionaries);
    SCRIPT_METHOD(TryGetMeta);
    SCRIPT_METHOD(HasMeta);
    SCRIPT_METHOD(FindLayerEntry);
    SCRIPT_METHOD(ResetPoolRequirements);
    SCRIPT_METHOD(BuildPoolRequirements);
    SCRIPT_METHOD(CombineAssetRequirements);
    SCRIPT_METHOD(CombineTypeRequirements);
}
