/*
 * Links live track pieces into a tree and keeps the objects on them loaded around the hero.
 * Initialise has to run before the other work: it builds the piece, bakes its lengths and creates
 * the layer managers that the update and destroy calls loop over. ConnectChild then snaps a
 * child's piece onto an output and links both nodes, while AddTrackLayers gives the managers their
 * content. The tree-wide calls climb to the root, adding piece lengths to the distance, then walk
 * down subtracting them again, so that each node gets the distance measured from its own start.
 */
#include "Game/Track/Nodes/TrackNode.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/DynamicTrackSpline.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Indexed by LayerMgrId, so the order must match the enum's values. A new layer needs an entry
// here as well as a larger kLayerIdMax; a missing name would be a null pointer when Initialise
// builds the object's name.
const char* const kTrackNodeLayerNames[TrackNode::kLayerIdMax] = {"BaseMesh", "Decoration", "LaneItem", "BoostLayer"};

bool TrackNodeSelects(LayerMgrFlags mask, int32_t slot)
{
    // Slot i of layerMgrs belongs to bit i of the mask: LaneItem is slot 2, and 1 << 2 is 4, the
    // value of LayerMgrFlags::LaneItem. All has its low 15 bits set and so covers the four slots.
    return (int32_t(mask) & (1 << slot)) != 0;
}

// Only for pieces that are a DynamicTrack, since the cast has no fallback. Callers check the
// piece's kind first.
float TrackNodePathLength(TrackBase* piece)
{
    return ScriptRuntime::Ref<DynamicTrackSpline>(
               ScriptRuntime::Cast<DynamicTrack>(reinterpret_cast<System::Object*>(piece))->dynamicPath)
        ->get_Length();
}

// The baked copy of a bent piece's first alignment spline.
IBendyBaked* TrackNodeAlignment(TrackBase* piece)
{
    // Needs at least one entry in alignmentSplines. Further entries play no part in travel or
    // distance.
    ScriptRuntime::Ref<TrackBase> track(piece);
    return ScriptRuntime::Ref<IBendyBaked>(
               track->GetCachedSpline(ScriptRuntime::Ref<TrackBase::SplineList>(track->alignmentSplines)->get_Item(0)))
        .Get();
}
}

// The four slots exist from construction but stay empty until Initialise fills them. Apart from
// OnTrackReturnToToPool, the loops over the layers use the managers without a null test.
TrackNode::TrackNode() : layerMgrs(ScriptRuntime::ArrayOf<TrackNodeLayerMgr*>::New(kLayerIdMax))
{
}

void TrackNode::Initialise(TrackBuilder* pParentBuilder, TrackNodePool* pParentPool, TrackBase* pInstance)
{
    ScriptRuntime::Ref<TrackBase> piece(pInstance);
    trackInstance = piece.Get();
    parentBuilder = pParentBuilder;
    parentPool = pParentPool;
    // One slot per output, so an output's number is also the index of the child on it.
    childNodes = NodeArray::New(piece->outputConnections->get_Count());
    isDynamicTrack = ScriptRuntime::As<DynamicTrack>(reinterpret_cast<System::Object*>(piece.Get())) != nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(piece->get_transform());
    // Parent first, then reset the local values: they are relative to the new parent, so the piece
    // ends up exactly on the node whatever pose it came with.
    transform->SetParent(get_transform().Get(), true);
    transform->set_localPosition(Vector3());
    transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    transform->set_localRotation(Quaternion::get_identity());
    piece->parentNode = this;
    // An instance the piece already carries is dropped, so that the tables below are baked from
    // one built here.
    if (piece->HasInstance())
        piece->DestroyInstance();
    piece->BuildInstance();
    // The splines are refreshed by hand once and automatic refresh is then turned off. Both come
    // before the baking, which reads connection poses and, for a bent piece, the path length.
    ScriptRuntime::Ref<TrackRefBase>(piece->get_instance())->RefreshAllMySplines();
    piece->SetSplineAutoRefresh(false);
    BakeConnectionDeltas();
    // Read after the instance is built, because the length comes from its path or its bounds. The
    // tree walks use this stored value, so a piece that changes length later needs it set again.
    approxLength = GetApproxLength();
    for (int32_t i = 0; i < kLayerIdMax; ++i)
    {
        auto* object = ScriptRuntime::New<OrrinEngine::GameObject>(
            System::String::New(std::string("LayerMgr:") + kTrackNodeLayerNames[i]));
        ScriptRuntime::Ref<TrackNodeLayerMgr> mgr = object->AddComponent<TrackNodeLayerMgr>();
        (*layerMgrs)[i] = mgr.Get();
        ScriptRuntime::Ref<OrrinEngine::Transform> t(mgr->get_transform());
        t->SetParent(get_transform().Get(), false);
        t->set_localPosition(Vector3());
        t->set_localRotation(Quaternion::get_identity());
        mgr->parentNode = this;
    }
}

// Only views and layer state are dropped here. The links to parent and children are untouched;
// Disconnect is what clears those.
void TrackNode::OnTrackReturnToToPool()
{
    for (TrackNodeLayerMgr* mgr : *layerMgrs)
        if (mgr != nullptr)
            mgr->ClearLayer();
    // The piece may already have been destroyed while the node still points to it, hence the
    // engine's liveness test and not a plain null check.
    if (OrrinEngine::Object::op_Implicit(trackInstance))
        trackInstance->KeepSplineCacheForReuse();
    // The node's pooled colliders move on with their next views; planes particles remember of them are stale.
    OrrinEngine::ParticleSystem::ClearAllCollisionPlaneCaches();
}

// A null meta leaves that layer as it is. Mind the argument order: the metas run lane item, base
// mesh, boost, decoration, but the config indices run lane item, base mesh, decoration, boost. The
// types are the same, so the compiler won't notice a swap.
void TrackNode::AddTrackLayers(float pSpeed, Context* pThemeContext, TrackLayerMeta* pLaneItemMeta,
                               TrackLayerMeta* pBaseMeshMeta, TrackLayerMeta* pBoostLayerMeta,
                               TrackLayerMeta* pDecorationMeta, int32_t pLaneItemConfigIdx, int32_t pBaseMeshConfigIdx,
                               int32_t pDecorationConfigIdx, int32_t pBoostLayerConfigIdx)
{
    speed = pSpeed;
    _themeContext = pThemeContext;
    if (pLaneItemMeta != nullptr)
        GetLayerMgr(LayerMgrId::LaneItem)->SetLayer(pLaneItemMeta, pThemeContext, pLaneItemConfigIdx);
    if (pBaseMeshMeta != nullptr)
        GetLayerMgr(LayerMgrId::BaseMesh)->SetLayer(pBaseMeshMeta, pThemeContext, pBaseMeshConfigIdx);
    if (pDecorationMeta != nullptr)
        GetLayerMgr(LayerMgrId::Decoration)->SetLayer(pDecorationMeta, pThemeContext, pDecorationConfigIdx);
    if (pBoostLayerMeta != nullptr)
        GetLayerMgr(LayerMgrId::BoostLayer)->SetLayer(pBoostLayerMeta, pThemeContext, pBoostLayerConfigIdx);
}

TrackNodeLayerMgr* TrackNode::GetLayerMgr(LayerMgrId id)
{
    return (*layerMgrs)[int32_t(id)];
}

// The path is kept by the pool, not the node, so it can be read only once Initialise has set
// parentPool.
System::String* TrackNode::get_trackPrefabPath()
{
    return ScriptRuntime::Ref<TrackPrefabInfo>(ScriptRuntime::Ref<TrackNodePool>(parentPool)->trackPrefabInfo)->trackPrefabPath;
}

void TrackNode::ConnectChild(TrackNode* childNode, int32_t outputId, int32_t childTrackInputId)
{
    ScriptRuntime::Ref<TrackNode> child(childNode);
    ScriptRuntime::Ref<TrackBase> piece(trackInstance);
    ScriptRuntime::Ref<TrackBase> childPiece(child->trackInstance);
    (*ScriptRuntime::Ref<NodeArray>(childNodes))[outputId] = child.Get();
    child->parentNode = this;
    Vector3 p1;
    Quaternion r1;
    piece->GetConnectionPosRot(TrackConnectionDirection::Output, outputId, p1, r1);
    Vector3 p2;
    Quaternion r2;
    childPiece->GetConnectionPosRot(TrackConnectionDirection::Input, childTrackInputId, p2, r2);
    // Undoes the child's input pose, then applies this output's pose, giving the world-space move
    // that lays one on the other. Without rotation, an output at z 10 and an input at z 2 give a
    // shift of 8, so a child piece at z 3 goes to z 11. Both scales are one, which keeps the move
    // rigid.
    const Matrix4x4 m = Matrix4x4::TRS(p1, r1, Vector3(1.0f, 1.0f, 1.0f)) *
                        Matrix4x4::Inverse(Matrix4x4::TRS(p2, r2, Vector3(1.0f, 1.0f, 1.0f)));
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(childPiece->get_transform());
    // The move is applied to the child's piece, not to the child node's own object. The rotation
    // is multiplied from the left because m is in world space.
    transform->set_position(m.MultiplyPoint(transform->get_position()));
    transform->set_rotation(Matrix44_GetRotation::GetRotation(m) * transform->get_rotation());
    piece->ConnectOutput(outputId, childPiece.Get(), childTrackInputId);
    // Comes last, so that the piece is told its move is complete when its final pose and its
    // connection are both in place.
    child->FinaliseNodeMovement();
}

// Clears the node links only, in the first slot that holds the child; the connections between the
// pieces remain. The null test matters because a null child would otherwise match an empty slot
// and be dereferenced.
void TrackNode::DisconnectChild(TrackNode* child)
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if ((*slots)[i] == child && child != nullptr)
        {
            child->parentNode = nullptr;
            (*slots)[i] = nullptr;
            return;
        }
}

void TrackNode::Disconnect()
{
    // A live parent clears its slot and this node's parentNode in one call. The children are then
    // let go without a liveness test, so destroyed ones leave their slots too, and DisconnectAll
    // frees the piece's own connections.
    if (OrrinEngine::Object::op_Implicit(parentNode))
        parentNode->DisconnectChild(this);
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if (TrackNode* child = (*slots)[i])
        {
            child->parentNode = nullptr;
            (*slots)[i] = nullptr;
        }
    ScriptRuntime::Ref<TrackBase>(trackInstance)->DisconnectAll();
}

void TrackNode::FinaliseNodeMovement()
{
    ScriptRuntime::Ref<TrackBase>(trackInstance)->OnTrackMoveCompleted();
}

// Returns -1 if the node is not a child. Slots are compared by pointer alone, so null finds the
// first empty slot, and a destroyed child is still found.
int32_t TrackNode::GetOutputIdOfChild(TrackNode* pChild)
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if ((*slots)[i] == pChild)
            return i;
    return -1;
}

// Takes the lowest-numbered output with a live child, or null if there is none.
TrackNode* TrackNode::GetAnyChildNode()
{
    ScriptRuntime::Ref<NodeArray> slots(childNodes);
    for (int32_t i = 0; i < slots->get_Length(); ++i)
        if (OrrinEngine::Object::op_Implicit((*slots)[i]))
            return (*slots)[i];
    return nullptr;
}

// A plain lookup in the baked table, input first. For a bent piece only the pair 0, 0 is given a
// length.
float TrackNode::GetConnectionLength(int32_t pInputId, int32_t pOutputId)
{
    return (*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<float>>((*ScriptRuntime::Ref<FloatTable>(connectionLengths))[pInputId]))
        [pOutputId];
}

// Fills one row per input and one column per output. It needs the built instance, and reads the
// poses as they are at the time of the call.
void TrackNode::BakeConnectionDeltas()
{
    ScriptRuntime::Ref<TrackBase> piece(trackInstance);
    const int32_t inCount = piece->inputConnections->get_Count();
    const int32_t outCount = piece->outputConnections->get_Count();
    const bool isStatic = ScriptRuntime::As<StaticTrack>(reinterpret_cast<System::Object*>(piece.Get())) != nullptr;
    connectionLengths = FloatTable::New(inCount);
    connectionDeltaRotations = RotationTable::New(inCount);
    connectionDeltaPositions = PositionTable::New(inCount);
    for (int32_t i = 0; i < inCount; ++i)
    {
        auto* lengths = ScriptRuntime::ArrayOf<float>::New(outCount);
        auto* rotations = ScriptRuntime::ArrayOf<Quaternion>::New(outCount);
        auto* positions = ScriptRuntime::ArrayOf<Vector3>::New(outCount);
        (*connectionLengths)[i] = lengths;
        (*connectionDeltaRotations)[i] = rotations;
        (*connectionDeltaPositions)[i] = positions;
        for (int32_t j = 0; j < outCount; ++j)
        {
            Vector3 inPos;
            Quaternion inRot;
            piece->GetConnectionPosRot(TrackConnectionDirection::Input, i, inPos, inRot);
            Vector3 outPos;
            Quaternion outRot;
            piece->GetConnectionPosRot(TrackConnectionDirection::Output, j, outPos, outRot);
            (*rotations)[j] = Quaternion::Inverse(inRot) * outRot;
            (*positions)[j] = outPos - inPos;
            // For a fixed-shape piece the length is the straight line between the two ends: an
            // offset of (3, 0, 4) gives 5. The position delta above is a plain difference and is
            // not turned into the input's frame, while the rotation delta is relative to the
            // input.
            if (isStatic)
                (*lengths)[j] = (outPos - inPos).get_magnitude();
        }
    }
    // A bent piece is as long as its path.
    if (!isStatic)
        (*(*connectionLengths)[0])[0] = TrackNodePathLength(piece.Get());
}

float TrackNode::GetApproxLength()
{
    if (isDynamicTrack)
        return TrackNodePathLength(trackInstance);
    return ScriptRuntime::Ref<TrackBase>(trackInstance)->get_localBounds().get_size().z;
}

// The result is meant for GetApproximateDistanceFromTravelInTrack on the same node, which reads it
// back by the same rule: a spline parameter for a bent piece, a share of the local z extent
// otherwise.
float TrackNode::GetApproximateTravelInTrack(Vector3 pPos)
{
    if (isDynamicTrack)
    {
        // The parameter on the bent alignment, not a share of the length.
        float tf = 0.0f;
        TrackNodeAlignment(trackInstance)->GetNearestPointOnApproximation(pPos, tf);
        return tf;
    }
    ScriptRuntime::Ref<TrackBase> piece(trackInstance);
    const Vector3 local = piece->get_transform()->InverseTransformPoint(pPos);
    const OrrinEngine::Bounds bounds = piece->get_localBounds();
    const float size = bounds.get_size().z;
    // Avoids dividing by zero on a flat piece; written as a negation, it also catches a NaN size.
    if (!(size > 0.0f))
        return 0.0f;
    // With bounds from z -5 to 15 the size is 20, so a point at local z 0 gives 5 / 20 = 0.25.
    // Points outside the bounds are clamped to 0 or 1.
    const float t = (local.z - bounds.get_min().z) / size;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

float TrackNode::GetApproximateDistanceFromTravelInTrack(float pTravelT)
{
    // The spline does the conversion because its parameter need not grow evenly with distance.
    // Only the fixed-shape branch clamps here: with a length of 20, 0.25 gives 5 and 1.3 gives 20.
    if (isDynamicTrack)
        return TrackNodeAlignment(trackInstance)->TFToDistance(pTravelT);
    const float t = pTravelT < 0.0f ? 0.0f : (pTravelT > 1.0f ? 1.0f : pTravelT);
    return t * approxLength;
}

TrackNode* TrackNode::FindRoot()
{
    TrackNode* node = this;
    while (ObjectAlive(node->parentNode))
        node = node->parentNode;
    return node;
}

// Turns a distance from this piece's start into one from the root's start by adding the length of
// each ancestor. At 5 into this piece, with a parent of 30 and a root of 20 above it, the result
// is 55. Without a live parent the distance comes back unchanged.
TrackNode* TrackNode::FindRoot(float pGrumDistanceToThisTrack, float& pGrumDistanceToRoot)
{
    TrackNode* node = this;
    pGrumDistanceToRoot = pGrumDistanceToThisTrack;
    while (ObjectAlive(node->parentNode))
    {
        node = node->parentNode;
        pGrumDistanceToRoot += node->approxLength;
    }
    return node;
}

bool EvaluateIsTrackBase::Evaluate(TrackNode* value)
{
    return value->trackInstance == target;
}

// A destroyed child counts as an empty output. A piece with no outputs at all gives false, so a
// dead end is not reported as a tip.
bool EvaluateHasEmptyOutputs::Evaluate(TrackNode* value)
{
    for (TrackNode* child : *value->childNodes)
        if (!ObjectAlive(child))
            return true;
    return false;
}

// The evaluator is shared by all nodes, so one search must end before another begins. A piece held
// by the root is not found and gives null.
TrackNode* TrackNode::FindNodeWithTrack(TrackBase* track)
{
    TrackNode* found = FindNode(EvaluatorIsTrackBase.Reset(track));
    EvaluatorIsTrackBase.Reset(nullptr);
    return found;
}

TrackNode* TrackNode::FindNode(IEvaluator<TrackNode*>* func)
{
    return FindRoot()->FindNodeInDescendants(func);
}

// Two passes, so direct children win over deeper nodes. This is not a full level-by-level search:
// with children A and B, everything below A is searched before anything below B.
TrackNode* TrackNode::FindNodeInDescendants(IEvaluator<TrackNode*>* func)
{
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child) && func->Evaluate(child))
            return child;
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child))
            if (TrackNode* found = child->FindNodeInDescendants(func))
                return found;
    return nullptr;
}

// Appends matches in the same order as FindNodeInDescendants and keeps what the list already
// holds. The starting node itself is not tested.
void TrackNode::FindNodesInDescendants(NodeList*& found, IEvaluator<TrackNode*>* func)
{
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child) && func->Evaluate(child))
            found->Add(child);
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child))
            child->FindNodesInDescendants(found, func);
}

// Adds each node before those below it. The excluded node is not entered either, so its whole
// subtree is left out.
void TrackNode::FindAllDescendants(NodeList*& outChildNodes, TrackNode* exclude)
{
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child) && child != exclude)
        {
            outChildNodes->Add(child);
            child->FindAllDescendants(outChildNodes, exclude);
        }
}

TrackNode::NodeList* TrackNode::FindAllPrevious(NodeList*& prev)
{
    TrackNode* root = FindRoot();
    // For the root there is nothing before it and the list stays as it was. Otherwise the root is
    // added by hand, since FindAllDescendants leaves out its starting node. Side branches are
    // included, not just the direct ancestors.
    if (root != this)
    {
        prev->Add(root);
        root->FindAllDescendants(prev, this);
    }
    return prev;
}

void TrackNode::FindTips(NodeList*& nodes)
{
    // This node is tested separately because the search below starts with its children. Nodes
    // above it and on other branches are not looked at.
    if (EvaluatorHasEmptyOutputs.Evaluate(this))
        nodes->Add(this);
    FindNodesInDescendants(nodes, &EvaluatorHasEmptyOutputs);
}

int32_t TrackNode::FindMaxDepth(int32_t currentDepth)
{
    int32_t depth = currentDepth + 1;
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child))
        {
            const int32_t d = child->FindMaxDepth(depth);
            depth = d > depth ? d : depth;
        }
    return depth;
}

void TrackNode::UpdateNodeTree(float pGrumDistanceToThisTrack, float pObjectRangeAhead, float pObjectRangeBehind,
                               float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType,
                               LayerMgrFlags pUpdateLayers)
{
    float fromRoot = 0.0f;
    TrackNode* root = FindRoot(pGrumDistanceToThisTrack, fromRoot);
    // Asset ranges are capped at the object ranges: 150 against an object range of 100 becomes
    // 100. This happens only here, so a direct call to UpdateDownTree passes its ranges on
    // unchanged.
    const float assetAhead = pAssetRangeAhead < pObjectRangeAhead ? pAssetRangeAhead : pObjectRangeAhead;
    const float assetBehind = pAssetRangeBehind < pObjectRangeBehind ? pAssetRangeBehind : pObjectRangeBehind;
    root->UpdateDownTree(fromRoot, pObjectRangeAhead, pObjectRangeBehind, assetAhead, assetBehind, pRangeType,
                         pUpdateLayers);
}

void TrackNode::UpdateDownTree(float pGrumDistanceToThisTrack, float pObjectRangeAhead, float pObjectRangeBehind,
                               float pAssetRangeAhead, float pAssetRangeBehind, RangeType pRangeType,
                               LayerMgrFlags pUpdateLayers)
{
    UpdateViewAssetsInRange(pGrumDistanceToThisTrack, pObjectRangeAhead, pObjectRangeBehind, pAssetRangeAhead,
                            pAssetRangeBehind, pRangeType, pUpdateLayers);
    // A child starts where this piece ends, so its distance is smaller by this piece's length: 35
    // at the start of a 30-long piece becomes 5 for its child. A negative distance means the
    // child's start still lies ahead. All children get the same value, so branches are measured
    // alike.
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child))
            child->UpdateDownTree(pGrumDistanceToThisTrack - approxLength, pObjectRangeAhead, pObjectRangeBehind,
                                  pAssetRangeAhead, pAssetRangeBehind, pRangeType, pUpdateLayers);
}

void TrackNode::UpdateViewAssetsInRange(float pGrumDistanceToThisTrack, float pObjectRangeAhead,
                                        float pObjectRangeBehind, float pAssetRangeAhead, float pAssetRangeBehind,
                                        RangeType pRangeType, LayerMgrFlags pUpdateLayers)
{
    // A node exactly at either limit is still in range.
    if (pGrumDistanceToThisTrack < -pObjectRangeAhead || pGrumDistanceToThisTrack - approxLength > pObjectRangeBehind)
    {
        // With a length of 20 and object ranges of 100 ahead and 30 behind, the node stays in
        // range from -100 to 50. The end of the piece counts for the range behind, so a long piece
        // keeps its views until all of it has passed.
        ReturnAllViewObjects(pUpdateLayers);
        return;
    }
    ThemePoolGroup* pools = ScriptRuntime::Ref<TrackBuilder>(parentBuilder)->layerAssetPools;
    // The pools are shared through the builder, so this node's theme applies only between push and
    // pop. Keep the two paired: an early return in between would leave the theme set for the next
    // node.
    ScriptRuntime::Ref<ThemePoolGroup>(pools)->PushThemeContext(_themeContext);
    for (int32_t i = 0; i < kLayerIdMax; ++i)
    {
        TrackNodeLayerMgr* mgr = (*layerMgrs)[i];
        if (TrackNodeSelects(pUpdateLayers, i) && mgr->layerMeta != nullptr)
            mgr->UpdateViewAssetsInRange(reinterpret_cast<IThemedAssetPool*>(pools), pGrumDistanceToThisTrack,
                                         pObjectRangeAhead, pObjectRangeBehind, pAssetRangeAhead, pAssetRangeBehind,
                                         pRangeType);
    }
    pools->PopThemeContext();
}

void TrackNode::ReturnAllViewObjects(LayerMgrFlags pLayers)
{
    for (int32_t i = 0; i < kLayerIdMax; ++i)
    {
        TrackNodeLayerMgr* mgr = (*layerMgrs)[i];
        // A layer that was never given a meta has nothing to return and is skipped.
        if (TrackNodeSelects(pLayers, i) && mgr->layerMeta != nullptr)
            mgr->ReturnAllViewObjects();
    }
    OrrinEngine::ParticleSystem::ClearAllCollisionPlaneCaches();
}

// Uses the same distance convention as UpdateNodeTree, so it can be called on any node of the tree
// and still reaches the other branches through the root.
void TrackNode::DestroyViewsInRangeFromTreeRoot(float pTrackToGrumDistance, float pDestroyDistanceAhead,
                                                float pDestroyDistanceBehind, RangeType pRangeType,
                                                LayerMgrFlags pLayers, DestroyType pDestroyType)
{
    float fromRoot = 0.0f;
    TrackNode* root = FindRoot(pTrackToGrumDistance, fromRoot);
    root->DestroyViewsInRangeDownTree(fromRoot, pDestroyDistanceAhead, pDestroyDistanceBehind, pRangeType, pLayers,
                                      pDestroyType);
}

void TrackNode::DestroyViewsInRangeDownTree(float pTrackToGrumDistance, float pDestroyDistanceAhead,
                                            float pDestroyDistanceBehind, RangeType pRangeType, LayerMgrFlags pLayers,
                                            DestroyType pDestroyType)
{
    DestroyViewsInRange(pTrackToGrumDistance, pDestroyDistanceAhead, pDestroyDistanceBehind, pRangeType, pLayers,
                        pDestroyType);
    for (TrackNode* child : *childNodes)
        if (ObjectAlive(child))
            child->DestroyViewsInRangeDownTree(pTrackToGrumDistance - approxLength, pDestroyDistanceAhead,
                                               pDestroyDistanceBehind, pRangeType, pLayers, pDestroyType);
}

void TrackNode::DestroyViewsInRange(float pTrackToGrumDistance, float pDestroyDistanceAhead,
                                    float pDestroyDistanceBehind, RangeType pRangeType, LayerMgrFlags pLayers,
                                    DestroyType pDestroyType)
{
    // Unlike the update, there is no range test for the whole node here. Each selected layer that
    // has a meta receives the distances and applies the range itself.
    for (int32_t i = 0; i < kLayerIdMax; ++i)
    {
        TrackNodeLayerMgr* mgr = (*layerMgrs)[i];
        if (TrackNodeSelects(pLayers, i) && mgr->layerMeta != nullptr)
            mgr->DestroyViewsInRange(pTrackToGrumDistance, pDestroyDistanceAhead, pDestroyDistanceBehind, pRangeType,
                                     pDestroyType);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::TrackNode, OrrinEngine::ScriptBehaviour, "", "TrackNode", Game::GetScriptImage)
{
    using Self = Game::TrackNode;
    builder.Constant("kLayerIdMax", Self::kLayerIdMax);
    SCRIPT_FIELD(parentBuilder);
    SCRIPT_FIELD(parentPool);
    SCRIPT_FIELD(parentNode);
    SCRIPT_FIELD(childNodes);
    SCRIPT_FIELD(trackInstance);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(connectionLengths);
    SCRIPT_FIELD(connectionDeltaRotations);
    SCRIPT_FIELD(connectionDeltaPositions);
    SCRIPT_FIELD(_themeContext, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(layerMgrs);
    SCRIPT_FIELD(isDynamicTrack);
    // Not serialized, because Initialise works it out again from the built piece.
    SCRIPT_FIELD(approxLength, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(OnTrackTakenFromPool);
    SCRIPT_METHOD(OnTrackReturnToToPool);
    SCRIPT_METHOD(get_themeContext);
    SCRIPT_METHOD(set_themeContext);
    SCRIPT_METHOD(get_trackPrefabPath);
    SCRIPT_METHOD(ConnectChild);
    SCRIPT_METHOD(DisconnectChild);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(FinaliseNodeMovement);
    SCRIPT_METHOD(GetOutputIdOfChild);
    SCRIPT_METHOD(GetAnyChildNode);
    SCRIPT_METHOD(GetConnectionLength);
    SCRIPT_METHOD(BakeConnectionDeltas);
    SCRIPT_METHOD(GetApproxLength);
    SCRIPT_METHOD(AddTrackLayers);
    SCRIPT_METHOD(GetLayerMgr);
    SCRIPT_METHOD(GetApproximateTravelInTrack);
    SCRIPT_METHOD(GetApproximateDistanceFromTravelInTrack);
    // FindRoot is overloaded, so each cast picks one version; both are registered under the same
    // name.
    builder.Method<static_cast<Self* (Self::*)()>(&Self::FindRoot)>("FindRoot");
    builder.Method<static_cast<Self* (Self::*)(float, float&)>(&Self::FindRoot)>("FindRoot");
    SCRIPT_METHOD(FindNodeWithTrack);
    SCRIPT_METHOD(FindAllDescendants);
    SCRIPT_METHOD(FindAllPrevious);
    SCRIPT_METHOD(FindTips);
    SCRIPT_METHOD(FindMaxDepth);
    SCRIPT_METHOD(UpdateNodeTree);
    SCRIPT_METHOD(UpdateDownTree);
    SCRIPT_METHOD(UpdateViewAssetsInRange);
    SCRIPT_METHOD(ReturnAllViewObjects);
    SCRIPT_METHOD(DestroyViewsInRangeFromTreeRoot);
    SCRIPT_METHOD(DestroyViewsInRangeDownTree);
    SCRIPT_METHOD(DestroyViewsInRange);
}

// Both tables come from the entry lists in the header that also define the enums, so a value added
// there reaches both.
SCRIPT_DEFINE_ENUM_TABLE(Game, LayerMgrId, "", "LayerMgrId", Game::GetScriptImage, GRUM_ENUM_LayerMgrId)
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, LayerMgrFlags, "", "LayerMgrFlags", Game::GetScriptImage, GRUM_ENUM_LayerMgrFlags)
