/*
 * Picks random track pieces with matching layers and appends them to a queue until a length or a
 * count is reached. A request first works out which track prefabs have suitable layers, then
 * pushes pieces on those tracks, and last gives the new pieces their base mesh, decoration and
 * boost layers. The steps hand data on through scratch collections owned by the object and
 * refilled each time, so requests must not overlap, and a rejection list has to be read before the
 * next step overwrites it. A step that cannot be met ends the request with a length of 0.
 */
#include "Game/Track/Endless/QueueConstructor.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <sstream>
#include <string>

namespace Game
{

namespace
{
using MetaList = QueueConstructor::MetaList;
using Availability = QueueConstructor::Availability;

// True when the two masks have at least one bit in common. Where all bits are needed, the code
// compares the masked value instead.
bool QueueShares(int32_t a, int32_t b)
{
    return (a & b) != 0;
}

template <class E>
std::string QueueEnum(E value)
{
    return TrackEnumText(ScriptRuntime::ClassOf<E>(), int64_t(value));
}

// Ordinal, so upper and lower case differ. A null text never matches; part must not be null, and
// callers check for that first.
bool QueueContains(System::String* text, System::String* part)
{
    return text != nullptr && text->IndexOf(part, System::StringComparison::Ordinal) >= 0;
}

// Tells AssignLayers which path of a queue item to write.
enum QueueLayerField
{
    kQueueBaseMesh,
    kQueueDecoration,
    kQueueBoost,
};

}

// One request's criteria, as the steps of EnqueueTracks and the failure reports read them.
struct QueueQuery
{
    Context* theme;
    // A targetLength of -1 means no length limit; any other value must be above zero for pieces to
    // be added. The difficulty bounds are both inclusive.
    float minDifficulty, maxDifficulty, targetLength;
    // -1 means no count limit.
    int32_t targetCount;
    // A track meets trackRequire by having any one of its bits, and is excluded by any one bit of
    // trackExclude.
    TrackCategory trackRequire, trackExclude;
    LayerType layers;
    // Unlike the track categories, a layer must have all of the required bits; one shared bit is
    // enough to exclude it. A zero mask switches its test off.
    LayerCategory laneRequire, laneExclude, baseRequire, baseExclude, decoRequire, decoExclude, boostRequire,
        boostExclude;
    // Both paths are fragments to be found somewhere in a layer's path. Null or empty means no
    // filter.
    System::String* lanePath;
    System::String* basePath;
};

namespace
{
// The query as the failure reports list it.
std::string QueueSummary(const QueueQuery& q, bool boost, bool paths, System::String* restrictTo)
{
    // Reads the theme without a check, which holds because EnqueueTracks returns early when the
    // theme is null.
    std::ostringstream s;
    s << "\n pThemeContext: " << TrackText(q.theme->ContextText()) << "\n pQueueTargetLength: " << q.targetLength
      << "\n pQueueTargetCount: " << q.targetCount << "\n" << "\n pMinDifficulty: " << q.minDifficulty
      << "\n pMaxDifficulty: " << q.maxDifficulty << "\n" << "\n pTrackCatsRequire: " << QueueEnum(q.trackRequire)
      << "\n pTrackCatsExclude: " << QueueEnum(q.trackExclude) << "\n" << "\n pLayersRequired: " << QueueEnum(q.layers)
      << "\n" << "\n pLaneItemsRequire: " << QueueEnum(q.laneRequire) << "\n pLaneItemsExclude: "
      << QueueEnum(q.laneExclude) << "\n pBaseMeshesRequire: " << QueueEnum(q.baseRequire)
      << "\n pBaseMeshesExclude: " << QueueEnum(q.baseExclude) << "\n pDecorationsRequire: "
      << QueueEnum(q.decoRequire) << "\n pDecorationsExclude: " << QueueEnum(q.decoExclude);
    if (boost)
        s << "\n pBoostLayerRequire: " << QueueEnum(q.boostRequire) << "\n pBoostLayerExclude: "
          << QueueEnum(q.boostExclude);
    s << "\n";
    // The lane item step reports its two path filters; the base mesh step reports the one track it
    // was working on instead.
    if (paths)
        s << "\n pLaneItemPathContains: " << TrackText(q.lanePath) << "\n pBaseMeshPathContains: " << TrackText(q.basePath);
    else
        s << "\n pLaneItemNameContains: " << TrackText(q.lanePath) << "\n pRestrictToTrackPath: " << TrackText(restrictTo);
    s << "\n" << "\n";
    return s.str();
}

// The two lists run in parallel, so this has to be called with the metas of the latest
// PopulateMetaList call and before the next one refills the rejections.
std::string QueueRejections(MetaList* metas, QueueConstructor::RejectionList* rejections)
{
    auto* text = ScriptRuntime::New<System::Text::StringBuilder>();
    QueueConstructor::CompileRejections(text, metas, rejections);
    return TrackText(text->ToString());
}
}

// Allocates the working collections once so that requests can reuse them. The dictionaries get
// twice the room of the lists: a size of 200 gives them a capacity of 400.
QueueConstructor::QueueConstructor(int32_t pMaxScratchSize)
    : metaListScratch(ScriptRuntime::New<MetaList>(pMaxScratchSize)),
      metaListRejectionScratch(ScriptRuntime::New<RejectionList>(pMaxScratchSize)),
      combinedTrackAvailability(ScriptRuntime::New<Availability>(2 * pMaxScratchSize)),
      laneitemTrackAvailability(ScriptRuntime::New<Availability>(2 * pMaxScratchSize)),
      basemeshTrackAvailability(ScriptRuntime::New<Availability>(2 * pMaxScratchSize)),
      trackLayerCacheAvailability(ScriptRuntime::New<System::Collections::Generic::List<TrackLayerCache*>>(pMaxScratchSize)),
      tracksAddedScratch(ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, bool>>(2 * pMaxScratchSize))
{
}

// Sorts layers into accepted and rejected. pScratch gets the accepted ones, while the rejections
// get one entry for each input layer in the same order, 0 meaning accepted, so a report can pair
// them by index. A null input list leaves both empty.
void QueueConstructor::PopulateMetaList(MetaList*& pScratch, RejectionList*& pMetaListRejections, MetaList* pMetaList,
                                        Context* pThemeContext, LayerCategory pLayerCatsRequire,
                                        LayerCategory pLayerCatsExclude, TrackCategory pTrackCatsRequire,
                                        TrackCategory pTrackCatsExclude, float pMinDifficulty, float pMaxDifficulty,
                                        LayerType pLayersRequired, Availability* pTrackAvailability,
                                        System::String* pRestrictToTrackPath, System::String* pLayerPathContains)
{
    pScratch->Clear();
    pMetaListRejections->Clear();
    const int32_t require = int32_t(pLayerCatsRequire), exclude = int32_t(pLayerCatsExclude);
    const int32_t trackRequire = int32_t(pTrackCatsRequire), trackExclude = int32_t(pTrackCatsExclude);
    for (int32_t i = 0; pMetaList != nullptr && i < pMetaList->get_Count(); ++i)
    {
        TrackLayerMeta* meta = pMetaList->get_Item(i);
        TrackLayer* layer = meta->layerPrefab;
        int32_t r = 0;
        if (layer->excludeThemes != nullptr)
            for (System::String* name : *layer->excludeThemes)
                if (pThemeContext->Contains(name))
                {
                    r |= int32_t(LayerRejection::ThemeExcluded);
                    break;
                }
        const int32_t categories = int32_t(layer->categoryFlags);
        // All required bits must be present: with 0110 required, a layer with 0010 is rejected.
        if (require != 0 && (categories & require) != require)
            r |= int32_t(LayerRejection::LayerCategoryRequirementsNotMet);
        if (exclude != 0 && QueueShares(exclude, categories))
            r |= int32_t(LayerRejection::LayerCategoryExcluded);
        if (!System::String::IsNullOrEmpty(pRestrictToTrackPath) && !meta->HasCacheForTrack(pRestrictToTrackPath))
            r |= int32_t(LayerRejection::NoCacheForSpecifiedTrackPath);
        if (!System::String::IsNullOrEmpty(pLayerPathContains) && !QueueContains(meta->layerPath, pLayerPathContains))
            r |= int32_t(LayerRejection::LayerPathDidNotMatchSpec);
        // The tests that walk the layer's tracks run only for layers that passed the ones above. A
        // report therefore names reasons from one group or the other, not from both.
        if (r == 0)
        {
            if (layer->difficultyRating < pMinDifficulty || layer->difficultyRating > pMaxDifficulty)
                r |= int32_t(LayerRejection::DifficultyOutOfRange);
            bool someRequired = false, someNotExcluded = false, someAvailable = false;
            // One fitting track is enough for each condition, and different tracks may satisfy
            // different ones. The availability list was built by testing both category masks on
            // the same track, so it decides which tracks can really be used.
            meta->trackLayerCaches->ForEach([&](System::String* path, TrackLayerCache* cache) {
                const int32_t cats = int32_t(cache->trackPrefab->categories);
                someRequired = someRequired || QueueShares(cats, trackRequire);
                someNotExcluded = someNotExcluded || (trackExclude != 0 && !QueueShares(cats, trackExclude));
                LayerType has{};
                // Without an availability list this test is skipped, here and in the rejection
                // below.
                if (pTrackAvailability != nullptr && pTrackAvailability->TryGetValue(path, has))
                    someAvailable = someAvailable || QueueShares(int32_t(has), int32_t(pLayersRequired));
            });
            if (trackRequire != 0 && !someRequired)
                r |= int32_t(LayerRejection::TrackCategoryRequirementsNotMet);
            if (trackExclude != 0 && !someNotExcluded)
                r |= int32_t(LayerRejection::TrackCategoriesExcluded);
            if (int32_t(pLayersRequired) != 0 && pTrackAvailability != nullptr && !someAvailable)
                r |= int32_t(LayerRejection::TracksNotInAvailableList);
        }
        if (r == 0)
            pScratch->Add(meta);
        // Added for accepted layers too; leaving them out would shift later reasons onto the wrong
        // layers.
        pMetaListRejections->Add(LayerRejection(r));
    }
}

// Marks the path of every track that has an acceptable layer with pFlagToSet. It adds to what the
// dictionary already holds, so the caller clears it first when a fresh list is wanted.
void QueueConstructor::ConstructTrackAvailabilityList(Availability*& pTrackDict, MetaList* pLayerMeta,
                                                      LayerType pFlagToSet, float pMinDifficulty, float pMaxDifficulty,
                                                      LayerCategory pLayerCatsRequire, LayerCategory pLayerCatsExclude,
                                                      TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude,
                                                      System::String* pLayerPathContains)
{
    const int32_t trackRequire = int32_t(pTrackCatsRequire), trackExclude = int32_t(pTrackCatsExclude);
    for (int32_t i = 0; pLayerMeta != nullptr && i < pLayerMeta->get_Count(); ++i)
    {
        TrackLayerMeta* meta = pLayerMeta->get_Item(i);
        if (!meta->layerPrefab->MeetsLayerRequirements(pMinDifficulty, pMaxDifficulty, pLayerCatsRequire,
                                                       pLayerCatsExclude))
            continue;
        if (!System::String::IsNullOrEmpty(pLayerPathContains) && !QueueContains(meta->layerPath, pLayerPathContains))
            continue;
        meta->trackLayerCaches->ForEach([&](System::String* path, TrackLayerCache* cache) {
            const int32_t cats = int32_t(cache->trackPrefab->categories);
            // The return leaves the lambda, so it skips this track and goes on with the layer's
            // next one.
            if ((trackRequire != 0 && !QueueShares(cats, trackRequire)) ||
                (trackExclude != 0 && QueueShares(cats, trackExclude)))
                return;
            LayerType has{};
            // A path not seen before leaves has at zero. Combining the bits keeps any flag that is
            // already set for the path.
            pTrackDict->TryGetValue(path, has);
            pTrackDict->set_Item(path, LayerType(int32_t(has) | int32_t(pFlagToSet)));
        });
    }
}

// Appends to pResults rather than replacing its text. Both lists must have the same length and
// order, as PopulateMetaList leaves them.
void QueueConstructor::CompileRejections(System::Text::StringBuilder*& pResults, MetaList* pMeta,
                                         RejectionList* pRejections)
{
    std::string valid, rejected;
    int32_t validCount = 0;
    const int32_t total = pMeta != nullptr ? pMeta->get_Count() : 0;
    for (int32_t i = 0; i < total; ++i)
    {
        const std::string path = TrackText(pMeta->get_Item(i)->layerPath);
        const LayerRejection r = pRejections->get_Item(i);
        if (r == LayerRejection{})
        {
            valid += "\n  " + path;
            ++validCount;
            continue;
        }
        rejected += "\n  " + path;
        // Pads short paths so that the reasons line up: a path of 30 characters gets 70 spaces,
        // while one of 100 or more is followed directly by its reason.
        if (path.size() < 100)
            rejected += std::string(100 - path.size(), ' ');
        rejected += QueueEnum(r);
    }
    // Both counts are out of all layers: three accepted out of ten read as 3/10 valid and 7/10
    // rejected.
    const std::string text = "\n\nValid " + std::to_string(validCount) + "/" + std::to_string(total) + " :" + valid +
                             "\n\nRejections" + std::to_string(total - validCount) + "/" + std::to_string(total) +
                             " :" + rejected;
    pResults->Append(System::String::New(text));
}

// Gives a layer to every queue item from first on that uses trackPath. It returns false, with no
// item changed, when no layer fits. The member scratch lists are overwritten, so earlier results
// in them are gone.
bool QueueConstructor::AssignLayers(TrackQueue* queue, int32_t first, System::String* trackPath, MetaList* layers,
                                    Context* theme, LayerCategory require, LayerCategory exclude,
                                    TrackCategory trackRequire, TrackCategory trackExclude, LayerType layersRequired,
                                    System::String* pathContains, System::Random* random, int32_t field)
{
    // The full difficulty range is allowed and no availability list is passed. The track path does
    // the narrowing instead, by accepting only layers with a cache for that track.
    PopulateMetaList(metaListScratch, metaListRejectionScratch, layers, theme, require, exclude, trackRequire,
                     trackExclude, 0.0f, 1.0f, layersRequired, nullptr, trackPath, pathContains);
    if (metaListScratch->get_Count() == 0)
        return false;
    // One shuffle, then the layers are dealt in turn, so none repeats before all have been used.
    // Three layers over five items go a, b, c, a, b.
    Random_Shuffle::Shuffle(random, metaListScratch);
    int32_t next = 0;
    for (int32_t i = first; i < queue->get_count(); ++i)
    {
        TrackQueueItem* item = queue->get_Item(i);
        if (!System::String::Equals(item->trackPrefabPath, trackPath))
            continue;
        System::String* path = metaListScratch->get_Item(next)->layerPath;
        next = (next + 1) % metaListScratch->get_Count();
        if (field == kQueueBaseMesh)
            item->baseMesh = path;
        else if (field == kQueueDecoration)
            item->decoration = path;
        else
            item->boostLayer = path;
    }
    return true;
}

// Runs the whole request and returns the metres added. pTracksAdded is increased, not set, and
// only once every step has succeeded. On failure the result is 0.
float QueueConstructor::EnqueueTracks(TrackQueue*& pQueue, int32_t& pTracksAdded, System::Random* pRandom,
                                      TrackBuilder* pBuilder, Context* pThemeContext, float pMinDifficulty,
                                      float pMaxDifficulty, float pQueueTargetLength, int32_t pQueueTargetCount,
                                      TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude,
                                      LayerType pLayersRequired, LayerCategory pLaneItemsRequire,
                                      LayerCategory pLaneItemsExclude, LayerCategory pBaseMeshesRequire,
                                      LayerCategory pBaseMeshesExclude, LayerCategory pDecorationsRequire,
                                      LayerCategory pDecorationsExclude, LayerCategory pBoostLayerRequire,
                                      LayerCategory pBoostLayerExclude, System::String* pLaneItemPathContains,
                                      System::String* pBaseMeshPathContains, ErrorReport pErrorReporting)
{
    ScriptRuntime::Ref<TrackBuilder> builder(pBuilder);
    ScriptRuntime::Ref<TrackQueue> queue(pQueue);
    const QueueQuery query{pThemeContext, pMinDifficulty, pMaxDifficulty, pQueueTargetLength, pQueueTargetCount,
                           pTrackCatsRequire, pTrackCatsExclude, pLayersRequired, pLaneItemsRequire,
                           pLaneItemsExclude, pBaseMeshesRequire, pBaseMeshesExclude, pDecorationsRequire,
                           pDecorationsExclude, pBoostLayerRequire, pBoostLayerExclude, pLaneItemPathContains,
                           pBaseMeshPathContains};
    const int32_t reporting = int32_t(pErrorReporting);
    ThemedLayerMatrices* matrices = nullptr;
    // Null is tested before the lookup. This error is logged whatever pErrorReporting says.
    if (pThemeContext == nullptr || !builder->themedLayerMatrices->TryGetValue(pThemeContext, matrices))
    {
        GameLogError("TrackBuilder needs theme context:" +
                     (pThemeContext != nullptr ? TrackText(pThemeContext->ContextText()) : std::string("null")) +
                     " building as builder.themedLayerMatrices does not have anything built/loaded");
        return 0.0f;
    }
    MetaList* laneMetas = builder->laneItemMatrix != nullptr ? builder->laneItemMatrix->layerMeta : nullptr;
    MetaList* baseMetas = matrices->baseMesh != nullptr ? matrices->baseMesh->layerMeta : nullptr;
    if (!CollectTrackAvailability(laneMetas, baseMetas, query, reporting))
        return 0.0f;
    // Separates the pieces of this request from those queued before, so the layer step leaves the
    // earlier ones alone.
    const int32_t start = queue->get_count();
    int32_t pushed = 0;
    float sum = 0.0f;
    // Without lane items any available track will do; with them, the lane item layer is chosen
    // first and the track follows from it.
    if (!QueueShares(int32_t(pLayersRequired), int32_t(LayerType::LaneItems)))
        PushAnyTracks(queue, builder, pRandom, query, pushed, sum);
    else if (!PushLaneItemTracks(queue, pRandom, laneMetas, query, reporting, pushed, sum))
        return 0.0f;
    if (!AssignTrackLayers(queue, start, builder, matrices, baseMetas, query, pRandom))
        return 0.0f;
    pTracksAdded += pushed;
    return sum;
}

// Fills combinedTrackAvailability with the tracks that can satisfy the request. The later steps
// rely on it not being empty, so false here stops the request before anything is pushed.
bool QueueConstructor::CollectTrackAvailability(MetaList* laneMetas, MetaList* baseMetas, const QueueQuery& query,
                                                int32_t reporting)
{
    combinedTrackAvailability->Clear();
    laneitemTrackAvailability->Clear();
    basemeshTrackAvailability->Clear();
    ConstructTrackAvailabilityList(laneitemTrackAvailability, laneMetas, LayerType::LaneItems, query.minDifficulty,
                                   query.maxDifficulty, query.laneRequire, query.laneExclude, query.trackRequire,
                                   query.trackExclude, query.lanePath);
    // Base meshes are taken at any difficulty; the requested range judges lane items alone.
    ConstructTrackAvailabilityList(basemeshTrackAvailability, baseMetas, LayerType::BaseMeshes, 0.0f, 1.0f,
                                   query.baseRequire, query.baseExclude, query.trackRequire, query.trackExclude,
                                   query.basePath);
    const bool needLane = QueueShares(int32_t(query.layers), int32_t(LayerType::LaneItems));
    const bool needBase = QueueShares(int32_t(query.layers), int32_t(LayerType::BaseMeshes));
    // When both kinds are needed the result is an intersection. With lane items on tracks A and B
    // and base meshes on B and C, just B remains, carrying both flags. If base meshes alone are
    // needed, B and C remain.
    laneitemTrackAvailability->ForEach([&](System::String* path, LayerType) {
        if (needBase && !basemeshTrackAvailability->ContainsKey(path))
            return;
        LayerType has{};
        combinedTrackAvailability->TryGetValue(path, has);
        combinedTrackAvailability->set_Item(path, LayerType(int32_t(has) | int32_t(LayerType::LaneItems)));
    });
    basemeshTrackAvailability->ForEach([&](System::String* path, LayerType) {
        if (needLane && !laneitemTrackAvailability->ContainsKey(path))
            return;
        LayerType has{};
        combinedTrackAvailability->TryGetValue(path, has);
        combinedTrackAvailability->set_Item(path, LayerType(int32_t(has) | int32_t(LayerType::BaseMeshes)));
    });
    if (combinedTrackAvailability->get_Count() > 0)
        return true;
    if (QueueShares(reporting, int32_t(ErrorReport::NoTracksAvailable)))
    {
        std::ostringstream s;
        s << "No track and layer combinations available for TrackQueue specifications. Check earlier output from "
             "TrackBuilder about layers that are skipped. Then check check desired track is in the TrackSet, and "
             "check the layers are available and enabled for tracks in the layermatrix objects used by the "
             "TrackBuilder. Check ThemeContext has basemesh layers built for compatible tracks. Requirements were:\n"
          << "\n pThemeContext: " << TrackText(query.theme->ContextText()) << "\n (pMinDifficulty: "
          << query.minDifficulty << ")\n (pMaxDifficulty: " << query.maxDifficulty << ")\n\n pTrackCatsRequire: "
          << QueueEnum(query.trackRequire) << "\n pTrackCatsExclude: " << QueueEnum(query.trackExclude)
          << "\n\n pLayersRequired: " << QueueEnum(query.layers) << "\n\n pLaneItemsRequire: "
          << QueueEnum(query.laneRequire) << "\n pLaneItemsExclude: " << QueueEnum(query.laneExclude)
          << "\n pBaseMeshesRequire: " << QueueEnum(query.baseRequire) << "\n pBaseMeshesExclude: "
          << QueueEnum(query.baseExclude) << "\n pDecorationsRequire: " << QueueEnum(query.decoRequire)
          << "\n pDecorationsExclude: " << QueueEnum(query.decoExclude) << "\n\n pLaneItemPathContains: "
          << TrackText(query.lanePath) << "\n pBaseMeshPathContains: " << TrackText(query.basePath);
        GameLogError(s.str());
    }
    return false;
}

// Tells whether another piece may be added, judging by the count and by whether the length target
// is usable at all. It doesn't compare the length reached; the pushing loops do that after each
// piece. A count of 0, or a length of 0, asks for nothing.
bool QueueConstructor::WantsMore(const QueueQuery& query, int32_t pushed)
{
    const bool lengthWanted = query.targetLength == -1.0f || query.targetLength > 0.0f;
    return lengthWanted && (query.targetCount == -1 || pushed < query.targetCount);
}

// Pushes random available tracks for requests without lane items. The same track may come up
// several times in a row.
void QueueConstructor::PushAnyTracks(const ScriptRuntime::Ref<TrackQueue>& queue,
                                     const ScriptRuntime::Ref<TrackBuilder>& builder, System::Random* random,
                                     const QueueQuery& query, int32_t& pushed, float& sum)
{
    const int32_t count = combinedTrackAvailability->get_Count();
    while (WantsMore(query, pushed))
    {
        // The upper bound is exclusive, so k runs from 0 to count - 1. The availability check
        // before this step ensures that count is at least 1.
        const int32_t k = ScriptRuntime::Ref<System::Random>(random)->Next(0, count);
        System::String* path = nullptr;
        int32_t at = 0;
        // The dictionary has no access by position, so the walk counts its entries and keeps the
        // k-th key.
        combinedTrackAvailability->ForEach([&](System::String* key, LayerType) {
            if (at++ == k)
                path = key;
        });
        TrackNodePool* pool = nullptr;
        builder->TryGetPool(path, pool);
        TrackQueueItem* item = queue->PushBack();
        item->trackPrefabPath = path;
        item->themeContext = query.theme;
        // A track without a pool counts as 0 metres and brings a length target no closer.
        item->approxLength = pool != nullptr ? pool->approxTrackLength : 0.0f;
        sum += item->approxLength;
        ++pushed;
        // Tested after the push, so the total usually ends somewhat above the target, by less than
        // the length of the last piece.
        if (query.targetLength != -1.0f && sum >= query.targetLength)
            break;
    }
}

// Pushes one piece for each lane item layer in shuffled order, starting again when the layers run
// out. It returns false if no layer fits.
bool QueueConstructor::PushLaneItemTracks(const ScriptRuntime::Ref<TrackQueue>& queue, System::Random* random,
                                          MetaList* laneMetas, const QueueQuery& query, int32_t reporting,
                                          int32_t& pushed, float& sum)
{
    // Passing the combined availability means that every accepted layer has at least one track the
    // request can use, which the track choice below depends on.
    PopulateMetaList(metaListScratch, metaListRejectionScratch, laneMetas, query.theme, query.laneRequire,
                     query.laneExclude, query.trackRequire, query.trackExclude, query.minDifficulty,
                     query.maxDifficulty, query.layers, combinedTrackAvailability, nullptr, query.lanePath);
    if (metaListScratch->get_Count() == 0)
    {
        // The rejection list still holds the reasons from the call just above, so the report can
        // be built straight from it.
        if (QueueShares(reporting, int32_t(ErrorReport::NoLaneItemsAvailable)))
            GameLogError("No LaneItem layer & Track combo matched requirements. Check it has been added to the layer "
                         "matrices, also check the track categories, track set, and Layer categories. "
                         "Requirements & Rejection reasons:\n" +
                         QueueSummary(query, true, true, nullptr) +
                         QueueRejections(laneMetas, metaListRejectionScratch));
        return false;
    }
    Random_Shuffle::Shuffle(random, metaListScratch);
    // The accepted layers are used in turn; the layer steps after this reuse the scratch lists only once it is done.
    MetaList* accepted = metaListScratch;
    int32_t i = -1;
    while (WantsMore(query, pushed))
    {
        // Ends a request whose pieces add too little length to ever reach the target. The test
        // comes before the push, so at most 1001 pieces are added. What has been pushed so far is
        // kept and still counts as success.
        if (pushed > 1000)
        {
            GameLogError("[TrackBuilder] Breakout:" + std::to_string(pushed + 1));
            break;
        }
        ++i;
        // All accepted layers have been used, so the same shuffled order starts over. The repeat
        // is reported on each new round, if that kind of report is wanted.
        if (i == accepted->get_Count())
        {
            i = 0;
            if (QueueShares(reporting, int32_t(ErrorReport::LaneItemsRepeated)))
                GameLogError(
                    "Track QueueConstructor had to repeat laneItem layers to fill length:" +
                    TrackText(ScriptRuntime::NumberToString(query.targetLength)) +
                    " meters or track count:" + std::to_string(query.targetCount) + ". Found " +
                    std::to_string(accepted->get_Count()) + " valid lane item layers & valid tracks using spec:\n" +
                    QueueSummary(query, false, true, nullptr) + QueueRejections(laneMetas, metaListRejectionScratch));
        }
        TrackLayerMeta* layer = accepted->get_Item(i);
        // Collects this layer's tracks that also passed the combined check. A layer can have
        // caches for tracks that lack a base mesh or fall into an excluded category, and those
        // must not be picked.
        trackLayerCacheAvailability->Clear();
        layer->trackLayerCaches->ForEach([&](System::String* path, TrackLayerCache* cache) {
            if (combinedTrackAvailability->ContainsKey(path))
                trackLayerCacheAvailability->Add(cache);
        });
        const int32_t n = trackLayerCacheAvailability->get_Count();
        // Cannot be empty as long as the lists agree: PopulateMetaList accepted the layer because
        // one of its tracks is in the same availability list.
        if (n == 0)
            ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New(
                "Expected a TrackLayer to have a valid track at this point in QueueConstruction query")));
        TrackLayerCache* cache = trackLayerCacheAvailability->get_Item(Random_NextExt::NextInt(random, 0, n));
        TrackQueueItem* item = queue->PushBack();
        item->laneitem = layer->layerPath;
        item->trackPrefabPath = cache->trackPrefabPath;
        item->themeContext = query.theme;
        item->approxLength = cache->trackLength;
        sum += cache->trackLength;
        ++pushed;
        // With a target of 100 and pieces of 40 metres, the sums are 40, 80 and 120, so three
        // pieces are added.
        if (query.targetLength != -1.0f && sum >= query.targetLength)
            break;
    }
    return true;
}

// Completes the new pieces, one distinct track at a time. Only a missing base mesh can fail the
// request, and only when base meshes were asked for.
bool QueueConstructor::AssignTrackLayers(const ScriptRuntime::Ref<TrackQueue>& queue, int32_t start,
                                         const ScriptRuntime::Ref<TrackBuilder>& builder,
                                         ThemedLayerMatrices* matrices, MetaList* baseMetas, const QueueQuery& query,
                                         System::Random* random)
{
    const bool needBase = QueueShares(int32_t(query.layers), int32_t(LayerType::BaseMeshes));
    tracksAddedScratch->Clear();
    MetaList* decoMetas = matrices->decorations != nullptr ? matrices->decorations->layerMeta : nullptr;
    MetaList* boostMetas = builder->boostLayerMatrix != nullptr ? builder->boostLayerMatrix->layerMeta : nullptr;
    for (int32_t i = start; i < queue->get_count(); ++i)
    {
        System::String* path = queue->get_Item(i)->trackPrefabPath;
        // AssignLayers has already served every new item on this track. Running it again would
        // shuffle and deal the layers a second time.
        if (tracksAddedScratch->ContainsKey(path))
            continue;
        // AssignLayers stands before needBase so that it always runs: base meshes are given out
        // even when the request doesn't insist on them, and just the failure is then ignored.
        if (!AssignLayers(queue.Get(), start, path, baseMetas, query.theme, query.baseRequire, query.baseExclude,
                          query.trackRequire, query.trackExclude, query.layers, query.basePath, random,
                          kQueueBaseMesh) &&
            needBase)
        {
            // Lists the query as this step applied it, with the full difficulty range and the
            // track as the restriction. It has to be built before the decoration step refills the
            // rejection list.
            GameLogError(
                "No BaseMeshes layer & Track combination fits requirements. Check track categories, track set, "
                "Layer categories, and layer matrix.:\n" +
                QueueSummary(QueueQuery{query.theme, 0.0f, 1.0f, query.targetLength, query.targetCount,
                                        query.trackRequire, query.trackExclude, query.layers, query.laneRequire,
                                        query.laneExclude, query.baseRequire, query.baseExclude, query.decoRequire,
                                        query.decoExclude, query.boostRequire, query.boostExclude, query.lanePath,
                                        path},
                             true, false, path) +
                QueueRejections(baseMetas, metaListRejectionScratch));
            return false;
        }
        // Decorations and boost layers are optional, so the results are ignored and an item
        // without a match keeps the path it had. A missing matrix gives a null list, which simply
        // matches nothing.
        AssignLayers(queue.Get(), start, path, decoMetas, query.theme, query.decoRequire, query.decoExclude,
                     query.trackRequire, query.trackExclude, query.layers, nullptr, random, kQueueDecoration);
        AssignLayers(queue.Get(), start, path, boostMetas, query.theme, query.boostRequire, query.boostExclude,
                     query.trackRequire, query.trackExclude, query.layers, nullptr, random, kQueueBoost);
        tracksAddedScratch->set_Item(path, true);
    }
    return true;
}

// Unpacks a criteria record into the full request. The record carries no difficulty, so 0 to 1 is
// passed.
float QueueConstructor::EnqueueTracks(TrackQueue*& pQueue, int32_t& pTracksAdded, System::Random* pRandom,
                                      TrackBuilder* pBuilder, Context* pThemeContext,
                                      EndlessTrackCriteriaData* pCriteriaData, float pQueueTargetLength,
                                      int32_t pQueueTargetCount)
{
    ScriptRuntime::Ref<EndlessTrackCriteriaData> c(pCriteriaData);
    return EnqueueTracks(pQueue, pTracksAdded, pRandom, pBuilder, pThemeContext, 0.0f, 1.0f, pQueueTargetLength,
                         pQueueTargetCount, c->trackCatsRequire, c->trackCatsExclude, c->layersRequired,
                         c->laneItemsRequire, c->laneItemsExclude, c->baseMeshesRequire, c->baseMeshesExclude,
                         c->decorationsRequire, c->decorationsExclude, c->boostLayerRequire, c->boostLayerExclude,
                         c->laneItemPathContains, c->baseMeshPathContains, c->errorReporting);
}

}

// Registered as a flags enum because one layer can be rejected for several reasons at once, and
// the reports print the combined value.
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, LayerRejection, "", "LayerRejection", Game::GetScriptImage,
                               GRUM_ENUM_LayerRejection)

SCRIPT_DEFINE_CLASS(Game::QueueConstructor, System::Object, "", "QueueConstructor", Game::GetScriptImage)
{
    // Names the constructor that takes the scratch size; its parameter list has to agree with the
    // C++ constructor above.
    builder.Constructor<int32_t>();
    SCRIPT_FIELD(metaListScratch, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(metaListRejectionScratch, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(combinedTrackAvailability, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(laneitemTrackAvailability, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(basemeshTrackAvailability, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(trackLayerCacheAvailability, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(tracksAddedScratch, ScriptRuntime::kFieldPrivate);
    // These three helpers are registered with the script runtime, so a change to their signatures
    // also changes what scripts see.
    SCRIPT_METHOD(PopulateMetaList);
    SCRIPT_METHOD(ConstructTrackAvailabilityList);
    SCRIPT_METHOD(CompileRejections);
}
