#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"

namespace
{
using HeightmapTest = TerrainTest;

// A patch's vertices as the buffers take them: position, normal and uv, 32 bytes a vertex.
struct PatchVertices
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(289 * 32);
    Vector3f Position(int v) const { return At<Vector3f>(v, 0); }
    Vector3f Normal(int v) const { return At<Vector3f>(v, 12); }
    const float* Uv(int v) const { return reinterpret_cast<const float*>(&bytes[size_t(v) * 32 + 24]); }
    template <class T>
    T At(int v, size_t offset) const
    {
        T value;
        std::memcpy(&value, &bytes[size_t(v) * 32 + offset], sizeof value);
        return value;
    }
};

PatchVertices FillPatch(TerrainData& data, int x, int y, int level, const TerrainRenderer* renderer)
{
    PatchVertices out;
    uint8_t* base = out.bytes.data();
    data.GetHeightmap().FillPatchVertices(reinterpret_cast<Vector3f*>(base), reinterpret_cast<Vector3f*>(base + 12),
                                          reinterpret_cast<float*>(base + 24), 32, x, y, level, renderer);
    return out;
}

// (1, 1) reads the corner sample (the +1 reads clamp), and each cell is split along its (x, z)-(x+1, z+1)
// diagonal: a point on either side of it interpolates on its own triangle.
TEST_F(HeightmapTest, InterpolationClampsAndSplitsCellsOnTheirDiagonal)
{
    // One raised sample at (1, 0) of a flat map: it lifts only the triangle below the diagonal of cell (0, 0).
    TerrainData* data = MakeTerrainData(0, 2.0f, 100.0f, [](int x, int z) {
        if (x == 16 && z == 16)
            return 0.5f;
        return x == 1 && z == 0 ? 1.0f : 0.0f;
    });
    const Heightmap& h = data->GetHeightmap();
    EXPECT_NEAR(h.GetInterpolatedHeight(1.0f, 1.0f), 50.0f, 0.002f);
    const float cell = 1.0f / 16.0f;
    // dx > dz: the (0,0)-(1,0)-(1,1) triangle carries the raised sample.
    EXPECT_NEAR(h.GetInterpolatedHeight(0.75f * cell, 0.25f * cell), 50.0f, 0.01f);
    // dx < dz and dx == dz: the other triangle, where it has no part.
    EXPECT_NEAR(h.GetInterpolatedHeight(0.25f * cell, 0.75f * cell), 0.0f, 0.01f);
    EXPECT_NEAR(h.GetInterpolatedHeight(0.5f * cell, 0.5f * cell), 0.0f, 0.01f);
    // A sample of 32766 is the full height; the size is spacing times intervals.
    EXPECT_EQ(h.GetHeight(1, 0), 100.0f);
    EXPECT_EQ(h.GetSize(), Vector3f(32, 100, 32));
    // Reads outside the grid clamp.
    EXPECT_EQ(h.GetHeight(1, -5), 100.0f);
    EXPECT_EQ(h.GetHeight(500, 500), h.GetHeight(16, 16));
}

// The patch tables: one entry at L = 0; 21 at L = 2, level 1 from index 16 and the root at 20; errors of level 0
// and of a plane are 0, a bump gives the coarser levels an error and every patch a height range.
TEST_F(HeightmapTest, PatchTablesHoldEveryLevelFinestFirst)
{
    TerrainData* single = MakeFlatTerrainData(0);
    EXPECT_EQ(single->GetHeightmap().GetPatchCount(), 1);
    EXPECT_EQ(single->GetHeightmap().GetPrecomputedError().size(), 1u);

    TerrainData* plane = MakeTerrainData(2, 1.0f, 50.0f, [](int x, int z) { return 0.1f + 0.002f * x + 0.001f * z; });
    const Heightmap& p = plane->GetHeightmap();
    EXPECT_EQ(p.GetPatchCount(), 21);
    EXPECT_EQ(p.GetPatchIndex(0, 0, 1), 16);
    EXPECT_EQ(p.GetPatchIndex(1, 1, 1), 19);
    EXPECT_EQ(p.GetPatchIndex(0, 0, 2), 20);
    for (int i = 0; i < 21; ++i)
        EXPECT_NEAR(p.GetPrecomputedError()[size_t(i)], 0.0f, 0.01f) << i;

    TerrainData* bump = MakeTerrainData(2, 1.0f, 50.0f, [](int x, int z) { return x == 7 && z == 9 ? 1.0f : 0.0f; });
    const Heightmap& b = bump->GetHeightmap();
    EXPECT_EQ(b.GetPatchError(0, 0, 0), 0.0f);
    EXPECT_NEAR(b.GetPatchError(0, 0, 1), 50.0f, 0.01f);
    EXPECT_NEAR(b.GetPatchError(0, 0, 2), 50.0f, 0.01f);
    EXPECT_EQ(b.GetPatchError(1, 1, 1), 0.0f);
    const AABB box = b.GetPatchBounds(0, 0, 0);
    EXPECT_EQ(box.GetCenter(), Vector3f(8, 25, 8));
    EXPECT_EQ(box.GetExtent(), Vector3f(8, 25, 8));
    // The root's range sees only every fourth sample, which misses the bump.
    EXPECT_EQ(b.GetPatchBounds(0, 0, 2).GetExtent().y, 0.0f);
}

// Only patches marked +infinity are recomputed, and each is listed once.
TEST_F(HeightmapTest, RecomputeTouchesOnlyInvalidPatches)
{
    TerrainData* data = MakeTerrainData(1, 1.0f, 10.0f, [](int x, int) { return x >= 20 ? 1.0f : 0.0f; });
    Heightmap& h = data->GetHeightmap();
    std::vector<float>& errors = h.GetPrecomputedError();
    const float coarse = errors[4];
    errors[1] = 123.0f;
    errors[2] = std::numeric_limits<float>::infinity();
    errors[4] = std::numeric_limits<float>::infinity();
    std::vector<int> recomputed;
    h.RecomputeInvalidPatches(recomputed);
    EXPECT_EQ(recomputed, (std::vector<int>{2, 4}));
    EXPECT_EQ(errors[1], 123.0f);
    EXPECT_EQ(errors[2], 0.0f);
    EXPECT_EQ(errors[4], coarse);
}

// A delayed edit writes its block and marks only the patches that hold one of its samples (a sample on a shared
// edge belongs to both sides) and their coarser levels; their errors wait for RecomputeInvalidPatches. A block
// outside the map changes nothing.
TEST_F(HeightmapTest, DelayedEditMarksTheTouchedPatchesForRecompute)
{
    TerrainData* data = MakeFlatTerrainData(1);
    Heightmap& h = data->GetHeightmap();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int x, z, width, height;
        std::vector<int> marked;
    };
    // Level 0 holds patches 0 to 3 ((0, 0), (1, 0), (0, 1), (1, 1)), level 1 the root 4.
    const Case cases[] = {{2, 3, 2, 2, {0, 4}}, {20, 2, 3, 1, {1, 4}}, {16, 16, 1, 1, {0, 1, 2, 3, 4}},
                          {17, 30, 16, 3, {3, 4}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(h.SetHeightsDelayLOD(c.x, c.z, c.width, c.height,
                                         std::vector<int16_t>(size_t(c.width * c.height), 32766)));
        EXPECT_EQ(h.GetHeight(c.x + c.width - 1, c.z + c.height - 1), h.GetScale().y);
        std::vector<int> marked;
        for (int i = 0; i < h.GetPatchCount(); ++i)
            if (h.GetPrecomputedError()[size_t(i)] == inf)
                marked.push_back(i);
        EXPECT_EQ(marked, c.marked);
        std::vector<int> recomputed;
        h.RecomputeInvalidPatches(recomputed);
        EXPECT_EQ(recomputed, c.marked);
    }
    const std::vector<int16_t> before = h.GetHeights();
    EXPECT_FALSE(h.SetHeightsDelayLOD(32, 0, 2, 1, {0, 0}));
    EXPECT_FALSE(h.SetHeightsDelayLOD(-1, 0, 1, 1, {0}));
    EXPECT_FALSE(h.SetHeightsDelayLOD(0, 0, 2, 2, {0}));
    EXPECT_EQ(h.GetHeights(), before);
}

// A patch's 289 vertices: positions in the terrain's space at the level's step, uvs across the whole terrain,
// and normals that read across a neighbour's edge so two terrains' patches meet with the same normal.
TEST_F(HeightmapTest, PatchVerticesAndNeighbourAwareNormals)
{
    auto slope = [](int x, int) { return 0.01f * float(x); };
    TerrainData* west = MakeTerrainData(1, 2.0f, 100.0f, slope);
    TerrainData* east = MakeTerrainData(1, 2.0f, 100.0f, [&](int x, int z) { return slope(x + 32, z); });
    TerrainRenderer westRenderer(west->GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainRenderer eastRenderer(east->GetInstanceID(), Vector3f(64, 0, 0), -1);
    westRenderer.SetNeighbors(nullptr, &eastRenderer, nullptr, nullptr);
    eastRenderer.SetNeighbors(nullptr, nullptr, nullptr, &westRenderer);

    const PatchVertices w = FillPatch(*west, 1, 0, 0, &westRenderer);
    // Vertex (16, 4) of patch (1, 0) at level 0 is sample (32, 4).
    const int vertex = 16 * 17 + 4;
    EXPECT_TRUE(CompareApproximately(w.Position(vertex), Vector3f(64, 32.0f, 8), 0.01f));
    EXPECT_FLOAT_EQ(w.Uv(vertex)[0], 1.0f);
    EXPECT_FLOAT_EQ(w.Uv(vertex)[1], 4.0f / 32.0f);
    const PatchVertices e = FillPatch(*east, 0, 0, 0, &eastRenderer);
    // The shared edge: the same normal from both sides, that of the continuing slope.
    EXPECT_TRUE(CompareApproximately(w.Normal(vertex), e.Normal(4), 1e-5f));
    const Vector3f inside = w.Normal(vertex - 17);
    EXPECT_TRUE(CompareApproximately(w.Normal(vertex), inside, 1e-3f));
    // Without the neighbour the edge sees its own border clamped, a flatter normal.
    EXPECT_FALSE(CompareApproximately(FillPatch(*west, 1, 0, 0, nullptr).Normal(vertex), inside, 1e-2f));
    // A coarser level steps over samples: vertex 17 (column 1) of the level-1 patch is sample (2, 0).
    EXPECT_TRUE(CompareApproximately(FillPatch(*west, 0, 0, 1, nullptr).Position(17), Vector3f(4, 2.0f, 0), 0.01f));

    // Inside the map and on its borders, at either level, every normal is the map's own Sobel normal there.
    TerrainData* rough = MakeTerrainData(1, 1.5f, 40.0f, [](int x, int z) {
        return 0.5f + 0.3f * std::sin(float(x) * 0.9f) * std::cos(float(z * z) * 0.05f);
    });
    for (const auto& [x, y, level] : {std::tuple{0, 0, 0}, std::tuple{1, 1, 0}, std::tuple{0, 0, 1}})
    {
        const PatchVertices patch = FillPatch(*rough, x, y, level, nullptr);
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                EXPECT_EQ(patch.Normal(i * 17 + j),
                          rough->GetHeightmap().CalculateNormalSobel((x * 16 + i) << level, (y * 16 + j) << level))
                    << level << ": " << i << ", " << j;
    }
}

// The kit's height field: samples in map order with the tessellation flag and the default material's seven low
// bits twice; the full index answers GetMaterialIndex.
TEST_F(HeightmapTest, HeightFieldSamplesCarryTheMaterialsLowBits)
{
    TerrainData* data = MakeTerrainData(0, 1.0f, 10.0f, [](int x, int z) { return x == 2 && z == 3 ? 0.5f : 0.0f; });
    Heightmap& h = data->GetHeightmap();
    auto* material = CreateObjectFromCode<PhysicMaterial>();
    assets.push_back(material);
    material->SetKitMaterial(130, true);
    h.SetDefaultPhysicMaterialID(material->GetInstanceID());
    EXPECT_EQ(h.GetMaterialIndex(), 130);
    PhysicsHeightField* field = h.GetNxHeightField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetRows(), 17u);
    EXPECT_EQ(field->GetColumns(), 17u);
    EXPECT_EQ(field->GetHeight(2, 3), 16383);
    const uint32_t sample = field->GetSample(2, 3);
    EXPECT_EQ(sample & 0xFFFF, 16383u);
    EXPECT_EQ((sample >> 16) & 0x7F, 2u);
    EXPECT_EQ((sample >> 24) & 0x7F, 2u);
    EXPECT_NE(sample & (1u << 23), 0u);
    // A second build reloads the same field.
    h.CreateNx();
    EXPECT_EQ(h.GetNxHeightField(), field);
    h.CleanupNx();
    EXPECT_EQ(h.GetExistingNxHeightField(), nullptr);
}
} // namespace
