#pragma once

#include "Game/Track/DecorationLevel.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Transform;
}

// Turns queued pieces into live track nodes and takes them back behind the hero. It owns everything the live
// track needs: the pools of pre-built pieces, the layer matrices, the layer asset and object pools, the live nodes
// and the node the hero is on. Before a run it builds all of that in time slices.

namespace Game
{

class Context;
class ObjectPoolGroup;
class ThemedLayerMatrices;
class ThemePoolGroup;
class TrackBuilderData;
class TrackLayerMatrix;
class TrackNodePool;
class TrackQueueItem;
class YieldTimer;
struct ClosestSplineResult;

class TrackBuilder : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackBuilder)
public:
    using NodeList = System::Collections::Generic::List<TrackNode*>;
    using PoolList = System::Collections::Generic::List<TrackNodePool*>;
    using PoolMap = System::Collections::Generic::Dictionary<System::String*, TrackNodePool*>;
    using ContextList = System::Collections::Generic::List<Context*>;
    using ThemedMatrices = System::Collections::Generic::Dictionary<Context*, ThemedLayerMatrices*>;
    using ProgressReport = System::Action<float>;

    TrackBuilder();

    OrrinEngine::Transform* get_trackPoolsGroup();
    OrrinEngine::Transform* get_layerMatrixGroup();
    OrrinEngine::Transform* get_activePooledTrackGroup();
    int32_t get_assetPoolMultiplier() { return 2; }
    int32_t get_objectPoolMultiplier() { return 2; }
    TrackNode* get_current() { return _current; }
    DecorationLevel get_decorationLevel() { return _decorationLevel; }

    // Null, with the reason logged, when the item's theme is not built or loaded, or its piece has no free node;
    // nothing is taken then.
    TrackNode* AddTrack(TrackQueueItem* pItem, int32_t pTipId);
    TrackNode* NextFromQueue();
    void SetCurrentNode(TrackNode* pNode, int32_t pCullStartOffset);
    // Newest first; the live group goes with the last node.
    void CullActiveTracks();
    void CullBefore(TrackNode* node);
    void CullNode(TrackNode* pNode);
    TrackNode* FindActiveNodeWithTrack(TrackBase* pTrackInstance);
    TrackNode* FindClosestNode(OrrinEngine::Vector3 pPos, ClosestSplineResult& pClosest);
    int32_t FindLayersAhead();
    int32_t FindActiveLayerCount();
    void UpdateFromCurrentNode(float pTravelT, LayerMgrFlags pUpdateLayers);
    bool TryGetPool(System::String* pTrackPath, TrackNodePool*& pPool);
    bool IsAssetThemeLoaded(Context* pContext);
    int32_t get_loadedAssetThemesCount();
    Context* GetLoadedAssetTheme(int32_t pIndex);
    // Destroys at once, not at the end of the frame.
    void DestroyAll();
    void DestroyTrackPool();
    void DestroyTrackLayerMatrices();
    void DestroyAllPools();
    void ContextLostCheck(System::Object* nullCheck);
    [[noreturn]] static void ThrowContextLostException();

    ScriptRuntime::Enumerator BuildAll(ContextList* pAllThemes, ContextList* pLoadThemes,
                                       DecorationLevel pDecorationLevel, YieldTimer* pYieldTimer,
                                       ProgressReport* pOnProgress);
    ScriptRuntime::Enumerator BuildTrackPools(YieldTimer* pTimer, ProgressReport* pOnProgressReport);
    ScriptRuntime::Enumerator LoadAllLayerMatrices(ContextList* pThemes, DecorationLevel pDecorationLevel,
                                                   YieldTimer* pTimer, ProgressReport* pOnProgress);
    ScriptRuntime::Enumerator BuildPoolRequirements(YieldTimer* pYieldTimer, ProgressReport* pProgessReport);
    ScriptRuntime::Enumerator UpdatePoolsForThemes(ContextList* pThemes, YieldTimer* pYieldTimer,
                                                   ProgressReport* pOnProgress);
    ScriptRuntime::Enumerator UpdatePoolTargetInstanceCounts(ContextList* pActiveThemes, int32_t pAssetPoolMultiplier,
                                                             int32_t pObjectPoolMultiplier, YieldTimer* pYieldTimer,
                                                             ProgressReport* pOnProgressReport);
    ScriptRuntime::Enumerator UpdatePoolActualInstanceCounts(UpdateType pUpdateTypeX, YieldTimer* pTimer,
                                                             ProgressReport* pOnProgressReport);
    static ScriptRuntime::Enumerator UnloadUnusedAssets(ProgressReport* pOnProgress);
    void LoadLaneItemTrackLayers(DecorationLevel pDecorationLevel);
    void LoadThemedTrackLayerMatrices(Context* matrixThemeContext);
    // A path pooled twice is refused with a message; the first pool keeps it.
    void ConstructTrackPoolMaps();

    TrackBuilderData* data = nullptr;
    TrackLayerMatrix* laneItemMatrix = nullptr;
    TrackLayerMatrix* boostLayerMatrix = nullptr;
    NodeList* activeTracks = nullptr;
    PoolList* trackPools = nullptr;
    PoolMap* trackPoolsDict = nullptr;
    OrrinEngine::Transform* _trackPoolGroup = nullptr;
    OrrinEngine::Transform* _layerMatrixGroup = nullptr;
    OrrinEngine::Transform* _activePooledTrackGroup = nullptr;
    // The nodes a cull finds, kept so that culling allocates nothing once it has grown.
    NodeList* _cullScratch = nullptr;
    ScriptRuntime::ArrayOf<Context*>* loadedAssetThemes = nullptr;
    ThemedMatrices* themedLayerMatrices = nullptr;
    ThemePoolGroup* layerAssetPools = nullptr;
    ObjectPoolGroup* layerObjectPools = nullptr;
    System::Collections::Generic::List<TrackQueueItem*>* queue = nullptr;
    int32_t queuePos = 0;
    NodeList* scratchAddTrack_tips = nullptr;
    float objectRangeAhead = 200.0f;
    float objectRangeBehind = 100.0f;
    float assetRangeAhead = 100.0f;
    float assetRangeBehind = 50.0f;
    DecorationLevel _decorationLevel = DecorationLevel::Fastest;
    TrackNode* _current = nullptr;

private:
    TrackLayerMatrix* NewMatrix(System::String* name, OrrinEngine::Transform* parent, System::String* dataPath,
                                DecorationLevel level);
    TrackLayerMatrix* LoadThemedMatrix(System::String* path, const char* field, ThemedLayerMatrices* record);
    System::Collections::Generic::List<TrackLayerMatrix*>* MatricesFor(ThemedLayerMatrices* themed);
    void ResolveMeta(TrackLayerMatrix* matrix, System::String* layerPath, const char* opening, TrackQueueItem* item,
                     TrackLayerMeta*& meta);
};

}
