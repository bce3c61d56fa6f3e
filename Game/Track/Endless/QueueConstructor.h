#pragma once

#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/LayerCategory.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace System
{
class Random;
class String;
}

namespace ScriptRuntime
{
template <class T>
class Ref;
}

namespace System::Text
{
class StringBuilder;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// Chooses track pieces and the four object layers of each for one request (criteria plus a target length or
// count) and pushes them on a queue, every pick among equals drawn from the caller's generator. Its lists are
// kept between requests, so a request allocates nothing once they have grown.

namespace Game
{

class Context;
class TrackBuilder;
class TrackLayerCache;
class TrackLayerMeta;
class ThemedLayerMatrices;
class TrackQueue;
struct QueueQuery;

#define GRUM_ENUM_LayerRejection(ENTRY) \
    ENTRY(LayerCategoryRequirementsNotMet, 1) \
    ENTRY(LayerCategoryExcluded, 2) \
    ENTRY(SpeedOutOfRange, 4) \
    ENTRY(DifficultyOutOfRange, 8) \
    ENTRY(NoCacheForSpecifiedTrackPath, 16) \
    ENTRY(LayerPathDidNotMatchSpec, 32) \
    ENTRY(TrackCategoryRequirementsNotMet, 64) \
    ENTRY(TrackCategoriesExcluded, 128) \
    ENTRY(TracksNotInAvailableList, 256) \
    ENTRY(ThemeExcluded, 512)
enum class LayerRejection : int32_t
{
    GRUM_ENUM_LayerRejection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayerRejection);

class QueueConstructor : public System::Object
{
    SCRIPT_CLASS(QueueConstructor)
public:
    using MetaList = System::Collections::Generic::List<TrackLayerMeta*>;
    using RejectionList = System::Collections::Generic::List<LayerRejection>;
    using Availability = System::Collections::Generic::Dictionary<System::String*, LayerType>;

    explicit QueueConstructor(int32_t pMaxScratchSize);

    // A target of -1 is no limit; callers set at least one. Returns the summed length pushed.
    float EnqueueTracks(TrackQueue*& pQueue, int32_t& pTracksAdded, System::Random* pRandom, TrackBuilder* pBuilder,
                        Context* pThemeContext, float pMinDifficulty, float pMaxDifficulty, float pQueueTargetLength,
                        int32_t pQueueTargetCount, TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude,
                        LayerType pLayersRequired, LayerCategory pLaneItemsRequire, LayerCategory pLaneItemsExclude,
                        LayerCategory pBaseMeshesRequire, LayerCategory pBaseMeshesExclude,
                        LayerCategory pDecorationsRequire, LayerCategory pDecorationsExclude,
                        LayerCategory pBoostLayerRequire, LayerCategory pBoostLayerExclude,
                        System::String* pLaneItemPathContains, System::String* pBaseMeshPathContains,
                        ErrorReport pErrorReporting);
    float EnqueueTracks(TrackQueue*& pQueue, int32_t& pTracksAdded, System::Random* pRandom, TrackBuilder* pBuilder,
                        Context* pThemeContext, EndlessTrackCriteriaData* pCriteriaData, float pQueueTargetLength,
                        int32_t pQueueTargetCount);
    // All required layer categories must be present here (unlike the availability step, where one suffices).
    static void PopulateMetaList(MetaList*& pScratch, RejectionList*& pMetaListRejections, MetaList* pMetaList,
                                 Context* pThemeContext, LayerCategory pLayerCatsRequire,
                                 LayerCategory pLayerCatsExclude, TrackCategory pTrackCatsRequire,
                                 TrackCategory pTrackCatsExclude, float pMinDifficulty, float pMaxDifficulty,
                                 LayerType pLayersRequired, Availability* pTrackAvailability,
                                 System::String* pRestrictToTrackPath, System::String* pLayerPathContains);
    void ConstructTrackAvailabilityList(Availability*& pTrackDict, MetaList* pLayerMeta, LayerType pFlagToSet,
                                        float pMinDifficulty, float pMaxDifficulty, LayerCategory pLayerCatsRequire,
                                        LayerCategory pLayerCatsExclude, TrackCategory pTrackCatsRequire,
                                        TrackCategory pTrackCatsExclude, System::String* pLayerPathContains);
    static void CompileRejections(System::Text::StringBuilder*& pResults, MetaList* pMeta,
                                  RejectionList* pRejections);

    MetaList* metaListScratch = nullptr;
    RejectionList* metaListRejectionScratch = nullptr;
    Availability* combinedTrackAvailability = nullptr;
    Availability* laneitemTrackAvailability = nullptr;
    Availability* basemeshTrackAvailability = nullptr;
    System::Collections::Generic::List<TrackLayerCache*>* trackLayerCacheAvailability = nullptr;
    System::Collections::Generic::Dictionary<System::String*, bool>* tracksAddedScratch = nullptr;

private:
    // The steps of EnqueueTracks. The availability of tracks for the request; false, reported, when none is.
    bool CollectTrackAvailability(MetaList* laneMetas, MetaList* baseMetas, const QueueQuery& query,
                                  int32_t reporting);
    // The request wants another track after pushed ones.
    static bool WantsMore(const QueueQuery& query, int32_t pushed);
    // Without lane items: available tracks drawn at random.
    void PushAnyTracks(const ScriptRuntime::Ref<TrackQueue>& queue, const ScriptRuntime::Ref<TrackBuilder>& builder,
                       System::Random* random, const QueueQuery& query, int32_t& pushed, float& sum);
    // With lane items: the accepted lane item layers in a shuffled turn, each on one of its available tracks;
    // false, reported, when no layer is accepted.
    bool PushLaneItemTracks(const ScriptRuntime::Ref<TrackQueue>& queue, System::Random* random, MetaList* laneMetas,
                            const QueueQuery& query, int32_t reporting, int32_t& pushed, float& sum);
    // The base mesh, decoration and boost layers of each pushed track; false, reported, when a needed base mesh
    // has none.
    bool AssignTrackLayers(const ScriptRuntime::Ref<TrackQueue>& queue, int32_t start,
                           const ScriptRuntime::Ref<TrackBuilder>& builder, ThemedLayerMatrices* matrices,
                           MetaList* baseMetas, const QueueQuery& query, System::Random* random);
    // Gives every pushed item of one track path the next accepted layer of a matrix, cycling.
    bool AssignLayers(TrackQueue* queue, int32_t first, System::String* trackPath, MetaList* layers,
                      Context* theme, LayerCategory require, LayerCategory exclude, TrackCategory trackRequire,
                      TrackCategory trackExclude, LayerType layersRequired, System::String* pathContains,
                      System::Random* random, int32_t field);
};

}
