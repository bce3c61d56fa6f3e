#pragma once

#include "Game/Track/Nodes/TrackNodeLayerMgr.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One live piece in the chain laid ahead of the hero: the node owns a pooled track piece under its own object,
// links to the node before it and to one node per output, the connection offsets baked once when the piece is
// built, and four layer managers that place the piece's track objects around the hero each frame.

namespace Game
{

class Context;
class TrackBase;
class TrackBuilder;
class TrackLayerMeta;
class TrackNodePool;

#define GRUM_ENUM_LayerMgrId(ENTRY) \
    ENTRY(BaseMesh, 0) \
    ENTRY(Decoration, 1) \
    ENTRY(LaneItem, 2) \
    ENTRY(BoostLayer, 3)
enum class LayerMgrId : int32_t
{
    GRUM_ENUM_LayerMgrId(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayerMgrId);

#define GRUM_ENUM_LayerMgrFlags(ENTRY) \
    ENTRY(BaseMesh, 1) \
    ENTRY(Decoration, 2) \
    ENTRY(LaneItem, 4) \
    ENTRY(BoostLayer, 8) \
    ENTRY(All, 32767)
enum class LayerMgrFlags : int32_t
{
    GRUM_ENUM_LayerMgrFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayerMgrFlags);

// A test the node searches apply to each node they pass.
template <class T>
struct IEvaluator
{
    virtual bool Evaluate(T value) = 0;

protected:
    ~IEvaluator() = default;
};

class TrackNode;

// The node that holds one piece. The search sets the piece, and clears it again so no stale piece is held.
class EvaluateIsTrackBase final : public IEvaluator<TrackNode*>
{
public:
    bool Evaluate(TrackNode* value) override;
    EvaluateIsTrackBase* Reset(TrackBase* track)
    {
        target = track;
        return this;
    }
    TrackBase* target = nullptr;
};

// A node with at least one empty output.
class EvaluateHasEmptyOutputs final : public IEvaluator<TrackNode*>
{
public:
    bool Evaluate(TrackNode* value) override;
};

class TrackNode : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackNode)
public:
    using NodeArray = ScriptRuntime::ArrayOf<TrackNode*>;
    using FloatTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<float>*>;
    using RotationTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>*>;
    using PositionTable = ScriptRuntime::ArrayOf<ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*>;

    static constexpr int32_t kLayerIdMax = 4;

    TrackNode();

    // Adopts a freshly instantiated piece: parents it, builds its instance and bakes the connection tables.
    using NodeList = System::Collections::Generic::List<TrackNode*>;

    void Initialise(TrackBuilder* pParentBuilder, TrackNodePool* pParentPool, TrackBase* pInstance);
    void OnTrackTakenFromPool() {}
    // Clears every layer: views returned, destroyed marks forgotten.
    void OnTrackReturnToToPool();
    void AddTrackLayers(float pSpeed, Context* pThemeContext, TrackLayerMeta* pLaneItemMeta,
                        TrackLayerMeta* pBaseMeshMeta, TrackLayerMeta* pBoostLayerMeta, TrackLayerMeta* pDecorationMeta,
                        int32_t pLaneItemConfigIdx, int32_t pBaseMeshConfigIdx, int32_t pDecorationConfigIdx,
                        int32_t pBoostLayerConfigIdx);
    TrackNodeLayerMgr* GetLayerMgr(LayerMgrId id);
    Context* get_themeContext() { return _themeContext; }
    void set_themeContext(Context* value) { _themeContext = value; }
    System::String* get_trackPrefabPath();

    // Moves the child's piece so that its input lies on this piece's output, then links nodes and pieces.
    void ConnectChild(TrackNode* childNode, int32_t outputId, int32_t childTrackInputId);
    void DisconnectChild(TrackNode* child);
    void Disconnect();
    void FinaliseNodeMovement();
    int32_t GetOutputIdOfChild(TrackNode* pChild);
    TrackNode* GetAnyChildNode();
    float GetConnectionLength(int32_t pInputId, int32_t pOutputId);
    void BakeConnectionDeltas();
    // A fixed-shape piece's extent along its local z.
    float GetApproxLength();
    // 0 at the piece's start, 1 at its end, clamped.
    float GetApproximateTravelInTrack(OrrinEngine::Vector3 pPos);
    float GetApproximateDistanceFromTravelInTrack(float pTravelT);

    // Every walk takes a destroyed node for an empty slot.
    TrackNode* FindRoot();
    TrackNode* FindRoot(float pGrumDistanceToThisTrack, float& pGrumDistanceToRoot);
    TrackNode* FindNodeWithTrack(TrackBase* track);
    // Searches below the root, which is never tested.
    TrackNode* FindNode(IEvaluator<TrackNode*>* func);
    // Each level's children before their descendants.
    TrackNode* FindNodeInDescendants(IEvaluator<TrackNode*>* func);
    void FindNodesInDescendants(NodeList*& found, IEvaluator<TrackNode*>* func);
    static inline EvaluateIsTrackBase EvaluatorIsTrackBase;
    static inline EvaluateHasEmptyOutputs EvaluatorHasEmptyOutputs;
    void FindAllDescendants(NodeList*& outChildNodes, TrackNode* exclude);
    // Every node of the tree except this one and those below it, root first.
    NodeList* FindAllPrevious(NodeList*& prev);
    // The nodes with a free output.
    void FindTips(NodeList*& nodes);
    int32_t FindMaxDepth(int32_t currentDepth);

    // Called on the hero's current node: updates the layers of the whole tree around the hero.
    void UpdateNodeTree(float pGrumDistanceToThisTrack, float pObjectRangeAhead, float pObjectRangeBehind,
                        float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType,
                        LayerMgrFlags pUpdateLayers);
    void UpdateDownTree(float pGrumDistanceToThisTrack, float pObjectRangeAhead, float pObjectRangeBehind,
                        float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType,
                        LayerMgrFlags pUpdateLayers);
    void UpdateViewAssetsInRange(float pGrumDistanceToThisTrack, float pObjectRangeAhead, float pObjectRangeBehind,
                                 float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType,
                                 LayerMgrFlags pUpdateLayers);
    void ReturnAllViewObjects(LayerMgrFlags pLayers);
    void DestroyViewsInRangeFromTreeRoot(float pTrackToGrumDistance, float pDestroyDistanceAhead,
                                         float pDestroyDistanceBehind, RangeType pRangeType, LayerMgrFlags pLayers,
                                         DestroyType pDestroyType);
    void DestroyViewsInRangeDownTree(float pTrackToGrumDistance, float pDestroyDistanceAhead,
                                     float pDestroyDistanceBehind, RangeType pRangeType, LayerMgrFlags pLayers,
                                     DestroyType pDestroyType);
    void DestroyViewsInRange(float pTrackToGrumDistance, float pDestroyDistanceAhead, float pDestroyDistanceBehind,
                             RangeType pRangeType, LayerMgrFlags pLayers, DestroyType pDestroyType);

    TrackBuilder* parentBuilder = nullptr;
    TrackNodePool* parentPool = nullptr;
    TrackNode* parentNode = nullptr;
    NodeArray* childNodes = nullptr;
    TrackBase* trackInstance = nullptr;
    float speed = 0.0f;
    FloatTable* connectionLengths = nullptr;
    RotationTable* connectionDeltaRotations = nullptr;
    PositionTable* connectionDeltaPositions = nullptr;
    Context* _themeContext = nullptr;
    ScriptRuntime::ArrayOf<TrackNodeLayerMgr*>* layerMgrs = nullptr;
    bool isDynamicTrack = false;
    // The piece's length, read once: the per-frame walks need it several times per node.
    float approxLength = 0.0f;
};

}
