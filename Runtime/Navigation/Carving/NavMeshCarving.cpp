/*
 * Tracks carving obstacles and turns their changes into reloaded or carved tiles. An update first
 * refreshes the records whose obstacles ask for it and queues the boxes they covered before, then
 * tests each loaded tile against the changed and queued boxes. An affected tile is reloaded from
 * the asset's baked data before it is carved, so cuts never build on earlier cuts. Obstacle
 * handles are indices into m_Records, and queued boxes stay until UpdateTiles has run.
 */
#include "Runtime/Navigation/Carving/NavMeshCarving.h"

#include <algorithm>

#include "Runtime/Math/AABB.h"
#include "Runtime/Navigation/Carving/CarveTile.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshObstacle.h"
#include "Runtime/Navigation/Components/NavMeshSettings.h"
#include "Runtime/Navigation/Core/NavMesh.h"

namespace
{
// Strict on every axis: boxes that only touch do not overlap.
bool Overlap(const Vector3f& aMin, const Vector3f& aMax, const Vector3f& bMin, const Vector3f& bMax)
{
    // A box without size still counts when it lies strictly inside the other: a point at 1 against
    // 0..2 passes both 1 < 2 and 0 < 1.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y && aMin.z < bMax.z &&
           bMin.z < aMax.z;
}
} // namespace

// The handle is the record's index. The record keeps a plain pointer, so the obstacle must be
// removed before it is destroyed. No tile is touched yet: the record stays a point at the origin
// until the obstacle reports that it needs an update.
void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int& handle)
{
    handle = int(m_Records.size());
    NavMeshCarveRecord record{};
    for (float& value : record.matrix.m_Data)
        value = 0.0f;
    record.extents = record.boundsMin = record.boundsMax = Vector3f::zero;
    record.obstacle = &obstacle;
    m_Records.push_back(record);
}

// Queues the box the obstacle covered, so the next update restores the tiles under it, then fills
// the gap with the last record. The handle ends as -1, which makes a second removal through it do
// nothing.
void NavMeshCarving::RemoveObstacle(int& handle)
{
    if (handle < 0 || handle >= int(m_Records.size()))
    {
        handle = -1;
        return;
    }
    const NavMeshCarveRecord& record = m_Records[size_t(handle)];
    // Must come before the swap below, which overwrites the slot this reference points to.
    m_PendingBoxes.push_back({record.boundsMin, record.boundsMax});
    if (handle != int(m_Records.size()) - 1)
    {
        m_Records[size_t(handle)] = m_Records.back();
        // The moved obstacle has to learn its new index. Removing handle 0 of three moves record 2
        // into slot 0 and sets that obstacle's handle to 0.
        m_Records[size_t(handle)].obstacle->CarvingHandle() = handle;
    }
    m_Records.pop_back();
    handle = -1;
}

bool NavMeshCarving::Update()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings != nullptr ? settings->GetNavMeshAsset() : nullptr;
    // Without a mesh nothing is consumed: queued boxes and obstacle changes wait for a later
    // update.
    if (asset == nullptr || asset->GetNavMesh() == nullptr)
        return false;
    return UpdateWith(*asset);
}

bool NavMeshCarving::UpdateWith(NavMesh& asset)
{
    std::vector<int> changed;
    UpdateObstacles(changed);
    // After a removal there may be no changed record at all, only a queued box, and its tiles
    // still need restoring.
    if (changed.empty() && m_PendingBoxes.empty())
        return false;
    return UpdateTiles(asset, changed);
}

void NavMeshCarving::UpdateObstacles(std::vector<int>& changed)
{
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        NavMeshCarveRecord& record = m_Records[i];
        if (!record.obstacle->NeedsCarveUpdate())
            continue;
        // The old box is saved before the refresh replaces the matrix and extents, otherwise the
        // tiles the obstacle has left would keep their holes.
        m_PendingBoxes.push_back({record.boundsMin, record.boundsMax});
        record.obstacle->RefreshCarveRecord(record);
        AABB world;
        TransformBoxByCorners(AABB(Vector3f::zero, record.extents), record.matrix, world);
        record.boundsMin = world.GetMin();
        record.boundsMax = world.GetMax();
        changed.push_back(int(i));
    }
}

// The mesh reports the slot of each tile set entry; this turns the table round to give the entry
// of each slot. Entries in slots {2, 0} become m_SlotEntries[2] = 0 and m_SlotEntries[0] = 1, and
// slots without an entry keep -1. The table is reused until the mesh pointer or its capacity
// changes.
void NavMeshCarving::MapSlots(NavMesh& asset)
{
    const dtNavMesh* mesh = asset.GetNavMesh();
    if (mesh == m_MappedMesh && int(m_SlotEntries.size()) == mesh->tileCapacity())
        return;
    m_MappedMesh = mesh;
    m_SlotEntries.assign(size_t(mesh->tileCapacity()), -1);
    std::vector<int> slots(size_t(mesh->tileCapacity()) + 1, -1);
    const int entries =
        mesh->tileSetEntrySlots(asset.m_MeshData.data(), asset.m_MeshData.size(), slots.data(), int(slots.size()));
    for (int e = 0; e < entries && e < int(slots.size()); ++e)
        if (slots[size_t(e)] >= 0)
            m_SlotEntries[size_t(slots[size_t(e)])] = e;
}

bool NavMeshCarving::UpdateTiles(NavMesh& asset, const std::vector<int>& changed)
{
    dtNavMesh* mesh = asset.GetNavMesh();
    int rebuilt = 0;
    if (mesh != nullptr)
    {
        MapSlots(asset);
        // Every slot, not just the first tileCount(): an emptied slot does not hide the last one.
        for (int t = 0; t < mesh->tileCapacity(); ++t)
        {
            const dtMeshTile* tile = mesh->tileSlot(t);
            if (tile->header == nullptr)
                continue;
            const dtTileHeader& header = *tile->header;
            const float r = header.agentRadius;
            // An obstacle beside the tile can still block agents within it, so the sides grow by
            // the radius: x 0..10 with radius 0.5 is tested as -0.5..10.5. The bottom is not
            // lowered.
            const Box box = {Vector3f(header.boundsMin[0] - r, header.boundsMin[1], header.boundsMin[2] - r),
                             Vector3f(header.boundsMax[0] + r, header.boundsMax[1] + r, header.boundsMax[2] + r)};
            const Verdict verdict = ClassifyTile(box, changed);
            const int entry = m_SlotEntries[size_t(t)];
            if (verdict == kNone || entry < 0)
                continue;
            // Brings back the uncarved polygons. This is the whole job for kRestore and the
            // starting point for kCarve, and either one counts as rebuilt.
            if (dtFailed(mesh->reloadTileEntry(asset.m_MeshData.data(), asset.m_MeshData.size(), entry, t)))
                continue;
            ++rebuilt;
            if (verdict == kCarve)
                CarveTile(mesh->tileSlot(t), *mesh, asset, entry, t);
        }
    }
    // Cleared only after the loop, because one box can lie over several tiles.
    m_PendingBoxes.clear();
    return rebuilt > 0;
}

// For kRestore and kCarve this also fills m_TileObstacles, which CarveTile reads, so the verdict
// must be used before the next tile is classified. A changed obstacle over the tile means kCarve
// at once, since the collected list then holds at least that obstacle. Under a queued box alone,
// the list decides between the two.
NavMeshCarving::Verdict NavMeshCarving::ClassifyTile(const Box& tileBox, const std::vector<int>& changed)
{
    for (int index : changed)
    {
        const NavMeshCarveRecord& record = m_Records[size_t(index)];
        if (Overlap(record.boundsMin, record.boundsMax, tileBox.min, tileBox.max))
        {
            CollectTileObstacles(tileBox);
            return kCarve;
        }
    }
    for (const Box& pending : m_PendingBoxes)
    {
        if (Overlap(pending.min, pending.max, tileBox.min, tileBox.max))
        {
            CollectTileObstacles(tileBox);
            return m_TileObstacles.empty() ? kRestore : kCarve;
        }
    }
    return kNone;
}

// Gathers all obstacles over the tile, not just changed ones, because the reload removes every cut
// the tile had.
void NavMeshCarving::CollectTileObstacles(const Box& tileBox)
{
    m_TileObstacles.clear();
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (Overlap(m_Records[i].boundsMin, m_Records[i].boundsMax, tileBox.min, tileBox.max))
            m_TileObstacles.push_back(int(i));
    // The carved tile must not depend on the order the obstacles registered in.
    std::stable_sort(m_TileObstacles.begin(), m_TileObstacles.end(), [this](int a, int b) {
        const NavMeshCarveRecord& ra = m_Records[size_t(a)];
        const NavMeshCarveRecord& rb = m_Records[size_t(b)];
        const Vector3f ta = ra.matrix.GetPosition(), tb = rb.matrix.GetPosition();
        if (ta.x != tb.x)
            return ta.x < tb.x;
        if (ta.z != tb.z)
            return ta.z < tb.z;
        if (ta.y != tb.y)
            return ta.y < tb.y;
        // At the same position the larger box goes first. Records equal in this too keep their
        // index order, as the sort is stable.
        return SqrMagnitude(ra.extents) > SqrMagnitude(rb.extents);
    });
}

void NavMeshCarving::CarveTile(dtMeshTile* tile, dtNavMesh& mesh, NavMesh& asset, int entry, int slot)
{
    if (m_TileObstacles.empty() || tile->header == nullptr)
        return;
    std::vector<CarveBox> boxes;
    boxes.reserve(m_TileObstacles.size());
    for (int index : m_TileObstacles)
    {
        const NavMeshCarveRecord& record = m_Records[size_t(index)];
        boxes.push_back({record.matrix, record.extents, record.boundsMin, record.boundsMax});
    }
    int32_t size = 0;
    uint8_t* data = CarveTileData(tile, boxes.data(), int(boxes.size()), size);
    // The baked tile that was just reloaded simply stays in place.
    if (data == nullptr)
        return;
    // Taken before the tile is detached, then given to attachTile so that the carved tile returns
    // under the same reference.
    const dtTileHandle ref = mesh.refOfTile(tile);
    mesh.detachTile(ref, nullptr, nullptr);
    // On success the mesh owns the block through the flag; on failure it is still ours to free.
    if (dtFailed(mesh.attachTile(data, size, DT_TILE_OWNS_DATA, ref, nullptr)))
    {
        // The slot must not stay empty: the baked tile goes back.
        dtFree(data);
        mesh.reloadTileEntry(asset.m_MeshData.data(), asset.m_MeshData.size(), entry, slot);
    }
}
