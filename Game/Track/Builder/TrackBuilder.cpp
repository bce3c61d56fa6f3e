/*
 * Places track pieces in front of the hero, removes the ones behind and tears the builder's state
 * down again. AddTrack takes a node from the pool for the item's prefab path, hangs it on a tip of
 * the tree that starts at `_current`, and hands it the layer metas found in the matrices; CullNode
 * is the way back into the pool. SetCurrentNode moves the reference point that tips, depth counts
 * and range updates are measured from, and culls behind it. The pools, the matrices and the set of
 * loaded themes must have been built before AddTrack can succeed, and teardown starts with the
 * live nodes because they return to those pools.
 */
#include "Game/Track/Builder/TrackBuilder.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/Track/Builder/TrackLayerMatrixData.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ObjectPoolGroup.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

namespace
{
// Error messages go through here because AddTrack also has to report an item whose theme context
// is null.
std::string TrackBuilderContextText(Context* context)
{
    return context != nullptr ? TrackText(context->ContextText()) : std::string("null");
}

[[noreturn]] void TrackBuilderThrow(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New(message)));
}

// The slot is passed by reference, so the transform found or created is remembered for the next
// call. A slot whose object has been destroyed tests false just like an empty one, and the group
// is then looked up again. The inactive flag is applied only at that moment; later calls do not
// switch the group off a second time.
OrrinEngine::Transform* TrackBuilderGroup(OrrinEngine::Transform*& cached, OrrinEngine::Transform* parent,
                                          const char* name, bool inactive)
{
    if (!OrrinEngine::Object::op_Implicit(cached))
    {
        cached = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(parent, System::String::New(name));
        if (inactive)
            cached->get_gameObject()->SetActive(false);
    }
    return cached;
}
}

// These four containers are used without a null test, so they have to exist from construction on.
// The path map, the loaded theme array and the cull scratch list start out null instead, and the
// code that reads them tests for it.
TrackBuilder::TrackBuilder()
    : activeTracks(ScriptRuntime::New<NodeList>()), trackPools(ScriptRuntime::New<PoolList>()),
      themedLayerMatrices(ScriptRuntime::New<ThemedMatrices>()), scratchAddTrack_tips(ScriptRuntime::New<NodeList>(16))
{
}

// The group is inactive, so the pools parented under it, and whatever they keep below themselves,
// do not run while they wait.
OrrinEngine::Transform* TrackBuilder::get_trackPoolsGroup()
{
    return TrackBuilderGroup(_trackPoolGroup, get_transform().Get(), "Track Pools", true);
}

OrrinEngine::Transform* TrackBuilder::get_layerMatrixGroup()
{
    return TrackBuilderGroup(_layerMatrixGroup, get_transform().Get(), "Layer Matrices", true);
}

// Unlike the two groups above, this one stays active, because the nodes AddTrack moves under it
// have to run. CullActiveTracks destroys it, and the next AddTrack brings it back through this
// getter.
OrrinEngine::Transform* TrackBuilder::get_activePooledTrackGroup()
{
    return TrackBuilderGroup(_activePooledTrackGroup, get_transform().Get(), "Active Pooled Tracks", false);
}

// There are three outcomes: no matrix or no layer path leaves meta null, which AddTrack treats as
// no such layer; a known path fills meta; a path the matrix does not know throws. The opening text
// only names the matrix in the message.
void TrackBuilder::ResolveMeta(TrackLayerMatrix* matrix, System::String* layerPath, const char* opening,
                               TrackQueueItem* item, TrackLayerMeta*& meta)
{
    meta = nullptr;
    if (matrix == nullptr || System::String::IsNullOrEmpty(layerPath))
        return;
    if (matrix->TryGetMeta(layerPath, meta))
        return;
    TrackBuilderThrow(std::string("[TrackBuilder] AddTrack: ") + opening + " does not specify layer:" +
                      TrackText(layerPath) + " can be used on " + TrackText(item->trackPrefabPath) +
                      ". ( Layer Meta not found in themed Matrix:" + TrackText(matrix->get_name()) +
                      " for theme context:" + TrackBuilderContextText(item->themeContext) + ")");
}

// The checks run from theme to pool to tip, and each one logs and returns null. After them the
// node is taken, parented, recorded as active, placed, switched on and given its layers, in that
// order. A layer path missing from its matrix is not a null return but an exception from
// ResolveMeta.
TrackNode* TrackBuilder::AddTrack(TrackQueueItem* pItem, int32_t pTipId)
{
    ScriptRuntime::Ref<TrackQueueItem> item(pItem);
    auto* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    ThemedLayerMatrices* themed = nullptr;
    // The null test comes first because a null reference is not allowed as a dictionary key.
    if (item->themeContext == nullptr || !themedLayerMatrices->TryGetValue(item->themeContext, themed))
    {
        GameLogError("Cannot add TrackQueueItem as Layer Meta is not loaded for theme context:" +
                         TrackBuilderContextText(item->themeContext),
                     self);
        return nullptr;
    }
    // Matrices and assets are loaded for separate lists of themes, so a theme can pass the matrix
    // test above and still have no asset pools.
    if (!IsAssetThemeLoaded(item->themeContext))
    {
        GameLogError("Cannot add TrackQueueItem as Assets Pools are not loaded for Theme Context:" +
                         TrackBuilderContextText(item->themeContext),
                     self);
        return nullptr;
    }
    // The list is reused between calls and still holds the tips of the last one. With no current
    // node it stays empty.
    scratchAddTrack_tips->Clear();
    if (OrrinEngine::Object::op_Implicit(_current))
        _current->FindTips(scratchAddTrack_tips);
    // Everything is checked before a node is taken, so a refusal never leaves a node half-placed.
    TrackNodePool* pool = nullptr;
    if (!TryGetPool(item->trackPrefabPath, pool))
    {
        GameLogError("[TrackBuilder] AddTrack: no pool for track " + TrackText(item->trackPrefabPath), self);
        return nullptr;
    }
    // An empty pool refuses the piece; it is not grown here, so the instance count of the track
    // set limits how many copies can be live at once.
    if (pool->get_count() == 0)
    {
        GameLogError("[TrackBuilder] AddTrack: no free node of " + TrackText(item->trackPrefabPath), self);
        return nullptr;
    }
    // Without a current node the piece becomes the root and pTipId is ignored. Otherwise the id
    // has to index the tips just found: with two tips, 0 and 1 pass while -1 and 2 are refused.
    const bool first = !OrrinEngine::Object::op_Implicit(_current);
    if (!first && (pTipId < 0 || pTipId >= scratchAddTrack_tips->get_Count()))
    {
        GameLogError("[TrackBuilder] AddTrack: tip " + std::to_string(pTipId) + " of " +
                         std::to_string(scratchAddTrack_tips->get_Count()) + " does not exist",
                     self);
        return nullptr;
    }
    ScriptRuntime::Ref<TrackNode> node(pool->TakeFromPool());
    node->get_transform()->SetParent(get_activePooledTrackGroup(), true);
    // The entry is what FindActiveNodeWithTrack, FindClosestNode and CullActiveTracks work from; a
    // node missing here would not be found by them.
    activeTracks->Add(node.Get());
    if (first)
    {
        _current = node.Get();
        // The pose is local to the active group, so it has to be set after the node was parented
        // to that group above.
        node->get_transform()->set_localPosition(OrrinEngine::Vector3());
        node->get_transform()->set_localRotation(OrrinEngine::Quaternion::get_identity());
    }
    else
        scratchAddTrack_tips->get_Item(pTipId)->ConnectChild(node.Get(), 0, 0);
    // Switched on only once it is placed, so nothing that starts with the node sees the position
    // it had in the pool.
    node->get_gameObject()->SetActive(true);

    TrackLayerMeta* laneItem = nullptr;
    TrackLayerMeta* boost = nullptr;
    TrackLayerMeta* baseMesh = nullptr;
    TrackLayerMeta* decoration = nullptr;
    // Lane items and boosts come from the two matrices shared by all themes, base mesh and
    // decorations from the record of the item's own theme.
    ResolveMeta(laneItemMatrix, item->laneitem, "LaneItemMatrix TracklayerMatrix", item.Get(), laneItem);
    ResolveMeta(boostLayerMatrix, item->boostLayer, "BoostLayerMatrix TrackLayerMatrix", item.Get(), boost);
    ResolveMeta(themed->baseMesh, item->baseMesh, "BaseMesh TrackLayerMatrix", item.Get(), baseMesh);
    ResolveMeta(themed->decorations, item->decoration, "Decorations TrackLayerMatrix", item.Get(), decoration);
    // An index of -1 goes with a null meta and stands for a layer the item does not have.
    const int32_t laneItemIdx = laneItem != nullptr ? laneItem->DequeueConfigIdx(item->speed) : -1;
    const int32_t baseMeshIdx = baseMesh != nullptr ? baseMesh->DequeueConfigIdx(item->speed) : -1;
    const int32_t decorationIdx = decoration != nullptr ? decoration->DequeueConfigIdx(item->speed) : -1;
    const int32_t boostIdx = boost != nullptr ? boost->DequeueConfigIdx(item->speed) : -1;
    // The metas are passed as lane item, base mesh, boost, decoration, but the indices as lane
    // item, base mesh, decoration, boost. The indices share one integer type, so the compiler does
    // not notice when two of them are swapped.
    node->AddTrackLayers(item->speed, item->themeContext, laneItem, baseMesh, boost, decoration, laneItemIdx,
                         baseMeshIdx, decorationIdx, boostIdx);
    return node.Get();
}

// Reads the item at queuePos without moving queuePos, so two calls in a row use the same item
// unless the position is advanced in between. The piece goes on tip 0, and queuePos has to lie
// inside the queue.
TrackNode* TrackBuilder::NextFromQueue()
{
    return AddTrack(ScriptRuntime::Ref<System::Collections::Generic::List<TrackQueueItem*>>(queue)->get_Item(queuePos), 0);
}

// The new current node is stored first, then the walk goes pCullStartOffset parents back and culls
// what lies before the node reached. In a chain A, B, C, D with D current and an offset of 2 the
// walk stops at B, and B is handed to CullBefore. An offset of 0 starts at the current node
// itself, and a null node clears the whole track.
void TrackBuilder::SetCurrentNode(TrackNode* pNode, int32_t pCullStartOffset)
{
    _current = pNode;
    if (!OrrinEngine::Object::op_Implicit(pNode))
    {
        CullActiveTracks();
        return;
    }
    TrackNode* from = pNode;
    for (int32_t i = 0; i < pCullStartOffset; ++i)
    {
        // The track behind is shorter than the offset, so nothing is far enough back to be culled.
        if (!OrrinEngine::Object::op_Implicit(from->parentNode))
            return;
        from = from->parentNode;
    }
    CullBefore(from);
}

// Each pass takes one entry off the list, either by RemoveAt or inside CullNode, and that is what
// ends the loop. `_current` is cleared first so it does not point at a node that has gone back to
// its pool.
void TrackBuilder::CullActiveTracks()
{
    _current = nullptr;
    while (activeTracks->get_Count() > 0)
    {
        const int32_t last = activeTracks->get_Count() - 1;
        TrackNode* node = activeTracks->get_Item(last);
        // A node destroyed behind the builder's back cannot go back to its pool: it is dropped.
        if (!OrrinEngine::Object::op_Implicit(node))
        {
            activeTracks->RemoveAt(last);
            continue;
        }
        CullNode(node);
    }
    // The cached pointer is tested rather than the getter called, since the getter would create a
    // group only for it to be destroyed. The group goes after the loop because live nodes were
    // parented under it and have to be returned to their pools before that.
    if (OrrinEngine::Object::op_Implicit(_activePooledTrackGroup))
        OrrinEngine::Object::DestroyImmediate(_activePooledTrackGroup->get_gameObject().Get());
    _activePooledTrackGroup = nullptr;
}

// The nodes are collected completely before the first one is culled, since CullNode disconnects
// nodes and the search should not run over links that are being cut. The node passed in is the
// starting point of that search and marks where the kept track begins.
void TrackBuilder::CullBefore(TrackNode* node)
{
    if (_cullScratch == nullptr)
        _cullScratch = ScriptRuntime::New<NodeList>();
    NodeList* previous = _cullScratch;
    previous->Clear();
    ScriptRuntime::Ref<TrackNode>(node)->FindAllPrevious(previous);
    for (int32_t i = 0; i < previous->get_Count(); ++i)
        CullNode(previous->get_Item(i));
    // Emptied again so the scratch list does not hold on to pooled nodes between calls.
    previous->Clear();
}

// The node leaves the active list and is disconnected before it returns to the pool, so the next
// AddTrack that takes it does not inherit links into the old track. `_current` is not touched
// here; SetCurrentNode and CullActiveTracks change it before they cull. The node needs a
// parentPool, as that is where it goes.
void TrackBuilder::CullNode(TrackNode* pNode)
{
    ScriptRuntime::Ref<TrackNode> node(pNode);
    activeTracks->Remove(node.Get());
    node->Disconnect();
    ScriptRuntime::Ref<TrackNodePool>(node->parentPool)->ReturnToPool(node.Get());
}

TrackNode* TrackBuilder::FindActiveNodeWithTrack(TrackBase* pTrackInstance)
{
    // Without this test a null argument would match an active node that has no track instance.
    if (!OrrinEngine::Object::op_Implicit(pTrackInstance))
        return nullptr;
    for (int32_t i = 0; i < activeTracks->get_Count(); ++i)
        if (activeTracks->get_Item(i)->trackInstance == pTrackInstance)
            return activeTracks->get_Item(i);
    return nullptr;
}

// Compares squared distances over the active nodes. The first result is taken whatever its
// distance, because pClosest has no spline yet; after that only a strictly smaller one replaces
// it. Squared distances of 9, 4 and 4 therefore give the second node, the earlier of the two
// equals. With no track instance among the active nodes the result is null and pClosest stays at
// its default.
TrackNode* TrackBuilder::FindClosestNode(OrrinEngine::Vector3 pPos, ClosestSplineResult& pClosest)
{
    pClosest = ClosestSplineResult();
    TrackNode* found = nullptr;
    for (int32_t i = 0; i < activeTracks->get_Count(); ++i)
    {
        TrackNode* node = activeTracks->get_Item(i);
        if (!OrrinEngine::Object::op_Implicit(node->trackInstance))
            continue;
        const ClosestSplineResult result = node->trackInstance->FindClosestPointOnLanes(pPos);
        if (pClosest.spline == nullptr || result.distanceSqToSpline < pClosest.distanceSqToSpline)
        {
            pClosest = result;
            found = node;
        }
    }
    return found;
}

// The depth is taken from the current node, so pieces behind the hero do not count.
int32_t TrackBuilder::FindLayersAhead()
{
    return OrrinEngine::Object::op_Implicit(_current) ? _current->FindMaxDepth(0) : 0;
}

// Same measure as FindLayersAhead but from the root of the tree, which adds the pieces still kept
// behind the hero.
int32_t TrackBuilder::FindActiveLayerCount()
{
    return OrrinEngine::Object::op_Implicit(_current) ? _current->FindRoot()->FindMaxDepth(0) : 0;
}

// Needs a current node, as it is used here without the test the two methods above make. The travel
// value is turned into a distance within the track first, because the ranges are lengths.
// BuildPoolRequirements sizes the pools from the same four ranges, so raising them after the build
// asks for more than was planned.
void TrackBuilder::UpdateFromCurrentNode(float pTravelT, LayerMgrFlags pUpdateLayers)
{
    ScriptRuntime::Ref<TrackNode> node(_current);
    node->UpdateNodeTree(node->GetApproximateDistanceFromTravelInTrack(pTravelT), objectRangeAhead, objectRangeBehind,
                         assetRangeAhead, assetRangeBehind, RangeType::Partial, pUpdateLayers);
}

// The map is null until ConstructTrackPoolMaps has run and again after DestroyTrackPool; both
// cases read as an unknown track. pPool is cleared first so it is null even when the lookup is
// skipped.
bool TrackBuilder::TryGetPool(System::String* pTrackPath, TrackNodePool*& pPool)
{
    pPool = nullptr;
    return trackPoolsDict != nullptr && pTrackPath != nullptr && trackPoolsDict->TryGetValue(pTrackPath, pPool);
}

// Themes are compared with Equals, so another context object that it calls equal also counts as
// loaded. The array is null while UpdatePoolsForThemes works, which makes AddTrack refuse pieces
// during that time.
bool TrackBuilder::IsAssetThemeLoaded(Context* pContext)
{
    if (loadedAssetThemes == nullptr)
        return false;
    for (Context* loaded : *loadedAssetThemes)
        if (loaded != nullptr && loaded->Equals(pContext))
            return true;
    return false;
}

int32_t TrackBuilder::get_loadedAssetThemesCount()
{
    return loadedAssetThemes != nullptr ? loadedAssetThemes->get_Length() : 0;
}

// The index has to be below get_loadedAssetThemesCount, which is 0 while no themes are loaded.
Context* TrackBuilder::GetLoadedAssetTheme(int32_t pIndex)
{
    return (*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Context*>>(loadedAssetThemes))[pIndex];
}

// The live nodes come first because CullNode hands each one to its parentPool, which
// DestroyTrackPool then destroys.
void TrackBuilder::DestroyAll()
{
    CullActiveTracks();
    DestroyTrackPool();
    DestroyTrackLayerMatrices();
    DestroyAllPools();
}

// The pool objects are children of the group and go with it, so the list only has to forget them.
// It is cleared rather than set to null because BuildTrackPools adds to it directly.
void TrackBuilder::DestroyTrackPool()
{
    if (OrrinEngine::Object::op_Implicit(_trackPoolGroup))
        OrrinEngine::Object::DestroyImmediate(_trackPoolGroup->get_gameObject().Get());
    _trackPoolGroup = nullptr;
    trackPools->Clear();
    trackPoolsDict = nullptr;
}

void TrackBuilder::DestroyTrackLayerMatrices()
{
    auto* themes = ScriptRuntime::New<System::Collections::Generic::List<Context*>>();
    // The keys are copied out first, since the dictionary must not lose entries while it is being
    // walked.
    themedLayerMatrices->ForEach([&](Context* theme, ThemedLayerMatrices*) { themes->Add(theme); });
    for (int32_t i = 0; i < themes->get_Count(); ++i)
    {
        ThemedLayerMatrices* themed = nullptr;
        themedLayerMatrices->TryGetValue(themes->get_Item(i), themed);
        // The theme's base mesh and decoration matrices are components below this group, so
        // destroying it takes both.
        if (themed != nullptr && OrrinEngine::Object::op_Implicit(themed->group))
            OrrinEngine::Object::DestroyImmediate(themed->group->get_gameObject().Get());
        themedLayerMatrices->Remove(themes->get_Item(i));
    }
    // The lane item and boost matrices sit directly under this group and go with it, which is why
    // their pointers are only cleared.
    if (OrrinEngine::Object::op_Implicit(_layerMatrixGroup))
        OrrinEngine::Object::DestroyImmediate(_layerMatrixGroup->get_gameObject().Get());
    _layerMatrixGroup = nullptr;
    laneItemMatrix = nullptr;
    boostLayerMatrix = nullptr;
}

void TrackBuilder::DestroyAllPools()
{
    if (OrrinEngine::Object::op_Implicit(layerAssetPools))
        OrrinEngine::Object::DestroyImmediate(layerAssetPools->get_gameObject().Get());
    if (OrrinEngine::Object::op_Implicit(layerObjectPools))
        OrrinEngine::Object::DestroyImmediate(layerObjectPools->get_gameObject().Get());
    layerAssetPools = nullptr;
    layerObjectPools = nullptr;
    // With the array gone IsAssetThemeLoaded answers false, so AddTrack refuses pieces instead of
    // reaching for destroyed pools.
    loadedAssetThemes = nullptr;
}

// This tests the bare pointer, not whether an engine object is still alive, so a destroyed object
// that is still referenced passes.
void TrackBuilder::ContextLostCheck(System::Object* nullCheck)
{
    if (nullCheck == nullptr)
        ThrowContextLostException();
}

void TrackBuilder::ThrowContextLostException()
{
    TrackBuilderThrow("Context has been lost. This will happen if Orrin re-compiles. Rebuild track builder.");
}

}

// Registers the fields and methods with the script runtime by name, so a renamed member has to be
// renamed here too. The not-serialized flag marks state that is built or tracked at run time, such
// as pools, matrices, live nodes and the current node.
SCRIPT_DEFINE_CLASS(Game::TrackBuilder, OrrinEngine::ScriptBehaviour, "", "TrackBuilder", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(laneItemMatrix, kFieldNotSerialized);
    SCRIPT_FIELD(boostLayerMatrix, kFieldNotSerialized);
    SCRIPT_FIELD(activeTracks, kFieldNotSerialized);
    SCRIPT_FIELD(trackPools, kFieldNotSerialized);
    SCRIPT_FIELD(trackPoolsDict, kFieldNotSerialized);
    SCRIPT_FIELD(_trackPoolGroup, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_layerMatrixGroup, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activePooledTrackGroup, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_cullScratch, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(loadedAssetThemes, kFieldNotSerialized);
    SCRIPT_FIELD(themedLayerMatrices, kFieldNotSerialized);
    SCRIPT_FIELD(layerAssetPools, kFieldNotSerialized);
    SCRIPT_FIELD(layerObjectPools, kFieldNotSerialized);
    SCRIPT_FIELD(queue);
    SCRIPT_FIELD(queuePos);
    SCRIPT_FIELD(scratchAddTrack_tips, kFieldPrivate | kFieldNotSerialized);
    // The four ranges carry no not-serialized flag, unlike the run-time state around them. The
    // header starts them at 200 ahead and 100 behind for objects, and 100 and 50 for assets.
    SCRIPT_FIELD(objectRangeAhead);
    SCRIPT_FIELD(objectRangeBehind);
    SCRIPT_FIELD(assetRangeAhead);
    SCRIPT_FIELD(assetRangeBehind);
    SCRIPT_FIELD(_decorationLevel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_current, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_trackPoolsGroup);
    SCRIPT_METHOD(get_layerMatrixGroup);
    SCRIPT_METHOD(get_activePooledTrackGroup);
    SCRIPT_METHOD(get_assetPoolMultiplier);
    SCRIPT_METHOD(get_objectPoolMultiplier);
    SCRIPT_METHOD(get_current);
    SCRIPT_METHOD(get_decorationLevel);
    SCRIPT_METHOD(AddTrack);
    SCRIPT_METHOD(NextFromQueue);
    SCRIPT_METHOD(SetCurrentNode);
    SCRIPT_METHOD(CullActiveTracks);
    SCRIPT_METHOD(CullBefore);
    SCRIPT_METHOD(CullNode);
    SCRIPT_METHOD(FindActiveNodeWithTrack);
    SCRIPT_METHOD(FindLayersAhead);
    SCRIPT_METHOD(FindActiveLayerCount);
    SCRIPT_METHOD(UpdateFromCurrentNode);
    SCRIPT_METHOD(TryGetPool);
    SCRIPT_METHOD(IsAssetThemeLoaded);
    SCRIPT_METHOD(get_loadedAssetThemesCount);
    SCRIPT_METHOD(GetLoadedAssetTheme);
    SCRIPT_METHOD(DestroyAll);
    SCRIPT_METHOD(DestroyTrackPool);
    SCRIPT_METHOD(DestroyTrackLayerMatrices);
    SCRIPT_METHOD(DestroyAllPools);
    SCRIPT_METHOD(ContextLostCheck);
    SCRIPT_METHOD(ThrowContextLostException);
    SCRIPT_METHOD(BuildAll);
    SCRIPT_METHOD(BuildTrackPools);
    SCRIPT_METHOD(LoadAllLayerMatrices);
    SCRIPT_METHOD(BuildPoolRequirements);
    SCRIPT_METHOD(UpdatePoolsForThemes);
    SCRIPT_METHOD(UpdatePoolTargetInstanceCounts);
    SCRIPT_METHOD(UpdatePoolActualInstanceCounts);
    SCRIPT_METHOD(UnloadUnusedAssets);
    SCRIPT_METHOD(LoadLaneItemTrackLayers);
    SCRIPT_METHOD(LoadThemedTrackLayerMatrices);
    SCRIPT_METHOD(ConstructTrackPoolMaps);
}
