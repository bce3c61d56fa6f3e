/*
 * Tests how a NavMesh asset's stored bytes become a runtime mesh and queries, and how the scene
 * settings run a crowd on it. The height choice is tested apart from loading, on a hand-built tile
 * and a fake terrain whose fields change between calls. The other tests make assets from grids,
 * then either wake them directly or hand them to the settings through LoadScene. The fixture
 * installs the fake terrains globally for the length of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TerrainManagerInterface.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Tests/Runtime/Navigation/NavComponentTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Terrain heights for the height query: one flat terrain of a fixed height over a square.
class NavFakeTerrains final : public ITerrainManager
{
public:
    PhysicsHeightField* GetNxHeightField(Heightmap&) override { return nullptr; }
    int GetMaterialIndex(Heightmap&) override { return 0; }
    Vector3f GetTerrainSize(Heightmap&) override { return Vector3f::zero; }
    bool SampleTerrainHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                             float& height) override
    {
        // Both ends of the square count as inside: from position -1 with size 4, x from -1 to 3 is
        // accepted. On a miss height keeps the caller's value.
        if (terrainData != data || worldPosition.x < terrainPosition.x || worldPosition.x > terrainPosition.x + size ||
            worldPosition.z < terrainPosition.z || worldPosition.z > terrainPosition.z + size)
            return false;
        height = terrainPosition.y + level;
        return true;
    }
    void CullAllTerrains(int) override {}
    void SetLightmapIndexOnAllTerrains(int) override {}
    void AddTerrainAndSetActive(TerrainInstance*) override {}
    void RemoveTerrain(TerrainInstance*) override {}
    TerrainInstance* GetActiveTerrain() override { return nullptr; }
    const std::list<TerrainInstance*>& GetActiveTerrains() override { return terrains; }
    void UnloadTerrainsFromGfxDevice() override {}
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTerrainTreeRenderers(std::vector<SceneNode>&, std::vector<AABB>&) override {}

    Object* data = nullptr;
    float size = 4.0f;
    float level = 0.0f;
    std::list<TerrainInstance*> terrains;
};

// One square ground polygon (0..2 on x and z) with two detail triangles stacked over its first half, at heights
// 0 and 1: a hand-made tile is all the height query reads.
struct NavHandTile
{
    // The tile points into this object's own arrays, so a copy would still refer to the original.
    NavHandTile()
    {
        header.detailRangeCount = 1;
        const float v[] = {0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 0, 0};
        std::copy(v, v + 12, verts);
        poly.vertCount = 4;
        for (int i = 0; i < 4; ++i)
            poly.verts[i] = uint16_t(i);
        const float d[] = {0, 1, 0, 0, 1, 2, 2, 1, 2};
        std::copy(d, d + 9, detailVerts);
        range = {0, 0, 3, 2};
        // Corners below the polygon's 4 vertices pick those; higher ones pick detail vertices,
        // counted from 4. So 0, 1, 2 is the half at height 0, and 4, 5, 6 are detail vertices 0,
        // 1, 2, the same half at height 1.
        const uint16_t t[] = {0, 1, 2, 0, 4, 5, 6, 0};
        std::copy(t, t + 8, tris);
        tile.header = &header;
        tile.polys = &poly;
        tile.verts = verts;
        tile.detailRanges = &range;
        tile.detailVerts = detailVerts;
        tile.detailTris = tris;
    }
    dtTileHeader header{};
    dtPolygon poly{};
    float verts[12];
    float detailVerts[9];
    dtDetailRange range{};
    uint16_t tris[8];
    dtMeshTile tile{};
};

class NavAssetTest : public NavComponentTest
{
protected:
    void SetUp() override
    {
        NavComponentTest::SetUp();
        SetTerrainManagerInterface(&terrains);
    }
    void TearDown() override
    {
        // The interface points at a member of this fixture, so it is cleared before the fixture
        // goes.
        SetTerrainManagerInterface(nullptr);
        NavComponentTest::TearDown();
    }
    NavFakeTerrains terrains;
};
} // namespace

// The probe is raised by the offset before the nearest height is chosen.
TEST_F(NavAssetTest, HeightIsTheDetailOrTerrainNearestTheRaisedProbe)
{
    NavHandTile hand;
    std::vector<HeightmapData> heightmaps;
    HeightMeshQuery query;
    query.Init(&heightmaps, 0.8f);
    // x 0.5, z 1.5 lies inside both stacked triangles, so both heights compete. An offset of 0.8
    // raises the probe to 0.9; with offset 0 it stays at 0.1 and the lower triangle is nearer.
    const float at[3] = {0.5f, 0.1f, 1.5f};
    float height = -5.0f;
    ASSERT_TRUE(dtSucceeded(query.GetHeight(&hand.tile, &hand.poly, at, &height)));
    EXPECT_FLOAT_EQ(height, 1.0f) << "0.9 is nearer 1 than 0";
    HeightMeshQuery low;
    low.Init(&heightmaps, 0.0f);
    ASSERT_TRUE(dtSucceeded(low.GetHeight(&hand.tile, &hand.poly, at, &height)));
    EXPECT_FLOAT_EQ(height, 0.0f);

    // This mesh is never loaded: it only lends its address, which the fake compares with the
    // heightmap's terrain data.
    NavMesh* owner = MakeMesh(NavOpenFloor(2, 2, 2));
    terrains.data = owner;
    terrains.level = 1.4f;
    heightmaps.push_back({Vector3f(-1, 0, -1), PPtr<Object>(owner)});
    HeightMeshQuery both;
    both.Init(&heightmaps, 0.8f);
    // Detail 1 and terrain 1.4 lie 0.1 and 0.5 from the probe at 0.9; the detail wins.
    ASSERT_TRUE(dtSucceeded(both.GetHeight(&hand.tile, &hand.poly, at, &height)));
    EXPECT_FLOAT_EQ(height, 1.0f);
    // Equal distances (0.8 both ways) answer the terrain.
    terrains.level = -0.8f;
    // The probe at 0 is 0 from the lower detail, 0.8 from the terrain and 1 from the upper detail.
    const float onGround[3] = {0.5f, 0.0f, 1.5f};
    HeightMeshQuery equal;
    equal.Init(&heightmaps, 0.0f);
    ASSERT_TRUE(dtSucceeded(equal.GetHeight(&hand.tile, &hand.poly, onGround, &height)));
    EXPECT_FLOAT_EQ(height, 0.0f) << "the detail at 0 is exact";
    // The query is not initialised again: it asks the terrain during GetHeight, so the new level
    // counts at once.
    terrains.level = 0.5f;
    const float between[3] = {0.5f, 0.25f, 1.5f}; // probe 0.25: detail 0 and terrain 0.5 both 0.25 away
    ASSERT_TRUE(dtSucceeded(equal.GetHeight(&hand.tile, &hand.poly, between, &height)));
    EXPECT_FLOAT_EQ(height, 0.5f);

    const float outside[3] = {9.0f, 0.3f, 9.0f};
    // No surface here has height 7, so the last check shows that a failed query still writes the
    // height: the point's own y.
    height = 7.0f;
    EXPECT_TRUE(dtFailed(equal.GetHeight(&hand.tile, &hand.poly, outside, &height)));
    EXPECT_FLOAT_EQ(height, 0.3f);
}

TEST_F(NavAssetTest, LoadBuildsTheRuntimeMeshAndTheHeightQueryWhenAsked)
{
    NavMesh* plain = MakeMesh(NavOpenFloor(8, 8, 8));
    plain->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(plain->GetNavMesh(), nullptr);
    EXPECT_NE(plain->GetQuery(), nullptr);
    EXPECT_EQ(plain->GetHeightQuery(), nullptr);

    dtGridSource flat = NavOpenFloor(8, 8, 8);
    // Turning off the grid's detail is enough to get a height query; the mesh above, left at the
    // default, has none.
    flat.detail = false;
    NavMesh* heightMesh = MakeMesh(flat);
    heightMesh->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(heightMesh->GetHeightQuery(), nullptr);
    EXPECT_FLOAT_EQ(heightMesh->GetHeightQuery()->GetOffset(), 1.05f * flat.agentClimb);
    EXPECT_EQ(heightMesh->GetQuery()->heightQuery(), heightMesh->GetHeightQuery());

    NavMesh* withTerrain = MakeMesh(NavOpenFloor(8, 8, 8));
    // A single heightmap entry also calls for a height query, even with detail present; plain is
    // just an object to refer to.
    withTerrain->m_Heightmaps.push_back({Vector3f::zero, PPtr<Object>(plain)});
    withTerrain->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(withTerrain->GetHeightQuery(), nullptr);
    withTerrain->m_Heightmaps.clear();
    // Create rebuilds from the asset's present fields, so the emptied list drops the height query
    // that the load made.
    withTerrain->Create();
    EXPECT_EQ(withTerrain->GetHeightQuery(), nullptr);
}

TEST_F(NavAssetTest, UnreadableOrEmptyDataGivesNoRuntimeMesh)
{
    LogCapture log;
    NavMesh* broken = MakeMesh(NavOpenFloor(8, 8, 8));
    // Flipping all bits changes the byte whatever value the writer put there.
    broken->m_MeshData[0] ^= 0xff;
    broken->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(broken->GetNavMesh(), nullptr);
    EXPECT_TRUE(log.Contains("Creating NavMesh failed"));

    log.Clear();
    dtGridSource solid = NavOpenFloor(8, 8, 8);
    // With every cell blocked the set holds no tiles. That is valid data, so the asset gets no
    // runtime mesh but logs no error.
    std::fill(solid.cells.begin(), solid.cells.end(), 0);
    NavMesh* empty = MakeMesh(solid);
    empty->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(empty->GetNavMesh(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    LoadScene(empty);
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
}

// The settings rebuild the asset and start the crowd on it; without an asset, or when the asset goes, no crowd.
TEST_F(NavAssetTest, SettingsStartAndStopTheCrowd)
{
    LoadScene(nullptr);
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
    NavMesh* mesh = MakeMesh(NavOpenFloor(8, 8, 8));
    LoadScene(mesh);
    ASSERT_NE(Manager().GetCrowd(), nullptr);
    EXPECT_EQ(Manager().GetCrowdNavMesh(), mesh->GetNavMesh());
    NavMeshAgent* agent = AddAgent(Vector3f(4, 0, 4));
    EXPECT_TRUE(agent->InCrowd());
    // The settings still refer to the asset here. The crowd, its query and the agent's membership
    // all depend on the runtime mesh, so they must end with it.
    mesh->Cleanup();
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_EQ(Manager().GetCrowdQuery(), nullptr);
}
