#pragma once

#include "Game/Track/DecorationLevel.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace System
{
class Random;
class Type;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the track system knows of one object layer once the matrices are built: the pieces it may go on (one
// cache each), those it may not and why, its records per configuration, and the order in which its
// configurations are handed out.

namespace Game
{

class TrackBase;
class TrackLayer;
class TrackObjectData;
struct ITrackObjectData;

#define GRUM_ENUM_SkippedReason(ENTRY) \
    ENTRY(IgnoredInMatrix, 1) \
    ENTRY(NotEnabledForAnyMatrixTrackSets, 2) \
    ENTRY(ValidTracksArentInTrackSet, 4) \
    ENTRY(NoCompatibleTracks, 8) \
    ENTRY(NoSimilarTrackLengths, 16) \
    ENTRY(NoEnabledLayerConfigs, 32) \
    ENTRY(Unknown, 1073741824)
enum class SkippedReason : int32_t
{
    GRUM_ENUM_SkippedReason(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SkippedReason);

// One layer fitted to one track piece.
class TrackLayerCache : public System::Object
{
    SCRIPT_CLASS(TrackLayerCache)
public:
    // A fixed-shape piece is covered once at its depth.
    TrackLayerCache(System::String* pLayerPath, TrackLayer* pLayerPrefab, System::String* pTrackPath,
                    TrackBase* pTrackPrefab, TrackBase* pTrackInstance);

    System::String* sourceLayerPath = nullptr;
    TrackLayer* sourceLayer = nullptr;
    System::String* trackPrefabPath = nullptr;
    TrackBase* trackPrefab = nullptr;
    TrackBase* trackInstance = nullptr;
    float trackLength = 0.0f;
    int32_t iterations = 1;
    float scale = 1.0f;
};

class ConfigCache : public System::Object
{
    SCRIPT_CLASS(ConfigCache)
public:
    using GroupMap = System::Collections::Generic::Dictionary<System::String*, ScriptRuntime::ArrayOf<int32_t>*>;

    ConfigCache() {}

    int32_t get_configIdx() { return _configIdx; }
    int32_t get_configFlag() { return int32_t(1u << _configIdx); }
    ScriptRuntime::ArrayOf<ITrackObjectData*>* get_orderedTrackObjectData() { return _orderedTrackObjectData; }
    GroupMap* get_contiguousGroupIdxs() { return _contiguousGroupIdxs; }

    void Set(int32_t pConfigIdx, TrackLayer* pPrefab, DecorationLevel pDecorationLevel);
    // The ascending record indices of a contiguous group, or null for a name no record carries.
    ScriptRuntime::ArrayOf<int32_t>* GetDataIndexesForGroup(System::String* pGroup);

    int32_t _configIdx = 0;
    ScriptRuntime::ArrayOf<ITrackObjectData*>* _orderedTrackObjectData = nullptr;
    GroupMap* _contiguousGroupIdxs = nullptr;
};

class TrackLayerMeta : public System::Object
{
    SCRIPT_CLASS(TrackLayerMeta)
public:
    using CacheMap = System::Collections::Generic::Dictionary<System::String*, TrackLayerCache*>;
    // Reasons are kept as their flag words.
    using ReasonMap = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    using AssetCounts = System::Collections::Generic::Dictionary<System::String*, int32_t>;

    TrackLayerMeta() {}

    void Initialise(System::String* pLayerPath, TrackLayer* pLayerPrefab, DecorationLevel pDecorationLevel,
                    System::Random* pRand);
    // A path may be added once only.
    void AddTrack(System::String* pTrackPath, TrackBase* pTrackPrefab, TrackBase* pTrackInstance);
    // Reasons for one path accumulate.
    void AddRejectedTrack(System::String* pTrackPath, SkippedReason pReasons);
    bool HasCacheForTrack(System::String* pTrackPath);
    // Whether some one cached track meets both: shares a category with the required set (or none is required)
    // and none with the excluded set.
    bool HasTracks(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude);
    // Not found: no cache, and the recorded reasons or Unknown when there are none.
    bool TryGetTrackLayerCache(System::String* pTrackPath, TrackLayerCache*& pLayerCache,
                               SkippedReason& pPossibleFailiureReason);
    // Null for an index that names no configuration (-1 is "none fits"), so a caller cannot read past the list.
    ConfigCache* GetConfigCache(int32_t pLayerConfigIdx);
    // The layer's scaled asset needs over its caches.
    void ConstructAssetCounts(DecorationLevel pLevel, float pMaxViewableDistance);
    void ConstructObjectCounts(DecorationLevel level, float pMaxObjectDistance);
    void ResetCounts();
    void ShuffleConfigOrder();
    // Hands out the current entry, then advances; -1 when no configuration is enabled.
    int32_t DequeueConfigIdx();
    // Advances first, then returns the first entry whose speed range holds the speed; -1 (logged) when none.
    int32_t DequeueConfigIdx(float pSpeed);

    System::String* layerPath = nullptr;
    TrackLayer* layerPrefab = nullptr;
    int32_t maxLayerRepetition = 0;
    DecorationLevel decorationLevel = DecorationLevel::Fastest;
    CacheMap* trackLayerCaches = nullptr;
    ReasonMap* rejectedTrackReasons = nullptr;
    ScriptRuntime::ArrayOf<ConfigCache*>* configCaches = nullptr;
    AssetCounts* assetCounts = nullptr;
    System::Collections::Generic::Dictionary<System::Type*, int32_t>* objectCounts = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* configOrder = nullptr;
    int32_t configOrderPos = 0;
    System::Random* random = nullptr;
};

}
