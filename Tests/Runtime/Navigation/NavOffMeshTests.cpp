#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Runtime/Navigation/NavTestSupport.h"

namespace
{
// Two islands separated by a gap of solid cells, in two tiles of 4 x 4.
const std::vector<std::string> kNavIslandRows = {"...##...", "...##...", "...##...", "...##..."};

int NavRuntimeLinkCount(const dtNavMesh& mesh, int slot)
{
    const dtTileRuntimeLinks* store = mesh.runtimeLinksOf(slot);
    int used = 0;
    for (int32_t i = 0; i < store->linkCapacity; ++i)
    {
        bool free = false;
        for (uint32_t f = store->linkFree; f != DT_NULL_LINK; f = store->links[f].next)
            free = free || f == uint32_t(i);
        used += free ? 0 : 1;
    }
    return used;
}

int NavSlotOf(const dtNavMesh& mesh, float x, float z)
{
    int tx, ty;
    const float p[3] = {x, 0.0f, z};
    mesh.tileCoordOf(p, tx, ty);
    const dtMeshTile* tile = mesh.tileAt(tx, ty, 0);
    return int(tile - mesh.tileSlot(0));
}
}

// A baked connection joins the islands: the search crosses it, and its ends follow the direction of travel.
TEST(NavOffMesh, BakedConnectionsCarrySearches)
{
    dtGridSource source = NavGrid(kNavIslandRows, 4);
    source.offMesh.push_back({{2.5f, 0.0f, 1.5f}, {5.5f, 0.0f, 1.5f}, 0.6f, true, 0});
    NavWorld world(source);
    ASSERT_EQ(world.loaded, DT_SUCCESS);
    dtResult result = 0;
    const std::vector<dtPolyHandle> path = world.Path(0.5f, 0.5f, 7.5f, 3.5f, &result);
    EXPECT_EQ(result, DT_SUCCESS);
    dtPolyHandle link = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (world.mesh->offMeshIndexOf(path[i]) >= 0)
        {
            link = path[i];
            float start[3], end[3];
            ASSERT_EQ(world.mesh->offMeshEndsOf(path[i - 1], link, start, end), DT_SUCCESS);
            EXPECT_LT(start[0], end[0]);
            ASSERT_EQ(world.mesh->offMeshEndsOf(path[i + 1], link, start, end), DT_SUCCESS);
            EXPECT_GT(start[0], end[0]);
        }
    ASSERT_NE(link, 0u);

    // Switched off, the islands part; the stamp moves even when it was already off.
    const uint32_t stamp = world.mesh->stamp();
    EXPECT_EQ(world.mesh->setOffMeshActive(link, 0), DT_SUCCESS);
    EXPECT_EQ(world.mesh->setOffMeshActive(link, 0), DT_SUCCESS);
    EXPECT_EQ(world.mesh->stamp(), stamp + 2);
    world.Path(0.5f, 0.5f, 7.5f, 3.5f, &result);
    EXPECT_EQ(result, DT_SUCCESS | DT_PARTIAL_RESULT);
    // A negative cost is stored as none, which lets the area's cost apply again.
    EXPECT_EQ(world.mesh->setOffMeshCost(link, -5.0f), DT_SUCCESS);
    float cost = 0.0f;
    uint8_t area = 0;
    ASSERT_TRUE(world.mesh->offMeshCostOf(link, cost, area));
    EXPECT_EQ(cost, -1.0f);
}

// Run-time links: one-way takes three links, both ways four; the search crosses them; a detached one is never
// entered again; its pools grow to 4, then 8.
TEST(NavOffMesh, RuntimeLinks)
{
    NavWorld world(NavGrid(kNavIslandRows, 8));
    ASSERT_EQ(world.loaded, DT_SUCCESS);
    const float a[3] = {2.5f, 0.0f, 1.5f};
    const float b[3] = {5.5f, 0.0f, 1.5f};
    const uint32_t stamp = world.mesh->stamp();
    const dtPolyHandle oneWay = world.mesh->attachRuntimeLink(a, b, 7, 0, 0);
    ASSERT_NE(oneWay, 0u);
    EXPECT_EQ(NavRuntimeLinkCount(*world.mesh, 0), 3);
    const dtPolyHandle bothWays = world.mesh->attachRuntimeLink(a, b, 8, 1, 0);
    ASSERT_NE(bothWays, 0u);
    EXPECT_EQ(NavRuntimeLinkCount(*world.mesh, 0), 7);
    EXPECT_EQ(world.mesh->runtimeLinksOf(0)->linkCapacity, 8);
    EXPECT_EQ(world.mesh->runtimeLinksOf(0)->recordCapacity, 4);
    EXPECT_EQ(world.mesh->stamp(), stamp + 2);
    uint32_t value = 0;
    ASSERT_EQ(world.mesh->offMeshUserValue(bothWays, value), DT_SUCCESS);
    EXPECT_EQ(value, 8u);

    dtResult result = 0;
    std::vector<dtPolyHandle> path = world.Path(0.5f, 1.5f, 7.5f, 1.5f, &result);
    EXPECT_EQ(result, DT_SUCCESS);
    EXPECT_EQ(world.Path(7.5f, 1.5f, 0.5f, 1.5f, &result).back(), world.PolyAt(0.5f, 1.5f));

    world.mesh->detachRuntimeLink(oneWay);
    world.mesh->detachRuntimeLink(bothWays);
    EXPECT_EQ(NavRuntimeLinkCount(*world.mesh, 0), 0);
    world.Path(0.5f, 1.5f, 7.5f, 1.5f, &result);
    EXPECT_EQ(result, DT_SUCCESS | DT_PARTIAL_RESULT);
    EXPECT_EQ(world.mesh->runtimeLinkOf(oneWay)->firstLink, -1);
}

// A link inside one tile keeps side 0xFF and survives when a neighbouring tile goes; a link into that tile loses
// its return link with it.
TEST(NavOffMesh, ALinkWithinItsTileSurvivesANeighbourLeaving)
{
    NavWorld world(NavGrid({"........", "........", "........", "........"}, 4));
    ASSERT_EQ(world.mesh->tileCount(), 2);
    const float a[3] = {0.5f, 0.0f, 0.5f};
    const float b[3] = {2.5f, 0.0f, 2.5f};
    const float c[3] = {6.5f, 0.0f, 2.5f};
    const dtPolyHandle inside = world.mesh->attachRuntimeLink(a, b, 0, 1, 0);
    const dtPolyHandle across = world.mesh->attachRuntimeLink(a, c, 0, 1, 0);
    ASSERT_NE(inside, 0u);
    ASSERT_NE(across, 0u);
    EXPECT_EQ(world.mesh->runtimeLinkOf(inside)->side, DT_NO_SIDE);
    EXPECT_EQ(world.mesh->runtimeLinkOf(across)->side, 0);
    const int right = NavSlotOf(*world.mesh, 6.5f, 2.5f);
    EXPECT_EQ(NavRuntimeLinkCount(*world.mesh, right), 1);
    world.mesh->detachTile(world.mesh->refOfTile(world.mesh->tileSlot(right)), nullptr, nullptr);
    const dtPolyHandle start = world.PolyAt(0.5f, 0.5f);
    const dtMeshTile* tile = world.mesh->tileOfRef(start);
    int leaving = 0;
    for (const dtPolyLink* link = world.mesh->firstRuntimeLink(tile, start); link != nullptr;
         link = world.mesh->nextRuntimeLink(tile, link))
        ++leaving;
    EXPECT_EQ(leaving, 2);
    EXPECT_NE(world.mesh->runtimeLinkOf(inside)->firstLink, -1);
}

// Links that cannot be placed answer 0: nothing under the start, or an end too far from the mesh.
TEST(NavOffMesh, UnplaceableLinksAnswerNothing)
{
    NavWorld world(NavGrid(kNavIslandRows, 8));
    const float onMesh[3] = {0.5f, 0.0f, 0.5f};
    const float offGrid[3] = {50.0f, 0.0f, 0.5f};
    const float inGap[3] = {4.0f, 0.0f, 0.5f};
    const float high[3] = {0.5f, 5.0f, 0.5f};
    EXPECT_EQ(world.mesh->attachRuntimeLink(offGrid, onMesh, 0, 0, 0), 0u);
    EXPECT_EQ(world.mesh->attachRuntimeLink(onMesh, inGap, 0, 0, 0), 0u);
    EXPECT_EQ(world.mesh->attachRuntimeLink(onMesh, high, 0, 0, 0), 0u);
}
