#pragma once

#include "Game/Track/Objects/TrackLayer.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// Places the objects of one layer on one live node: a view slot per record and repetition, a view taken from
// the object pools while the record is within the object range and given back when it leaves, and a mark on
// records destroyed on this node so they stay gone until the node is reused.

namespace Game
{

class AssetToken;
class Context;
class TrackLayerCache;
class TrackLayerMeta;
class TrackNode;
class TrackObjectData;
struct ITrackObjectData;
struct IThemedAssetPool;
struct ITrackObjectTrackView;

#define GRUM_ENUM_DestroyType(ENTRY) \
    ENTRY(UnderBoost, 0) \
    ENTRY(BoostLandingPoint, 1) \
    ENTRY(SkateboardCollision, 2)
enum class DestroyType : int32_t
{
    GRUM_ENUM_DestroyType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DestroyType);

#define GRUM_ENUM_ViewState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Destroyed, 2)
enum class ViewState : int32_t
{
    GRUM_ENUM_ViewState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ViewState);

class TrackNodeLayerMgr : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackNodeLayerMgr)
public:
    static constexpr int32_t kMaxViews = 1024;
    static constexpr int32_t kMaxData = 128;

    TrackNodeLayerMgr();

    void Awake();
    // A configuration that names none of the layer's leaves the slot empty, as does a layer without a placement
    // on this node's piece.
    void SetLayer(TrackLayerMeta* pLayerMeta, Context* pThemeContext, int32_t pConfigIdx);
    void ClearLayer();
    void ReturnAllViewObjects();
    void ResetViewStates();
    void RemoveView(int32_t viewId);
    void DestroyGroup(System::String* pContiguousGroup);
    ITrackObjectData* GetDataForViewId(int32_t viewId);
    void UpdateViewAssetsInRange(IThemedAssetPool* pGlobalAssetPools, float pGrumDistAlongTrack,
                                 float pObjectRangeAhead, float pObjectRangeBehind, float pAssetRangeAhead,
                                 float pAssetRangeBehind, RangeType pRangeType);
    void DestroyViewsInRange(float pGrumDistAlongTrack, float pDestroyRangeAhead, float pDestroyRangeBehind,
                             RangeType pRangeType, DestroyType pDestroyType);
    // Whether a sky record spanning objStart to objEnd in unscaled track distance shows under the boost from
    // boostStart to boostEnd: a partial one when it overlaps the boost, a complete one when it lies wholly
    // inside it; both limits count.
    static bool IsSkyRecordInBoost(bool partial, float objStart, float objEnd, float boostStart, float boostEnd);
    void DebugLogDestroytems(System::String* msg, System::Object* source);
    // With the slot's view as context, or its record's when the slot has no view.
    void DebugLogDestroytems(System::String* msg, int32_t viewId);
    int32_t get_maxLayerViews() { return _maxLayerViews; }
    int32_t get_activeViewCount() { return _activeViewCount; }

    // Each destruction is logged while the track's developer window shows.
    static inline bool logDestroyedItems = false;

    TrackNode* parentNode = nullptr;
    TrackLayerMeta* layerMeta = nullptr;
    TrackLayerCache* layerTrackCache = nullptr;
    int32_t layerConfigIdx = -1;
    Context* themeContext = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* viewTokens = nullptr;
    ScriptRuntime::ArrayOf<ITrackObjectTrackView*>* views = nullptr;
    // ViewState flags.
    ScriptRuntime::ArrayOf<int32_t>* viewStates = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    int32_t _maxLayerViews = 0;
    int32_t _activeViewCount = 0;
    // The records of the configuration in use, so the per-frame walk looks nothing up.
    ScriptRuntime::ArrayOf<ITrackObjectData*>* records = nullptr;
    // Each record's place along a fixed-shape piece.
    ScriptRuntime::ArrayOf<float>* recordPositions = nullptr;
    // Each record's pooling range (min, max) and whether it stands on the floor, in record order.
    ScriptRuntime::ArrayOf<float>* recordRanges = nullptr;
    ScriptRuntime::ArrayOf<bool>* recordOnFloor = nullptr;

private:
    bool IsRecordInRange(int32_t record, int32_t viewId, float scale, float distToHero, float objAhead,
                         float objBehind, RangeType rangeType);
    bool ApplyView(int32_t viewId, ITrackObjectData* data, IThemedAssetPool* pools, float offset, float scale);
};

}
