/*
 * Checks the path from an obstacle box to a rebuilt navigation tile. BuildCarveShape turns a box
 * into planes relative to the tile's centre, CarveTileData cuts such boxes out of a tile and
 * returns a new data block, and BuildCarvedTileData writes a block from a finished polygon mesh.
 * The tests inspect the block's bytes or swap it into a live mesh and query polygons and paths
 * there. A block belongs to the caller until it is attached, and a null result means the tile in
 * the mesh stays as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Navigation/Carving/CarveTile.h"
#include "Tests/Runtime/Navigation/NavTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Eight rows of eight walkable cells. Built with a tile size of 8 it is a single tile, so the
// tests below address slot 0.
const std::vector<std::string> kOpenTile = {"........", "........", "........", "........",
                                            "........", "........", "........", "........"};

CarveBox BoxAt(const Vector3f& centre, const Vector3f& extents, const Quaternionf& rotation = Quaternionf::identity())
{
    CarveBox box;
    // The scale stays one and the half sizes go into extents. The world bounds enclose the box's
    // transformed corners, so a turned box gets wider bounds: half size 1 turned 45 degrees about
    // y reaches about 1.414 in x and z.
    box.matrix.SetTRS(centre, rotation, Vector3f::one);
    box.extents = extents;
    AABB world;
    TransformBoxByCorners(AABB(Vector3f::zero, extents), box.matrix, world);
    box.boundsMin = world.GetMin();
    box.boundsMax = world.GetMax();
    return box;
}

bool InsideShape(const CarveShape& shape, const Vector3f& p)
{
    // A point exactly on a plane counts as inside; there is no tolerance, so probes must keep
    // their own distance from the faces.
    for (const CarvePlane& plane : shape)
        if (Dot(plane.normal, p) + plane.distance > 0.0f)
            return false;
    return true;
}

dtTileHeader HeaderOf(const uint8_t* data)
{
    dtTileHeader header;
    // Copied out of the raw bytes, so the header can be read without casting the buffer to another
    // type.
    std::memcpy(&header, data, sizeof(header));
    return header;
}

// The carved block swapped into the tile's slot, as carving does.
dtResult Swap(NavWorld& world, int slot, uint8_t* data, int32_t size)
{
    dtMeshTile* tile = world.mesh->tileSlot(slot);
    // The handle has to be read while the tile is still attached; passing it on to attachTile puts
    // the new block back under the same reference.
    const dtTileHandle ref = world.mesh->refOfTile(tile);
    world.mesh->detachTile(ref, nullptr, nullptr);
    const dtResult result = world.mesh->attachTile(data, size, DT_TILE_OWNS_DATA, ref, nullptr);
    // With DT_TILE_OWNS_DATA the mesh takes the block over only on success. On failure it is freed
    // here, so a caller must not touch or free data after Swap either way.
    if (dtFailed(result))
        dtFree(data);
    return result;
}
} // namespace

// The agent (radius 0.5, height 2) stands on a navigation point: the box grows by the radius sideways and by
// the agent's height downwards only.
TEST(CarveTile, UnitCubeShapeReachesTheRadiusSidewaysAndTheHeightDownwards)
{
    // The two centres differ in all three axes, so a shape built in world space instead of
    // relative to the tile would fail the probes.
    const Vector3f centre(3.0f, 1.0f, -2.0f), tileCentre(4.0f, 0.0f, 4.0f);
    CarveShape shape;
    ASSERT_TRUE(BuildCarveShape(BoxAt(centre, Vector3f(0.5f, 0.5f, 0.5f)), tileCentre, 0.5f, 2.0f, shape));
    EXPECT_EQ(shape.size(), 6u);
    const float e = 1e-3f;
    struct Probe
    {
        Vector3f offset;
        bool inside;
    };
    // Half size 0.5 plus radius 0.5 reaches 1 sideways; the top stays at 0.5 and the bottom drops
    // to -0.5 - 2 = -2.5. Two probes sit 0.001 inside opposite corners, and the other four step
    // 0.001 past one face each.
    for (const Probe& probe : {Probe{Vector3f(1 - e, 0.5f - e, -1 + e), true}, Probe{Vector3f(-1 + e, -2.5f + e, 1 - e), true},
                               Probe{Vector3f(1 + e, 0, 0), false}, Probe{Vector3f(0, 0, -1 - e), false},
                               Probe{Vector3f(0, 0.5f + e, 0), false}, Probe{Vector3f(0, -2.5f - e, 0), false}})
        EXPECT_EQ(InsideShape(shape, centre + probe.offset - tileCentre), probe.inside)
            << probe.offset.x << " " << probe.offset.y << " " << probe.offset.z;
}

TEST(CarveTile, TurnedBoxesGetBevelPlanesAndAVanishedAxisNoShape)
{
    CarveShape shape;
    const Vector3f half(1, 1, 1);
    // A turn about y alone keeps the top and bottom level and yields 10 planes, against 6 for an
    // unturned box; the tilted one below yields 12.
    ASSERT_TRUE(BuildCarveShape(BoxAt(Vector3f::zero, half, AxisAngleToQuaternion(Vector3f::yAxis, 0.7f)),
                                Vector3f::zero, 0.5f, 2.0f, shape));
    EXPECT_EQ(shape.size(), 10u);
    const Quaternionf tilted = AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0.3f)), 0.8f);
    ASSERT_TRUE(BuildCarveShape(BoxAt(Vector3f::zero, half, tilted), Vector3f::zero, 0.5f, 2.0f, shape));
    EXPECT_EQ(shape.size(), 12u);
    CarveBox flat = BoxAt(Vector3f::zero, half);
    // Without rotation the matrix's y axis is (0, 1, 0), so clearing this entry leaves it with no
    // length and no direction to build a plane from.
    flat.matrix.Get(1, 1) = 0.0f;
    EXPECT_FALSE(BuildCarveShape(flat, Vector3f::zero, 0.5f, 2.0f, shape));
}

TEST(CarveTile, CarvedTileLeavesAHoleAndKeepsTheRestWalkable)
{
    NavWorld world(NavGrid(kOpenTile, 8));
    // The box covers 3 to 5 in x and z. Widened by 0.5 the hole starts at 2.5, which is why 2.6
    // has no polygon and 2.4 still has one.
    const CarveBox box = BoxAt(Vector3f(4, 0.5f, 4), Vector3f(1, 0.5f, 1));
    int32_t size = 0;
    uint8_t* data = CarveTileData(world.mesh->tileSlot(0), &box, 1, size);
    ASSERT_NE(data, nullptr);
    // The block is validated before Swap, since afterwards it is no longer the test's to read.
    EXPECT_TRUE(dtSucceeded(dtValidateTileData(data, size_t(size))));
    ASSERT_TRUE(dtSucceeded(Swap(world, 0, data, size)));
    EXPECT_EQ(world.PolyAt(4, 4), 0u);
    EXPECT_EQ(world.PolyAt(2.6f, 4), 0u) << "the agent radius widens the hole";
    EXPECT_NE(world.PolyAt(2.4f, 4), 0u);
    EXPECT_NE(world.PolyAt(0.5f, 0.5f), 0u);
    dtResult result = 0;
    // The straight line at z = 4 runs through the hole, so a complete path proves that the
    // fragments around it are linked to each other.
    const std::vector<dtPolyHandle> path = world.Path(0.5f, 4.0f, 7.5f, 4.0f, &result);
    EXPECT_TRUE(dtSucceeded(result));
    EXPECT_FALSE(dtHasDetail(result, DT_PARTIAL_RESULT)) << "the road goes around the hole";
}

TEST(CarveTile, BoxMissingEveryPolygonKeepsTheBakedTile)
{
    NavWorld world(NavGrid(kOpenTile, 8));
    // The underside is at 4.5, and even after it is lowered by the agent's height the box does not
    // reach the floor.
    const CarveBox above = BoxAt(Vector3f(4, 5.0f, 4), Vector3f(1, 0.5f, 1));
    int32_t size = 0;
    EXPECT_EQ(CarveTileData(world.mesh->tileSlot(0), &above, 1, size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST(CarveTile, OffMeshConnectionsFollowTheCarvedPolygonsRenumbered)
{
    dtGridSource source = NavGrid(kOpenTile, 8);
    // The link joins opposite corners, well away from the box, so both of its ends survive the
    // carving.
    source.offMesh.push_back({{0.5f, 0, 0.5f}, {7.5f, 0, 7.5f}, 0.5f, true, 2});
    NavWorld world(source);
    const dtMeshTile* tile = world.mesh->tileSlot(0);
    const dtOffMeshRecord before = tile->offMeshRecords[0];
    const CarveBox box = BoxAt(Vector3f(4, 0.5f, 4), Vector3f(1, 0.5f, 1));
    int32_t size = 0;
    uint8_t* data = CarveTileData(tile, &box, 1, size);
    ASSERT_NE(data, nullptr);
    const dtTileHeader header = HeaderOf(data);
    EXPECT_EQ(header.offMeshCount, 1);
    // Ground polygons come first and the single link polygon last. Carving changes how many
    // precede it, so the record's polygon index has to be rewritten.
    EXPECT_EQ(header.offMeshBase, header.polyCount - 1);
    // The carved block is written without a bounds tree.
    EXPECT_EQ(header.boundsNodeCount, 0);
    dtTileSections sections;
    ASSERT_TRUE(dtTileSectionOffsets(header, sections));
    dtOffMeshRecord record;
    std::memcpy(&record, data + sections.offMeshRecords, sizeof(record));
    EXPECT_EQ(record.poly, header.offMeshBase);
    EXPECT_EQ(std::memcmp(record.start, before.start, sizeof(record.start)), 0);
    dtPolygon link;
    std::memcpy(&link, data + sections.polys + size_t(header.offMeshBase) * sizeof(dtPolygon), sizeof(link));
    EXPECT_EQ(link.GetType(), DT_POLY_OFFMESH);
    // The link's two end points are the last two vertices, after those of the ground polygons.
    EXPECT_EQ(link.verts[0], header.vertCount - 2);
    EXPECT_EQ(link.verts[1], header.vertCount - 1);
    ASSERT_TRUE(dtSucceeded(Swap(world, 0, data, size)));
    // The record must also be reachable through the mesh once attached, not just present in the
    // bytes.
    const dtPolyHandle linkRef = world.mesh->offMeshRefOf(0, 0);
    const dtOffMeshRecord* found = nullptr;
    EXPECT_TRUE(world.mesh->offMeshRecordOf(linkRef, &found, nullptr));
}

TEST(CarveTile, PolygonLimitIsLoggedAndTheLimitItselfIsWritten)
{
    NavWorld world(NavGrid(kOpenTile, 8));
    const dtMeshTile& source = *world.mesh->tileSlot(0);
    for (int count : {4096, 4097})
    {
        CarvePolygonMesh builder(1.0f / 64.0f);
        // Triangles on a 64-wide grid touch at corners but share no edge, so each stays a polygon
        // of its own. Steps of 0.1 are wider than the 1/64 weld cell, so no corners collapse.
        // Number 4097 starts a 65th row.
        for (int i = 0; i < count; ++i)
        {
            const float x = float(i % 64) * 0.1f, z = float(i / 64) * 0.1f;
            builder.AddPolygonFromPoints({Vector3f(x, 0, z), Vector3f(x, 0, z + 0.1f), Vector3f(x + 0.1f, 0, z)}, 0, 1);
        }
        builder.Finalize();
        // Capturing starts after the mesh is built, so the messages come from writing the block.
        LogCapture log;
        int32_t size = 0;
        uint8_t* data = BuildCarvedTileData(builder, source, Vector3f(4, 0, 4), size);
        if (count == 4096)
        {
            ASSERT_NE(data, nullptr);
            EXPECT_TRUE(dtSucceeded(dtValidateTileData(data, size_t(size))));
            EXPECT_TRUE(log.Errors().empty());
            // This block is never attached, so the test has to free it itself.
            dtFree(data);
        }
        else
        {
            EXPECT_EQ(data, nullptr);
            EXPECT_TRUE(log.Contains("NavMesh carving failed. Too many polygons created (4097 where maximum is 4096)"));
        }
    }
}

// Seeded boxes of every size and turn over tiles with slopes, solid cells, areas and an off-mesh link: every
// carved block passes the mesh's checks and attaches.
TEST(CarveTile, RandomBoxesOverGeneratorTilesGiveValidBlocks)
{
    dtGridSource source = NavGrid({"..2.....##......", "...2.........1..", "........#.......", "....11..........",
                                   "................", ".##.............", "..........22....", "................",
                                   "......#.........", "................", "...3............", "................",
                                   "................", ".......1........", "................", "................"},
                                  8);
    // 16 cells have 17 corners along each side. Heights rise to 0.05 * 16 + 0.02 * 2 = 0.84,
    // giving slopes with small steps between rows.
    source.cornerHeights.resize(size_t(17 * 17));
    for (int z = 0; z <= 16; ++z)
        for (int x = 0; x <= 16; ++x)
            source.cornerHeights[size_t(z * 17 + x)] = 0.05f * float(x) + 0.02f * float(z % 3);
    source.offMesh.push_back({{1.5f, 0.1f, 1.5f}, {5.5f, 0.3f, 6.5f}, 0.4f, false, 0});
    std::mt19937 random(20261219);
    // Positions reach one unit past the 16-unit grid on each side, so boxes also straddle its
    // border or miss it.
    std::uniform_real_distribution<float> position(-1.0f, 17.0f), extent(0.05f, 2.5f), angle(-3.2f, 3.2f);
    int carved = 0;
    for (int round = 0; round < 120; ++round)
    {
        NavWorld world(source);
        ASSERT_TRUE(dtSucceeded(world.loaded));
        std::vector<CarveBox> boxes;
        for (int i = 0; i < 1 + round % 4; ++i)
        {
            // One round in three turns boxes about y alone, the others about a tilted axis. Its
            // fixed y of 2 keeps the axis from having no length to normalize.
            const Quaternionf turn = round % 3 == 0 ? AxisAngleToQuaternion(Vector3f::yAxis, angle(random))
                                                    : AxisAngleToQuaternion(Normalize(Vector3f(angle(random), 2.0f, angle(random))), angle(random));
            boxes.push_back(BoxAt(Vector3f(position(random), 0.3f, position(random)),
                                  Vector3f(extent(random), extent(random), extent(random)), turn));
        }
        for (int slot = 0; slot < world.mesh->tileCapacity(); ++slot)
        {
            const dtMeshTile* tile = world.mesh->tileSlot(slot);
            if (tile->header == nullptr)
                continue;
            int32_t size = 0;
            uint8_t* data = CarveTileData(tile, boxes.data(), int(boxes.size()), size);
            // None of the boxes reached this tile, so it keeps its present data.
            if (data == nullptr)
                continue;
            ++carved;
            ASSERT_TRUE(dtSucceeded(dtValidateTileData(data, size_t(size)))) << "round " << round << " slot " << slot;
            // The block returns to the same slot, so the loop over slots stays valid while tiles
            // are being replaced.
            ASSERT_TRUE(dtSucceeded(Swap(world, slot, data, size))) << "round " << round << " slot " << slot;
        }
    }
    // Null results are skipped above, so without this count the test could pass without carving
    // anything.
    EXPECT_GT(carved, 100);
}
