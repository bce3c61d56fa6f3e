/*
 * Keeps the data that culling reads in parallel arrays: m_Nodes, m_Bounds and m_Visibility share
 * one index, which is also the handle a renderer holds, so moving a node means telling its
 * renderer. With occlusion data the leading nodes follow the data's object order and may be empty,
 * while the dynamic nodes behind them stay packed. For each camera, BeginCameraRender settles the
 * order before culling and NotifyVisible takes the results; EndFrameVisibility closes the frame.
 * While callbacks run, removals are only queued and additions refused, so indices stay valid
 * throughout the loops.
 */
#include "Runtime/Camera/RendererScene.h"

#include <algorithm>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Utilities/Logging.h"

RendererScene& GetRendererScene()
{
    // Never destroyed: renderers still alive when the process exits remove themselves from it.
    static RendererScene* scene = new RendererScene();
    return *scene;
}

void IntermediateRendererList::Add(BaseRenderer* renderer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    entries.push_back(node);
    worldBounds.push_back(bounds);
}

void IntermediateRendererList::Clear(int from)
{
    from = std::max(from, 0);
    for (size_t i = size_t(from); i < entries.size(); ++i)
        // Back to the renderer's pool (its class's operator delete).
        delete entries[i].renderer;
    // The test matters because resize would grow the vectors when `from` lies past the end:
    // Clear(5) on 3 entries must not add two empty ones.
    if (size_t(from) < entries.size())
    {
        entries.resize(size_t(from));
        worldBounds.resize(size_t(from));
    }
}

IntermediateRendererList::~IntermediateRendererList()
{
    Clear();
}

RendererCullList IntermediateRendererList::GetCullList() const
{
    // The pointers lead into the vectors' storage, so the list is good only until the next Add or
    // Clear.
    return RendererCullList{worldBounds.data(), entries.data(), int32_t(entries.size())};
}

RendererScene::~RendererScene()
{
    m_IntermediateRenderers.Clear();
    DropOcclusionState();
}

int RendererScene::GetStaticObjectCount() const
{
    // Without occlusion data every node counts as dynamic. The minimum keeps the static run inside
    // the arrays should the data name more objects than there are nodes.
    return m_OcclusionData != nullptr ? std::min(Occlusion::GetTomeObjectCount(m_OcclusionData), GetNodeCount()) : 0;
}

RendererCullList RendererScene::GetStaticCullList() const
{
    return RendererCullList{m_Bounds.data(), m_Nodes.data(), GetStaticObjectCount()};
}

RendererCullList RendererScene::GetDynamicCullList() const
{
    const int first = GetStaticObjectCount();
    // Positions in this list start at 0 for node `first`; NotifyVisible adds that offset back.
    return RendererCullList{m_Bounds.data() + first, m_Nodes.data() + first, GetNodeCount() - first};
}

int RendererScene::AddRenderer(BaseRenderer* renderer)
{
    // Growing the vectors could move their storage under a loop that is calling renderers.
    if (m_CallbackDepth > 0)
        return -1;
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
    m_Visibility.push_back(0);
    return int(m_Nodes.size()) - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int index)
{
    if (index < 0 || index >= int(m_Nodes.size()))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* removed = m_Nodes[index].renderer;
    if (m_CallbackDepth > 0)
    {
        // The flag keeps a second request from queueing the index again and stops further
        // visibility callbacks to this renderer, which may be going away.
        if (!m_Nodes[index].pendingRemoval)
        {
            m_PendingRemovals.push_back(index);
            m_Nodes[index].pendingRemoval = true;
        }
        return removed;
    }
    RemoveNodeNow(index);
    return removed;
}

void RendererScene::RemoveNodeNow(int index)
{
    if (index < GetStaticObjectCount())
    {
        // The slot stays so that node i remains occlusion object i.
        m_Visibility[index] = 0;
        m_Nodes[index].renderer = nullptr;
        m_Nodes[index].boundsDirty = false;
        m_Nodes[index].pendingRemoval = false;
        return;
    }
    const int last = int(m_Nodes.size()) - 1;
    // An empty last node is simply dropped and `index` stays as it is; DropOcclusionState relies
    // on this and looks at the same slot again.
    if (index != last && m_Nodes[last].renderer != nullptr)
        MoveNode(last, index);
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::MoveNode(int from, int to)
{
    m_Nodes[to] = m_Nodes[from];
    m_Bounds[to] = m_Bounds[from];
    m_Visibility[to] = m_Visibility[from] != 0 ? 1 : 0;
    // The queue holds indices, so a dirty node needs an entry under its new one. The old entry is
    // skipped later by the range or flag test in UpdateDirtyBounds.
    if (m_Nodes[to].boundsDirty)
        m_DirtyNodes.push_back(to);
    m_Nodes[to].renderer->SetSceneHandle(to);
}

void RendererScene::SwapNodes(int a, int b)
{
    // All three arrays must swap together. Queued dirty indices are not adjusted, so the rebuild
    // flushes them before it swaps anything.
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    if (m_Nodes[a].renderer != nullptr)
        m_Nodes[a].renderer->SetSceneHandle(a);
    if (m_Nodes[b].renderer != nullptr)
        m_Nodes[b].renderer->SetSceneHandle(b);
}

void RendererScene::MarkBoundsDirty(int index)
{
    if (index < 0 || index >= int(m_Nodes.size()) || m_Nodes[index].boundsDirty)
        return;
    m_Nodes[index].boundsDirty = true;
    m_DirtyNodes.push_back(index);
}

void RendererScene::UpdateDirtyBounds()
{
    for (int32_t index : m_DirtyNodes)
    {
        // Entries go stale when nodes are removed or moved, and an index can be queued twice; the
        // flag decides whether there is still work to do.
        if (index >= int(m_Nodes.size()) || !m_Nodes[index].boundsDirty)
            continue;
        if (m_Nodes[index].renderer != nullptr)
            m_Bounds[index] = m_Nodes[index].renderer->GetWorldAABB();
        m_Nodes[index].boundsDirty = false;
    }
    m_DirtyNodes.clear();
}

void RendererScene::NotifyVisible(const int32_t* staticIndices, int staticCount, const int32_t* dynamicIndices,
                                  int dynamicCount, int firstDynamicNode)
{
    for (int i = 0; i < staticCount; ++i)
        m_Visibility[staticIndices[i]] |= kVisibleThisFrame;
    for (int i = 0; i < dynamicCount; ++i)
        m_Visibility[dynamicIndices[i] + firstDynamicNode] |= kVisibleThisFrame;

    BeginCallbacks();
    // A callback may queue removals but never shrinks the arrays while the depth is raised.
    for (size_t i = 0; i < m_Visibility.size(); ++i)
    {
        // Equality, not a bit test: a node seen last frame holds 3 and one already told this frame
        // holds 5, so only a fresh 1 gets the callback, however many cameras see it.
        if (m_Visibility[i] != kVisibleThisFrame || m_Nodes[i].renderer == nullptr || m_Nodes[i].pendingRemoval)
            continue;
        m_Nodes[i].renderer->BecameVisible();
        m_Visibility[i] |= kBecameVisibleNotified;
    }
    EndCallbacks();
}

void RendererScene::EndFrameVisibility()
{
    BeginCallbacks();
    // Exactly 2 means seen last frame and by no camera since. A node seen in both frames holds 3
    // and is left alone.
    for (size_t i = 0; i < m_Visibility.size(); ++i)
        if (m_Visibility[i] == kVisibleLastFrame && m_Nodes[i].renderer != nullptr && !m_Nodes[i].pendingRemoval)
            m_Nodes[i].renderer->BecameInvisible();
    EndCallbacks();
    // Only this frame's bit survives, as last frame's: 5 and 3 become 2, while 2 and 0 become 0.
    // The callbacks above need the old values, so this comes after them.
    for (uint8_t& bits : m_Visibility)
        bits = uint8_t((bits & kVisibleThisFrame) << 1);
    ApplyPendingRemovals();
}

void RendererScene::BeginCameraRender()
{
    if (!m_RebuildRequested)
        return;
    m_RebuildRequested = false;
    RebuildForOcclusionData();
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.empty() || m_CallbackDepth > 0)
        return;
    std::vector<int32_t> pending;
    pending.swap(m_PendingRemovals);
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    // Highest index first, since each removal pulls the last node down. With 6 nodes and 2 and 5
    // pending, 5 is popped and then node 4 fills slot 2; the other way round, node 5 would move to
    // slot 2 and escape its removal.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (*it < int(m_Nodes.size()))
            RemoveNodeNow(*it);
}

void RendererScene::OcclusionDataChanged()
{
    // Dropped at once so that no pointer to the replaced data is kept; the new order waits for the
    // next camera.
    DropOcclusionState();
    m_RebuildRequested = true;
}

void RendererScene::DropOcclusionState()
{
    // Cleared first: the static count is then 0, so RemoveNodeNow below really takes the holes out
    // instead of keeping their slots. The data itself is not freed here, only the query.
    m_OcclusionData = nullptr;
    m_OcclusionDataSize = 0;
    Occlusion::DestroyQuery(m_OcclusionQuery);
    m_OcclusionQuery = nullptr;
    m_GateStates.clear();
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    for (int i = 0; i < int(m_Nodes.size());)
    {
        if (m_Nodes[i].renderer != nullptr)
        {
            ++i;
            continue;
        }
        // The last node may have moved into this slot: look at it again.
        const int before = int(m_Nodes.size());
        RemoveNodeNow(i);
        if (int(m_Nodes.size()) == before)
            ++i;
    }
}

void RendererScene::RebuildForOcclusionData()
{
    // Has to come before the swaps, which carry the dirty flags along but not the queued indices.
    UpdateDirtyBounds();
    DropOcclusionState();
    SceneSettings* settings = GetSceneSettings();
    if (settings == nullptr || settings->GetOcclusionData() == nullptr)
        return;
    const Occlusion::Tome* tome = settings->GetOcclusionData();
    const std::vector<int>& staticRenderers = settings->GetStaticRendererIDs();
    const int objectCount = Occlusion::GetTomeObjectCount(tome);
    for (int i = 0; i < objectCount; ++i)
    {
        // An object whose entry is missing still takes an empty slot: otherwise a dynamic node would stand in
        // for it and be culled by the object's box.
        const int user = Occlusion::GetTomeObjectUserIndex(tome, i);
        int slot = user >= 0 && user < int(staticRenderers.size())
                       ? ResolveStaticRendererSceneHandle(staticRenderers[size_t(user)])
                       : -1;
        if (slot < 0 || slot >= int(m_Nodes.size()))
        {
            m_Nodes.push_back(SceneNode());
            m_Bounds.push_back(AABB::zero);
            m_Visibility.push_back(0);
            slot = int(m_Nodes.size()) - 1;
        }
        m_Nodes[slot].occlusionIndex = i;
    }
    for (int i = 0; i < int(m_Nodes.size()); ++i)
    {
        // Each swap puts one node into its final slot, then the node that came back is examined.
        // Occlusion indices 2, 0, 1 become 1, 0, 2 and then 0, 1, 2. Nodes with -1 are pushed out
        // of the static part as objects claim their slots.
        while (m_Nodes[i].occlusionIndex != -1 && m_Nodes[i].occlusionIndex != i &&
               m_Nodes[i].occlusionIndex < int(m_Nodes.size()))
            SwapNodes(i, m_Nodes[i].occlusionIndex);
    }
    // Set only once the order is final, because from here on GetStaticObjectCount treats the
    // leading nodes as the data's objects.
    m_OcclusionData = tome;
    m_OcclusionDataSize = settings->GetOcclusionDataSize();
    m_OcclusionQuery = Occlusion::CreateQuery(tome);
    const int gateCount = Occlusion::GetTomeGateCount(tome);
    if (gateCount > 0 && !settings->GetPortalIDs().empty())
    {
        m_GateStates.assign(size_t(gateCount), 0);
        Occlusion::SetGateStates(m_OcclusionQuery, m_GateStates.data(), gateCount);
        for (int gate = 0; gate < gateCount; ++gate)
        {
            // A gate whose user index falls outside the portal list keeps the 0 assigned above.
            const int user = Occlusion::GetTomeGateUserIndex(tome, gate);
            if (user >= 0 && user < int(settings->GetPortalIDs().size()))
                m_GateStates[size_t(gate)] = BindOcclusionPortal(settings->GetPortalIDs()[size_t(user)], gate);
        }
    }
}
