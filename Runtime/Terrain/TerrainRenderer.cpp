/*
 * Draws one terrain as a quadtree of patches, where level 0 is the finest and the root sits at
 * m_Levels. PrepareLod marks each patch it reaches as split or drawn by weighing its height error
 * against its distance, ForceSplits then splits coarse patches that lie beside much finer ones,
 * and Render compares each state with the previous frame's to queue patches and recycle meshes.
 * Borders are followed into neighbouring renderers, so those need their links and their own
 * PrepareLod before ForceSplits runs, and their forced splits done before Render.
 */
#include "Runtime/Terrain/TerrainRenderer.h"

#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatMaterialCache.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
constexpr float kTerrainDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Taken by the constructor and by ReloadAll, so a rebuilt node array gets a new number just as a
// new renderer does.
uint32_t s_NextTerrainRendererGeneration = 1;

// The squared distance from the point to the box, inline: the patch selection asks it of every node it visits.
inline float TerrainRendererSquaredDistance(const AABB& box, const Vector3f& p)
{
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        // Distance past the box face on this axis, or 0 between the faces. With centre 0 and
        // extent 5, a point at 8 adds 3 * 3 = 9; a point inside the box gets 0 in total.
        const float outside = std::max(std::fabs(p[i] - box.GetCenter()[i]) - box.GetExtent()[i], 0.0f);
        sum += outside * outside;
    }
    return sum;
}

// The renderers that exist and the generation of their nodes.
std::unordered_map<const TerrainRenderer*, uint32_t>& LiveTerrainRenderers()
{
    // Local to the function so that the map is built on first use, whatever the order of static
    // initialisation.
    static std::unordered_map<const TerrainRenderer*, uint32_t> live;
    return live;
}
} // namespace

// The pointer serves purely as a key and is never dereferenced, so it may belong to a destroyed
// renderer. The generation catches a new renderer at the same address, and one whose nodes
// ReloadAll has rebuilt.
bool TerrainRenderer::IsAlive(const TerrainRenderer* renderer, uint32_t generation)
{
    const auto found = LiveTerrainRenderers().find(renderer);
    return found != LiveTerrainRenderers().end() && found->second == generation;
}

TerrainRenderer::TerrainRenderer(int terrainDataID, const Vector3f& position, int lightmapIndex)
    : m_Position(position),
      m_TerrainData(terrainDataID),
      m_LightmapIndex(lightmapIndex),
      m_Generation(s_NextTerrainRendererGeneration++)
{
    LiveTerrainRenderers()[this] = m_Generation;
    // Scale and levels must be read before BuildNodes, which sizes the tree from m_Levels. Without
    // terrain data the node list stays empty, and selection and rendering do nothing.
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    m_SplatMaterials = std::make_unique<SplatMaterialCache>(terrainDataID);
    BuildNodes();
}

TerrainRenderer::~TerrainRenderer()
{
    LiveTerrainRenderers().erase(this);
    m_SplatMaterials.reset();
    // Releasing moves the meshes to the free list, so the loop after it deletes those of the nodes
    // and the pooled ones alike, once each.
    for (QuadTreeNode& node : m_Nodes)
        ReleaseNodeMesh(node);
    for (VBO* vbo : m_FreeMeshes)
        GetGfxDevice().DeleteVBO(vbo);
    m_FreeMeshes.clear();
}

TerrainData* TerrainRenderer::GetTerrainData() const
{
    return ResolveTerrainData(m_TerrainData);
}

// Sets this side of the link alone; the neighbour needs its own call to point back. The pointers
// are not owned.
void TerrainRenderer::SetNeighbors(TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom,
                                   TerrainRenderer* left)
{
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
    m_Neighbors[kLeft] = left;
}

const TerrainRenderer* TerrainRenderer::GetNeighbor(int direction) const
{
    return direction >= 0 && direction < 4 ? m_Neighbors[direction] : nullptr;
}

void TerrainRenderer::BuildNodes()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || data->GetHeightmap().IsEmpty())
    {
        m_Nodes.clear();
        m_LevelStarts.clear();
        m_SplitNodes.clear();
        return;
    }
    const Heightmap& heightmap = data->GetHeightmap();
    // First index of each level, finest first. With m_Levels = 2 the levels hold 16, 4 and 1
    // patches, so the starts are 0, 16 and 20, and the root is the last of 21 nodes.
    m_LevelStarts.assign(size_t(m_Levels) + 1, 0);
    for (int level = 1; level <= m_Levels; ++level)
        m_LevelStarts[size_t(level)] = m_LevelStarts[size_t(level) - 1] + (1 << (2 * (m_Levels - level + 1)));
    // The split list points into m_Nodes, which the resize may move. The resize also keeps the
    // mesh and state of existing nodes, so a rebuild has to release the meshes first, as ReloadAll
    // does.
    m_SplitNodes.clear();
    m_Nodes.resize(size_t(heightmap.GetPatchIndex(0, 0, m_Levels) + 1));
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = 1 << (m_Levels - level);
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < count; ++x)
            {
                QuadTreeNode& node = m_Nodes[size_t(heightmap.GetPatchIndex(x, y, level))];
                node.x = x;
                node.y = y;
                node.level = level;
                node.maxError = heightmap.GetPatchError(x, y, level);
                node.worldBounds = heightmap.GetPatchBounds(x, y, level);
                // World bounds serve the distance tests; localBounds, set in UpdateNodeMesh, stay
                // relative to the terrain and get their translation in DrawNode.
                node.worldBounds.m_Center += m_Position;
            }
    }
}

// Here d is the number of patches along one side at this level. The step crosses one side at most:
// a position past a corner still has its other coordinate out of range and ends as null. The owner
// is written on success only.
QuadTreeNode* TerrainRenderer::GetNodeAcrossBorder(int x, int y, int level, int d, TerrainRenderer*& owner)
{
    // One step into the neighbour on that side; the coordinate across the border lands on its first or last row.
    enum Landing
    {
        kStay,
        kFirst,
        kLast,
    };
    TerrainRenderer* next = nullptr;
    Landing landingX = kStay;
    Landing landingY = kStay;
    if (x == -1 && m_Neighbors[kLeft] != nullptr)
        next = m_Neighbors[kLeft], landingX = kLast;
    else if (x == d && m_Neighbors[kRight] != nullptr)
        next = m_Neighbors[kRight], landingX = kFirst;
    else if (y == d && m_Neighbors[kTop] != nullptr)
        next = m_Neighbors[kTop], landingY = kFirst;
    else if (y == -1 && m_Neighbors[kBottom] != nullptr)
        next = m_Neighbors[kBottom], landingY = kLast;
    // A level above the neighbour's root has no patches there, and would make the shift below
    // negative.
    if (next == nullptr || level > next->m_Levels || next->m_Nodes.empty())
        return nullptr;
    // The neighbour may have another patch count, so the landing column or row comes from its own.
    // Stepping left from (0, 3) into a neighbour with 8 patches a side lands on (7, 3); with 2 a
    // side, row 3 does not exist and the answer is null.
    const int nd = 1 << (next->m_Levels - level);
    if (landingX != kStay)
        x = landingX == kFirst ? 0 : nd - 1;
    if (landingY != kStay)
        y = landingY == kFirst ? 0 : nd - 1;
    if (x < 0 || x >= nd || y < 0 || y >= nd)
        return nullptr;
    owner = next;
    return &next->m_Nodes[size_t(next->NodeIndex(x, y, level))];
}

QuadTreeNode* TerrainRenderer::GetNode(int x, int y, int level)
{
    TerrainRenderer* owner = nullptr;
    return GetNodeAndOwner(x, y, level, owner);
}

QuadTreeNode* TerrainRenderer::GetNeighborNodeAndOwner(const QuadTreeNode& node, int direction,
                                                       TerrainRenderer*& owner)
{
    // Indexed by direction in the order left, right, top, bottom. The bits of SidesToRestrict
    // follow the same order, so the two must change together.
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    return GetNodeAndOwner(node.x + kSteps[direction][0], node.y + kSteps[direction][1], node.level, owner);
}

QuadTreeNode* TerrainRenderer::GetNeighborNode(const QuadTreeNode& node, int direction)
{
    TerrainRenderer* owner = nullptr;
    return GetNeighborNodeAndOwner(node, direction, owner);
}

int TerrainRenderer::GetEdgeMask(const QuadTreeNode& node)
{
    int mask = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        const QuadTreeNode* neighbour = GetNeighborNode(node, direction);
        // A bit stays clear only where a patch of the same level exists but is hidden, as when a
        // coarser one is drawn over it. A missing neighbour or a finer, split one sets the bit.
        // With just the right side hidden, the mask is 1 + 4 + 8 = 13.
        if (neighbour == nullptr || neighbour->state != QuadTreeNode::kHidden)
            mask |= 1 << direction;
    }
    return mask;
}

float TerrainRenderer::SquaredDistanceTo(const QuadTreeNode& node) const
{
    return TerrainRendererSquaredDistance(node.worldBounds, m_CameraPosition);
}

bool TerrainRenderer::IsNear(const QuadTreeNode& node) const
{
    return SquaredDistanceTo(node) < m_SquaredBasemapDistance;
}

void TerrainRenderer::PrepareLod(Camera& camera, int maximumLOD, float pixelError, float basemapDistance)
{
    TerrainLodView view;
    view.position = camera.GetPosition();
    view.fieldOfView = camera.GetFieldOfView();
    view.nearPlane = camera.GetNear();
    view.pixelHeight = camera.GetPixelRect(false).height;
    PrepareLod(view, maximumLOD, pixelError, basemapDistance);
}

void TerrainRenderer::PrepareLod(const TerrainLodView& view, int maximumLOD, float pixelError, float basemapDistance)
{
    // A negative limit means the finest level, and one beyond the tree is cut to the root level,
    // where the root alone is selected.
    m_FinestLevel = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    const float t = std::tan(view.fieldOfView * 0.5f * kTerrainDegreesToRadians);
    const float nearPlane = view.nearPlane;
    // Converts a height error into the distance at which it covers pixelError pixels. The near
    // plane cancels out, leaving pixelHeight / (2 * pixelError * t): a 90 degree view gives t = 1,
    // so 1000 pixels and an error of 5 make a scale of 100.
    m_LodScale = (nearPlane / std::fabs(nearPlane * t)) / (2.0f * pixelError / view.pixelHeight);
    m_CameraPosition = view.position;
    m_SquaredBasemapDistance = basemapDistance * basemapDistance;
    m_SplitNodes.clear();
    if (!m_Nodes.empty())
        SelectNode(Root());
}

void TerrainRenderer::SetChildrenState(QuadTreeNode& node, int state)
{
    if (node.level <= 0 || node.level > m_Levels)
        return;
    // Patches per row at the children's level, one finer than the node's. With m_Levels = 2, node
    // (1, 0) of level 1 has across = 4 and its children at indices 2, 3, 6 and 7.
    const int across = 1 << (m_Levels - node.level + 1);
    QuadTreeNode* first = &m_Nodes[size_t(NodeIndex(2 * node.x, 2 * node.y, node.level - 1))];
    for (QuadTreeNode* c : {first, first + 1, first + across, first + across + 1})
    {
        // A child already in this state is skipped with its whole subtree. For hiding that is
        // enough, since nothing below a hidden patch is visible.
        if (c->state == state)
            continue;
        c->state = state;
        SetChildrenState(*c, state);
    }
}

void TerrainRenderer::SelectNode(QuadTreeNode& node)
{
    const float d2 = SquaredDistanceTo(node);
    const float e = node.maxError * m_LodScale;
    // Both sides are squared to save a root. With maxError 2 and a scale of 100, e is 200: a patch
    // 250 away is drawn, one 150 away is split. An infinite error fails the test at any finite
    // distance, so such patches split down to m_FinestLevel.
    if (d2 > e * e || node.level <= m_FinestLevel)
    {
        // Below a drawn or hidden patch everything is hidden already; only a split one leaves patches to hide.
        if (node.state == QuadTreeNode::kSplit)
            SetChildrenState(node, QuadTreeNode::kHidden);
        node.state = QuadTreeNode::kDrawn;
        node.flags = uint8_t(d2 < m_SquaredBasemapDistance ? node.flags | QuadTreeNode::kNear
                                                           : node.flags & ~QuadTreeNode::kNear);
        return;
    }
    node.state = QuadTreeNode::kSplit;
    // The four children: two side by side in one row of the finer level, two in the next.
    const int across = 1 << (m_Levels - node.level + 1);
    QuadTreeNode* first = &m_Nodes[size_t(NodeIndex(2 * node.x, 2 * node.y, node.level - 1))];
    QuadTreeNode* children[4] = {first, first + 1, first + across, first + across + 1};
    // The children are settled first because SidesToRestrict reads their states.
    for (QuadTreeNode* child : children)
        SelectNode(*child);
    if (const int sides = SidesToRestrict(node, children))
        m_SplitNodes.push_back({&node, sides});
}

// Run after PrepareLod on this renderer and its neighbours: a later selection on either side would
// overwrite the states forced here.
void TerrainRenderer::ForceSplits()
{
    // The list grows no further here: patches split by force check their own borders as they split.
    for (const SplitNode& split : m_SplitNodes)
        RestrictSides(*split.node, split.sides);
}

int TerrainRenderer::SidesToRestrict(const QuadTreeNode& node, QuadTreeNode* const children[4]) const
{
    // Checked from the split parents: a drawn patch's siblings are never hidden, and across its parent's side the
    // patch beside it is hidden with a hidden parent exactly when the parent's own neighbour there is hidden.
    // That neighbour in turn is a child of a split patch, so not hidden, when it shares this patch's parent: only
    // the sides on the parent's border count (every side of the root). Sides as directions: left, right, top,
    // bottom; the children on them (0, 2), (1, 3), (2, 3), (0, 1).
    const int root = node.level >= m_Levels ? 1 : 0;
    // An odd x is the right column of the parent and an odd y the top row. For node (1, 0) below
    // the root, border is 2 + 8 = 10, right and bottom. If child 0 alone is drawn, drawnSides is 1
    // + 8 = 9 and the result is 8, so just the bottom needs a check.
    const int oddX = node.x & 1;
    const int oddY = node.y & 1;
    const int border = (1 - oddX) | ((oddX | root) << 1) | ((oddY | root) << 2) | ((1 - oddY) << 3) | (root * 15);
    const int drawn0 = children[0]->state == QuadTreeNode::kDrawn;
    const int drawn1 = children[1]->state == QuadTreeNode::kDrawn;
    const int drawn2 = children[2]->state == QuadTreeNode::kDrawn;
    const int drawn3 = children[3]->state == QuadTreeNode::kDrawn;
    const int drawnSides = (drawn0 | drawn2) | ((drawn1 | drawn3) << 1) | ((drawn2 | drawn3) << 2) | ((drawn0 | drawn1) << 3);
    return border & drawnSides;
}

void TerrainRenderer::RestrictSides(QuadTreeNode& node, int sides)
{
    // Clears the lowest set bit each round: 10 gives direction 1, then 8 gives direction 3, then
    // the loop ends.
    for (; sides != 0; sides &= sides - 1)
    {
        const int direction = std::countr_zero(unsigned(sides));
        TerrainRenderer* owner = nullptr;
        QuadTreeNode* neighbour = GetNeighborNodeAndOwner(node, direction, owner);
        // Hidden at the split parent's level means the patch drawn there is at least two levels
        // coarser than the drawn children. The split must run on the owner, which may be another
        // terrain's renderer.
        if (neighbour != nullptr && neighbour->state == QuadTreeNode::kHidden)
            owner->ForceSplitParent(*neighbour);
    }
}

void TerrainRenderer::ForceSplits(QuadTreeNode& node)
{
    if (node.state != QuadTreeNode::kSplit || node.level <= 0)
        return;
    QuadTreeNode* children[4];
    for (int child = 0; child < 4; ++child)
        children[child] = GetChildNode(node, child);
    RestrictSides(node, SidesToRestrict(node, children));
}

// Makes a hidden patch drawn by splitting the patch above it. A hidden parent is brought up first:
// if level 4 is drawn and a level 2 patch is asked for, level 4 splits, its level 3 child becomes
// drawn and is split in turn.
void TerrainRenderer::ForceSplitParent(QuadTreeNode& node)
{
    if (node.level >= m_Levels)
        return;
    QuadTreeNode* parent = GetNode(node.x / 2, node.y / 2, node.level + 1);
    if (parent == nullptr)
        return;
    if (parent->state == QuadTreeNode::kHidden)
        ForceSplitParent(*parent);
    // Also ends here when the parent is already split, so repeated requests from several sides do
    // no harm.
    if (parent->state != QuadTreeNode::kDrawn)
        return;
    for (int child = 0; child < 4; ++child)
    {
        QuadTreeNode* c = GetChildNode(*parent, child);
        if (c == nullptr)
            continue;
        // The parent was drawn: its children and everything below them are hidden.
        c->state = QuadTreeNode::kDrawn;
        // The near flag is updated for drawn patches alone, so a hidden one may carry an old
        // value. The test uses the camera position that this renderer's own PrepareLod stored.
        c->flags = uint8_t(IsNear(*c) ? c->flags | QuadTreeNode::kNear : c->flags & ~QuadTreeNode::kNear);
    }
    // The new patches' own borders in turn.
    parent->state = QuadTreeNode::kSplit;
    // Comes after the state change, as ForceSplits returns at once for a node that is not split.
    // This is how a forced split spreads to further patches.
    ForceSplits(*parent);
}

void TerrainRenderer::Render(Camera& camera, int layer, bool castShadows, Orrin::Material* materialTemplate)
{
    // Kept in members because DrawNode reads them for each patch the walk below reaches.
    m_Layer = layer;
    m_Camera = &camera;
    m_CastShadows = castShadows;
    m_PassMaterials = m_SplatMaterials->GetPassMaterials(materialTemplate, m_PassCount);
    m_BaseMapMaterial = m_SplatMaterials->GetBaseMapMaterial(materialTemplate);
    if (GetTerrainData() == nullptr || m_Nodes.empty())
        return;
    RenderNode(Root());
}

void TerrainRenderer::UpdateNodeMesh(QuadTreeNode& node)
{
    ReleaseNodeMesh(node);
    if (TerrainData* data = GetTerrainData())
        node.localBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
    // Set after the release, which clears these same bits. No geometry is made here; the bits mark
    // vertices and indices as due for rebuilding.
    node.flags |= QuadTreeNode::kVerticesStale | QuadTreeNode::kIndicesStale;
}

void TerrainRenderer::RenderNode(QuadTreeNode& node)
{
    // Here state is what this frame selected and previousState what the last walk left, so each
    // case handles just the changes between the two.
    switch (node.state)
    {
    case QuadTreeNode::kDrawn:
    {
        const int mask = GetEdgeMask(node);
        if (node.previousState != QuadTreeNode::kDrawn)
        {
            UpdateNodeMesh(node);
            node.edgeMask = mask;
        }
        else
        {
            // Heights changed under a patch whose error waits to be recomputed: its vertices follow every frame.
            if (node.maxError == std::numeric_limits<float>::infinity())
                node.flags |= QuadTreeNode::kVerticesStale;
            // A neighbour changed its level while this patch stayed drawn: the indices alone go
            // stale and the vertices are kept.
            if (mask != node.edgeMask)
            {
                node.flags |= QuadTreeNode::kIndicesStale;
                node.edgeMask = mask;
            }
        }
        DrawNode(node);
        // The patch replaces its former children, whose subtrees may still hold meshes.
        if (node.previousState == QuadTreeNode::kSplit)
            for (int child = 0; child < 4; ++child)
                if (QuadTreeNode* c = GetChildNode(node, child))
                    HideNode(*c);
        break;
    }
    case QuadTreeNode::kSplit:
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeMesh(node);
        for (int child = 0; child < 4; ++child)
            if (QuadTreeNode* c = GetChildNode(node, child))
                RenderNode(*c);
        break;
    default:
        if (node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeMesh(node);
        else if (node.previousState == QuadTreeNode::kSplit)
            for (int child = 0; child < 4; ++child)
                if (QuadTreeNode* c = GetChildNode(node, child))
                    HideNode(*c);
        break;
    }
    // Written last, since the cases above still need the old value.
    node.previousState = node.state;
}

// Follows previousState, not state: the selection has already marked these patches hidden, and the
// old value tells where meshes remain. It stops at patches that were hidden before.
void TerrainRenderer::HideNode(QuadTreeNode& node)
{
    if (node.previousState == QuadTreeNode::kSplit)
    {
        for (int child = 0; child < 4; ++child)
            if (QuadTreeNode* c = GetChildNode(node, child))
                HideNode(*c);
    }
    else if (node.previousState == QuadTreeNode::kDrawn)
        ReleaseNodeMesh(node);
    node.previousState = QuadTreeNode::kHidden;
}

void TerrainRenderer::DrawNode(QuadTreeNode& node)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    auto queue = [&](Orrin::Material* material) {
        QuadTreeNodeRenderer* renderer =
            QuadTreeNodeRenderer::Create(matrix, node.localBounds, material != nullptr ? material->GetInstanceID() : 0,
                                         m_Layer, m_CastShadows, true, m_Camera);
        renderer->SetNode(this, &node);
        renderer->SetLightmapIndex(m_LightmapIndex);
    };
    // A near patch queues one renderer per splat pass, so a pass count of 2 gives two renderers
    // for the same node. A far patch queues a single one with the base map.
    if ((node.flags & QuadTreeNode::kNear) != 0)
    {
        for (int pass = 0; pass < m_PassCount; ++pass)
            queue(m_PassMaterials[pass]);
    }
    else
        queue(m_BaseMapMaterial);
}

VBO* TerrainRenderer::AcquireMesh()
{
    // The mesh released last is reused first. Nothing here clears it, so its user has to go by the
    // stale bits and not by what the buffer holds.
    if (!m_FreeMeshes.empty())
    {
        VBO* vbo = m_FreeMeshes.back();
        m_FreeMeshes.pop_back();
        return vbo;
    }
    return GetGfxDevice().CreateVBO();
}

void TerrainRenderer::ReleaseNodeMesh(QuadTreeNode& node)
{
    if (node.mesh == nullptr)
        return;
    m_FreeMeshes.push_back(node.mesh);
    node.mesh = nullptr;
    // The bits describe a mesh the node no longer has. A caller that wants a rebuild has to set
    // them after this call.
    node.flags &= uint8_t(~(QuadTreeNode::kVerticesStale | QuadTreeNode::kIndicesStale));
}

void TerrainRenderer::ReleaseAllMeshes()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        // Between PrepareLod and Render the two states can differ, and a patch drawn in either may
        // hold a mesh. Resetting both makes the next drawn patches go through UpdateNodeMesh.
        if (node.state == QuadTreeNode::kDrawn || node.previousState == QuadTreeNode::kDrawn)
            ReleaseNodeMesh(node);
        node.state = node.previousState = QuadTreeNode::kHidden;
    }
}

void TerrainRenderer::ReloadAll()
{
    // Meshes go back to the pool while the old nodes still exist; BuildNodes may then resize the
    // array for the new level count.
    ReleaseAllMeshes();
    m_SplatMaterials->Cleanup();
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    m_SplatMaterials = std::make_unique<SplatMaterialCache>(m_TerrainData);
    BuildNodes();
    // The nodes may have moved or changed meaning, so IsAlive now fails for pairs taken before the
    // reload.
    m_Generation = s_NextTerrainRendererGeneration++;
    LiveTerrainRenderers()[this] = m_Generation;
}

void TerrainRenderer::ReloadPrecomputedError()
{
    TerrainData* data = GetTerrainData();
    // A different patch count means the heightmap changed its layout, and the nodes' coordinates
    // would no longer match it. The errors then stay as they are until ReloadAll rebuilds the
    // tree.
    if (data == nullptr || data->GetHeightmap().GetPatchCount() != int(m_Nodes.size()))
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.maxError = data->GetHeightmap().GetPatchError(node.x, node.y, node.level);
}

void TerrainRenderer::ReloadBounds()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || data->GetHeightmap().GetPatchCount() != int(m_Nodes.size()))
        return;
    for (QuadTreeNode& node : m_Nodes)
    {
        // The heightmap's bounds are relative to the terrain, so the position is added again, as
        // in BuildNodes. The count check above guards the lookup.
        node.worldBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
        node.worldBounds.m_Center += m_Position;
    }
}

// Unlike ReleaseAllMeshes this keeps the patch states, so a patch that stays drawn skips
// UpdateNodeMesh and depends on the stale bits set here. The pooled meshes are deleted as well,
// leaving the renderer with none.
void TerrainRenderer::InvalidateAll()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleaseNodeMesh(node);
        node.flags |= QuadTreeNode::kVerticesStale | QuadTreeNode::kIndicesStale;
    }
    for (VBO* vbo : m_FreeMeshes)
        GetGfxDevice().DeleteVBO(vbo);
    m_FreeMeshes.clear();
}
