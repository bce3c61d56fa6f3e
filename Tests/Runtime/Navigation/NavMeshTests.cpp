#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tests/Runtime/Navigation/NavTestSupport.h"

namespace
{
dtTileHeader NavHeaderOf(const std::vector<uint8_t>& block)
{
    dtTileHeader header;
    std::memcpy(&header, block.data(), sizeof(header));
    return header;
}

class NavCounter final : public dtQueryCallback
{
public:
    void onPolys(const dtMeshTile*, const dtPolyHandle*, dtPolygon** polys, int count) override
    {
        batches.push_back(count);
        for (int i = 0; i < count; ++i)
            offMesh += polys[i]->GetType() == DT_POLY_OFFMESH;
    }
    std::vector<int> batches;
    int offMesh = 0;
};

const std::vector<std::string> kNavOpenRows = {"........", "........", "........", "........"};
}

// The generator's blocks: sections where the counts put them, and a size that is their sum; a reader that
// located a section wrongly or trusted another size would read neighbouring records.
TEST(NavTileFormat, SectionsFollowTheHeaderCounts)
{
    dtGridSource source = NavGrid(kNavOpenRows, 8);
    source.offMesh.push_back({{1.5f, 0, 1.5f}, {6.5f, 0, 2.5f}, 0.5f, true, 0});
    const std::vector<uint8_t> block = dtWriteTileData(source, 0, 0);
    const dtTileHeader header = NavHeaderOf(block);
    EXPECT_EQ(header.polyCount, 33);
    EXPECT_EQ(header.offMeshBase, 32);
    EXPECT_EQ(header.vertCount, 45 + 2);
    dtTileSections sections;
    ASSERT_TRUE(dtTileSectionOffsets(header, sections));
    EXPECT_EQ(sections.verts, 104u);
    EXPECT_EQ(sections.polys, 104u + 12u * 47u);
    EXPECT_EQ(sections.links, sections.polys + 36u * 33u);
    EXPECT_EQ(sections.end, block.size());
    EXPECT_EQ(dtValidateTileData(block.data(), block.size()), DT_SUCCESS);
}

// Damaged blocks are refused before anything touches them, one refusal per damaged field, and nothing is
// attached: the mesh used to trust every count and index and wrote links into whatever they pointed at.
TEST(NavTileFormat, DamagedBlocksAreRefusedAndNothingAttaches)
{
    dtGridSource source = NavGrid(kNavOpenRows, 8);
    source.offMesh.push_back({{1.5f, 0, 1.5f}, {6.5f, 0, 2.5f}, 0.5f, true, 0});
    const std::vector<uint8_t> good = dtWriteTileData(source, 0, 0);
    const dtTileHeader header = NavHeaderOf(good);
    dtTileSections sections;
    dtTileSectionOffsets(header, sections);
    auto polyAt = [&](std::vector<uint8_t>& block, int index) {
        return reinterpret_cast<dtPolygon*>(block.data() + sections.polys) + index;
    };
    struct Case
    {
        const char* field;
        std::function<void(std::vector<uint8_t>&)> damage;
        dtResult result;
    };
    const Case cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[0] = 0; }, DT_FAILURE | DT_WRONG_MAGIC},
        {"version", [](std::vector<uint8_t>& b) { b[4] = 12; }, DT_FAILURE | DT_WRONG_VERSION},
        {"size", [](std::vector<uint8_t>& b) { b.push_back(0); }, DT_FAILURE | DT_INVALID_PARAM},
        {"vertex count", [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->vertCount += 1; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"vertex index", [&](std::vector<uint8_t>& b) { polyAt(b, 3)->verts[2] = 999; }, DT_FAILURE | DT_INVALID_PARAM},
        {"neighbour index", [&](std::vector<uint8_t>& b) { polyAt(b, 3)->neighbours[1] = 0x7000; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"border side", [&](std::vector<uint8_t>& b) { polyAt(b, 0)->neighbours[0] = DT_BORDER_EDGE | 3; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"ground vertex count", [&](std::vector<uint8_t>& b) { polyAt(b, 5)->vertCount = 7; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"off-mesh vertex count", [&](std::vector<uint8_t>& b) { polyAt(b, 32)->vertCount = 3; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"detail range",
         [&](std::vector<uint8_t>& b) {
             reinterpret_cast<dtDetailRange*>(b.data() + sections.detailRanges)[4].firstTri = 1000;
         },
         DT_FAILURE | DT_INVALID_PARAM},
        {"bounds node",
         [&](std::vector<uint8_t>& b) { reinterpret_cast<dtBoundsNode*>(b.data() + sections.boundsNodes)[0].index = -999; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"off-mesh polygon",
         [&](std::vector<uint8_t>& b) {
             reinterpret_cast<dtOffMeshRecord*>(b.data() + sections.offMeshRecords)[0].poly = 2;
         },
         DT_FAILURE | DT_INVALID_PARAM},
        // Values that reached conversions to integers: a neighbour of the last column overflowed, a bound or
        // factor that is not a number went into the bounds tree's quantisation.
        {"tile x", [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->x = 2147483647; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"tile y", [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->y = -(1 << 30); },
         DT_FAILURE | DT_INVALID_PARAM},
        {"bound", [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->boundsMin[1] = NAN; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"bounds inside out",
         [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->boundsMax[0] = -100.0f; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"quantisation factor",
         [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->boundsQuantFactor = NAN; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"quantisation beyond 16 bits",
         [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->boundsQuantFactor = 1e30f; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"agent radius", [](std::vector<uint8_t>& b) { reinterpret_cast<dtTileHeader*>(b.data())->agentRadius = INFINITY; },
         DT_FAILURE | DT_INVALID_PARAM},
        {"vertex", [&](std::vector<uint8_t>& b) { reinterpret_cast<float*>(b.data() + sections.verts)[4] = NAN; },
         DT_FAILURE | DT_INVALID_PARAM},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> block = good;
        c.damage(block);
        EXPECT_EQ(dtValidateTileData(block.data(), block.size()), c.result) << c.field;
        dtNavMesh* mesh = dtNavMesh::Create();
        const dtMeshGrid grid{{0, 0, 0}, 8.0f, 8.0f, 4, 64};
        ASSERT_EQ(mesh->configure(grid, 4), DT_SUCCESS);
        EXPECT_EQ(mesh->attachTile(block.data(), int32_t(block.size()), 0, 0, nullptr), c.result) << c.field;
        EXPECT_EQ(mesh->tileCount(), 0) << c.field;
        dtNavMesh::Destroy(mesh);
    }
}

// A grid whose origin or tile size is not a finite number, or whose tiles have no size, is refused: positions
// become tile coordinates through them.
TEST(NavTileFormat, GridsOfNonFiniteValuesAreRefused)
{
    const dtMeshGrid grids[] = {
        {{NAN, 0, 0}, 8.0f, 8.0f, 4, 64},
        {{0, 0, INFINITY}, 8.0f, 8.0f, 4, 64},
        {{0, 0, 0}, NAN, 8.0f, 4, 64},
        {{0, 0, 0}, 8.0f, 0.0f, 4, 64},
        {{0, 0, 0}, -8.0f, 8.0f, 4, 64},
    };
    for (const dtMeshGrid& grid : grids)
    {
        dtNavMesh* mesh = dtNavMesh::Create();
        EXPECT_EQ(mesh->configure(grid, 4), DT_FAILURE | DT_INVALID_PARAM)
            << grid.origin[0] << " " << grid.origin[2] << " " << grid.tileWidth << " " << grid.tileDepth;
        dtNavMesh::Destroy(mesh);
    }
    dtGridSource source = NavGrid(kNavOpenRows, 4);
    std::vector<uint8_t> blob = dtWriteTileSet(source);
    reinterpret_cast<dtTileSetHeader*>(blob.data())->grid.tileWidth = NAN;
    dtNavMesh* mesh = dtNavMesh::Create();
    EXPECT_EQ(mesh->loadTileSet(blob.data(), blob.size()), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh->tileCount(), 0);
    dtNavMesh::Destroy(mesh);
}

// Tile sets: an empty one loads as an empty mesh; entries of reference or size 0 are skipped and the next one is
// read 8 + size bytes on; an entry running past the blob refuses the whole set.
TEST(NavTileFormat, TileSetEntries)
{
    {
        dtGridSource empty = NavGrid({"##", "##"}, 8);
        NavWorld world(empty);
        EXPECT_EQ(world.loaded, DT_SUCCESS);
        EXPECT_EQ(world.mesh->tileCount(), 0);
    }
    dtGridSource source = NavGrid(kNavOpenRows, 4);
    std::vector<uint8_t> blob = dtWriteTileSet(source);
    // Entry 0 marked empty by its reference: the mesh holds the other tile only.
    std::vector<uint8_t> skipped = blob;
    std::memset(skipped.data() + sizeof(dtTileSetHeader), 0, 4);
    dtNavMesh* mesh = dtNavMesh::Create();
    EXPECT_EQ(mesh->loadTileSet(skipped.data(), skipped.size()), DT_SUCCESS);
    EXPECT_EQ(mesh->tileCount(), 1);
    EXPECT_NE(mesh->tileAt(1, 0, 0), nullptr);
    EXPECT_EQ(mesh->tileAt(0, 0, 0), nullptr);
    dtNavMesh::Destroy(mesh);

    std::vector<uint8_t> cut(blob.begin(), blob.end() - 10);
    mesh = dtNavMesh::Create();
    EXPECT_EQ(mesh->loadTileSet(cut.data(), cut.size()), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh->tileCount(), 0);
    dtNavMesh::Destroy(mesh);
}

// Tile slots and references: a second tile at one cell fails and changes nothing; a last reference whose slot is
// in use answers out of memory; detach and re-attach advance the salt, so old references stop resolving.
TEST(NavMesh, TileSlotsAndReferences)
{
    NavWorld world(NavGrid(kNavOpenRows, 8));
    ASSERT_EQ(world.loaded, DT_SUCCESS);
    dtNavMesh& mesh = *world.mesh;
    const dtPolyHandle old = world.PolyAt(2.5f, 2.5f);
    ASSERT_TRUE(mesh.polyRefIsValid(old));
    std::vector<uint8_t> again = NavTileSetEntry(world.blob, 0);
    EXPECT_EQ(mesh.attachTile(again.data(), int32_t(again.size()), 0, 0, nullptr), DT_FAILURE);
    EXPECT_EQ(mesh.tileCount(), 1);

    const dtTileHandle tile = mesh.refOfTile(mesh.tileAt(0, 0, 0));
    EXPECT_EQ(mesh.detachTile(tile, nullptr, nullptr), DT_SUCCESS);
    EXPECT_FALSE(mesh.polyRefIsValid(old));
    EXPECT_EQ(mesh.detachTile(tile, nullptr, nullptr), DT_FAILURE | DT_INVALID_PARAM);
    dtTileHandle attached = 0;
    ASSERT_EQ(mesh.attachTile(again.data(), int32_t(again.size()), 0, 0, &attached), DT_SUCCESS);
    uint32_t salt, index, poly, oldSalt;
    mesh.decodeRef(attached, salt, index, poly);
    mesh.decodeRef(old, oldSalt, index, poly);
    EXPECT_EQ(salt, oldSalt + 1);
    EXPECT_FALSE(mesh.polyRefIsValid(old));
    EXPECT_TRUE(mesh.polyRefIsValid(world.PolyAt(2.5f, 2.5f)));
    // The slot is taken: attaching under its reference is refused.
    std::vector<uint8_t> other = dtWriteTileData(NavGrid({"........", "........"}, 8), 0, 0);
    reinterpret_cast<dtTileHeader*>(other.data())->x = 5;
    EXPECT_EQ(mesh.attachTile(other.data(), int32_t(other.size()), 0, attached, nullptr),
              DT_FAILURE | DT_OUT_OF_MEMORY);
    mesh.detachTile(attached, nullptr, nullptr);
}

// A salt that has used every bit comes back as 1, never 0, which would make references look empty.
TEST(NavMesh, SaltWrapsToOne)
{
    dtNavMesh* mesh = dtNavMesh::Create();
    const dtMeshGrid grid{{0, 0, 0}, 8.0f, 8.0f, 1, 64};
    ASSERT_EQ(mesh->configure(grid, 1), DT_SUCCESS);
    std::vector<uint8_t> block = dtWriteTileData(NavGrid(kNavOpenRows, 8), 0, 0);
    const uint32_t allBits = (1u << mesh->saltBits()) - 1;
    const dtTileHandle last = mesh->encodeRef(allBits, 0, 0);
    ASSERT_EQ(mesh->attachTile(block.data(), int32_t(block.size()), 0, last, nullptr), DT_SUCCESS);
    ASSERT_EQ(mesh->detachTile(last, nullptr, nullptr), DT_SUCCESS);
    dtTileHandle next = 0;
    ASSERT_EQ(mesh->attachTile(block.data(), int32_t(block.size()), 0, 0, &next), DT_SUCCESS);
    uint32_t salt, index, poly;
    mesh->decodeRef(next, salt, index, poly);
    EXPECT_EQ(salt, 1u);
    mesh->detachTile(next, nullptr, nullptr);
    dtNavMesh::Destroy(mesh);
}

// The hash has a quarter of the slots, at least one: 1, 2 and 3 slots share one bucket.
TEST(NavMesh, SmallCapacitiesHaveOneBucket)
{
    for (int capacity : {1, 2, 3, 4, 8, 9})
    {
        dtNavMesh* mesh = dtNavMesh::Create();
        const dtMeshGrid grid{{0, 0, 0}, 8.0f, 8.0f, 16, 64};
        ASSERT_EQ(mesh->configure(grid, capacity), DT_SUCCESS);
        const int expected = capacity < 8 ? 1 : 2;
        EXPECT_EQ(mesh->hashSize(), expected) << capacity;
        dtNavMesh::Destroy(mesh);
    }
}

// Box queries hand polygons over in batches of 32, find nothing outside the attached tiles, and never return the
// off-mesh polygons, with a bounds tree or without.
TEST(NavMesh, PolygonVisitsComeInBatches)
{
    for (bool tree : {true, false})
    {
        dtGridSource source = NavGrid({"........", "........", "........", "........", ".#######"}, 8);
        source.boundsTree = tree;
        source.offMesh.push_back({{1.5f, 0, 1.5f}, {6.5f, 0, 2.5f}, 0.5f, true, 0});
        NavWorld world(source);
        ASSERT_EQ(world.loaded, DT_SUCCESS);
        // 33 cells: four rows of 8 and one more.
        const float centre[3] = {4.0f, 0.0f, 2.25f};
        const float extents[3] = {3.9f, 1.0f, 2.2f};
        NavCounter counter;
        EXPECT_EQ(world.mesh->visitPolys(centre, extents, counter), DT_SUCCESS);
        int total = 0;
        for (int batch : counter.batches)
            total += batch;
        EXPECT_EQ(counter.offMesh, 0) << tree;
        EXPECT_EQ(total, 33) << tree;
        EXPECT_EQ(counter.batches, (std::vector<int>{32, 1})) << tree;
        NavCounter outside;
        const float far[3] = {100.0f, 0.0f, 100.0f};
        EXPECT_EQ(world.mesh->visitPolys(far, extents, outside), DT_SUCCESS);
        EXPECT_TRUE(outside.batches.empty());
    }
}

// A box query over tiles far apart on a fine grid: the query used to walk every empty cell between them (billions
// for a damaged set), and it must still meet the tiles cell by cell, rows along +z first, as a dense walk does.
TEST(NavMesh, BoxQueriesSkipTheEmptyCellsBetweenFarTiles)
{
    class TileOrder final : public dtQueryCallback
    {
    public:
        void onPolys(const dtMeshTile* tile, const dtPolyHandle*, dtPolygon**, int count) override
        {
            if (cells.empty() || cells.back() != std::make_pair(tile->header->x, tile->header->y))
                cells.emplace_back(tile->header->x, tile->header->y);
            polys += count;
        }
        std::vector<std::pair<int, int>> cells;
        int polys = 0;
    };
    struct Case
    {
        float tileWidth;
        std::vector<std::pair<int, int>> cells; // in attach order
        std::vector<std::pair<int, int>> visited;
    };
    const Case cases[] = {
        {4.0f, {{20, 20}, {0, 0}, {20, 0}, {0, 20}}, {{0, 0}, {20, 0}, {0, 20}, {20, 20}}},
        {4.0f, {{1, 0}, {0, 0}}, {{0, 0}, {1, 0}}},
        {1e-6f,
         {{kNavMaxTileCoordinate, kNavMaxTileCoordinate}, {0, 0}},
         {{0, 0}, {kNavMaxTileCoordinate, kNavMaxTileCoordinate}}},
    };
    const std::vector<uint8_t> block = dtWriteTileData(NavGrid({"....", "...."}, 4), 0, 0);
    for (const Case& c : cases)
    {
        dtNavMesh* mesh = dtNavMesh::Create();
        const dtMeshGrid grid{{0, 0, 0}, c.tileWidth, c.tileWidth, 8, 64};
        ASSERT_EQ(mesh->configure(grid, int(c.cells.size())), DT_SUCCESS);
        std::vector<std::vector<uint8_t>> blocks;
        for (const auto& [x, y] : c.cells)
        {
            blocks.push_back(block);
            reinterpret_cast<dtTileHeader*>(blocks.back().data())->x = x;
            reinterpret_cast<dtTileHeader*>(blocks.back().data())->y = y;
            ASSERT_EQ(mesh->attachTile(blocks.back().data(), int32_t(block.size()), 0, 0, nullptr), DT_SUCCESS);
        }
        // Every tile's polygons lie in [0, 4] x [0, 2], whatever cell it claims.
        const float centre[3] = {2.0f, 0.0f, 1.0f};
        const float extents[3] = {100.0f, 1.0f, 100.0f};
        TileOrder order;
        EXPECT_EQ(mesh->visitPolys(centre, extents, order), DT_SUCCESS);
        EXPECT_EQ(order.cells, c.visited) << c.tileWidth;
        EXPECT_EQ(order.polys, 8 * int(c.visited.size())) << c.tileWidth;
        dtNavMesh::Destroy(mesh);
    }
}

// When memory runs out while a tile is attached, the attach answers out of memory and the mesh is as it was.
TEST(NavMesh, AnAllocationFailureChangesNothing)
{
    dtNavMesh* mesh = dtNavMesh::Create();
    const dtMeshGrid grid{{0, 0, 0}, 8.0f, 8.0f, 4, 64};
    ASSERT_EQ(mesh->configure(grid, 4), DT_SUCCESS);
    std::vector<uint8_t> block = dtWriteTileData(NavGrid(kNavOpenRows, 8), 0, 0);
    dtSetAllocationBudget(0);
    EXPECT_EQ(mesh->attachTile(block.data(), int32_t(block.size()), 0, 0, nullptr), DT_FAILURE | DT_OUT_OF_MEMORY);
    dtSetAllocationBudget(-1);
    EXPECT_EQ(mesh->tileCount(), 0);
    EXPECT_EQ(mesh->tileAt(0, 0, 0), nullptr);
    EXPECT_EQ(mesh->attachTile(block.data(), int32_t(block.size()), 0, 0, nullptr), DT_SUCCESS);
    dtNavMesh::Destroy(mesh);
}

// Neighbouring tiles are linked across their shared rim, in both directions, and a path crosses them; a tile
// without link room attaches but cannot be left.
TEST(NavMesh, TilesLinkAcrossTheirRim)
{
    NavWorld world(NavGrid({"........", "........"}, 4));
    ASSERT_EQ(world.loaded, DT_SUCCESS);
    ASSERT_EQ(world.mesh->tileCount(), 2);
    dtResult result = 0;
    const std::vector<dtPolyHandle> path = world.Path(0.5f, 0.5f, 7.5f, 1.5f, &result);
    EXPECT_EQ(result, DT_SUCCESS);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), world.PolyAt(7.5f, 1.5f));

    dtGridSource source = NavGrid({"........", "........"}, 4);
    std::vector<uint8_t> blob = dtWriteTileSet(source);
    // Link capacity 0 in the first tile: rebuild its block with an empty link section.
    std::vector<uint8_t> first = NavTileSetEntry(blob, 0);
    dtTileHeader header = NavHeaderOf(first);
    dtTileSections sections;
    dtTileSectionOffsets(header, sections);
    first.erase(first.begin() + long(sections.links), first.begin() + long(sections.detailRanges));
    reinterpret_cast<dtTileHeader*>(first.data())->linkCapacity = 0;
    dtNavMesh* mesh = dtNavMesh::Create();
    const dtMeshGrid grid{{0, 0, 0}, 4.0f, 4.0f, 2, 128};
    ASSERT_EQ(mesh->configure(grid, 2), DT_SUCCESS);
    ASSERT_EQ(mesh->attachTile(first.data(), int32_t(first.size()), 0, 0, nullptr), DT_SUCCESS);
    const dtMeshTile* tile = mesh->tileAt(0, 0, 0);
    for (int i = 0; i < tile->header->polyCount; ++i)
        EXPECT_EQ(tile->polys[i].firstLink, DT_NULL_LINK);
    mesh->detachTile(mesh->refOfTile(tile), nullptr, nullptr);
    dtNavMesh::Destroy(mesh);
}

// A reload detaches slot i and attaches entry i in its place; an index outside the set is refused before the
// slot is touched.
TEST(NavMesh, ReloadChecksItsIndexFirst)
{
    NavWorld world(NavGrid({"........", "........"}, 4));
    ASSERT_EQ(world.mesh->tileCount(), 2);
    const dtPolyHandle before = world.PolyAt(1.5f, 0.5f);
    EXPECT_EQ(world.mesh->reloadTile(world.blob.data(), world.blob.size(), 7), DT_FAILURE);
    EXPECT_EQ(world.mesh->reloadTile(world.blob.data(), world.blob.size(), -1), DT_FAILURE);
    EXPECT_TRUE(world.mesh->polyRefIsValid(before));
    EXPECT_EQ(world.mesh->reloadTile(world.blob.data(), world.blob.size(), 0), DT_SUCCESS);
    EXPECT_FALSE(world.mesh->polyRefIsValid(before));
    EXPECT_TRUE(world.mesh->polyRefIsValid(world.PolyAt(1.5f, 0.5f)));
    EXPECT_EQ(world.mesh->tileCount(), 2);
}
