// The terrain's heightmap drawing on a 1025 x 1025 heightmap of rolling hills (patches in seven levels): the patch
// selection with its forced splits for 600 cameras on a ring above the land, beside a plain recursive walk over
// the same patches with the same error test (no restriction between neighbours); and one patch's vertices
// (positions, Sobel normals, uvs) filled for every finest patch, beside a plain loop over the same samples. The
// selection should be within 1.5x of the walk, the fill within 1.2x of the loop. And a grass patch of 16 x 16 cells
// of three blades each built into its mesh (counting, dither, seeds, placement, tints, the mesh written), beside a
// plain fill of the same vertices into the same arrays and mesh: within 1.2x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// 64 patches of 16 cells along a side, plus the closing row of samples.
constexpr int kTerrainBenchSide = 1025;
constexpr int kTerrainBenchCameras = 600;
constexpr float kTerrainBenchPixelError = 5.0f;

// Builds the terrain on the first call and keeps it for the whole process. The selection, fill and
// grass benchmarks all share it, so none of them may change its heights.
TerrainData& TerrainBenchData()
{
    static TerrainData* const data = [] {
        EnsureEngineClassesRegistered();
        auto* made = CreateObjectFromCode<TerrainData>();
        made->Reset();
        std::vector<int16_t> heights(size_t(kTerrainBenchSide) * kTerrainBenchSide);
        for (int x = 0; x < kTerrainBenchSide; ++x)
            for (int z = 0; z < kTerrainBenchSide; ++z)
            {
                // The waves add up to at most 0.37 either way, so heights stay within 0.13 to 0.87
                // and the clamp below does not flatten any hill.
                const float h = 0.5f + 0.25f * std::sin(float(x) * 0.013f) * std::cos(float(z) * 0.011f) +
                                0.1f * std::sin(float(x + 2 * z) * 0.07f) + 0.02f * std::cos(float(3 * x - z) * 0.4f);
                // x picks the row and z the place in it, the order the plain vertex loop reads
                // back. Full height is 32766, so 0.5 is stored as 16383.
                heights[size_t(x) * kTerrainBenchSide + size_t(z)] = int16_t(std::clamp(h, 0.0f, 1.0f) * 32766.0f);
            }
        Heightmap& heightmap = made->GetHeightmap();
        // Samples 2 units apart make the land 2048 units wide, and a full sample stands 200 units
        // high.
        heightmap.SetScale(Vector3f(2, 200, 2));
        heightmap.SetHeights(kTerrainBenchSide, kTerrainBenchSide, Heightmap::LevelsForSize(kTerrainBenchSide,
                                                                                            kTerrainBenchSide),
                             heights);
        return made;
    }();
    return *data;
}

// Cameras on a ring 300 m above the land's middle, some over it and some outside.
std::vector<TerrainLodView> TerrainBenchViews()
{
    std::vector<TerrainLodView> views(size_t(BenchCount(kTerrainBenchCameras)));
    for (size_t i = 0; i < views.size(); ++i)
    {
        // The radius steps through seven values from 200 to 1100 around the centre at 1024, 1024.
        // The land reaches 1024 from there along each axis, so the widest ring can pass its edge.
        const float angle = float(i) * 0.37f;
        const float radius = 200.0f + float(i % 7) * 150.0f;
        views[i].position = Vector3f(1024 + radius * std::cos(angle), 300.0f, 1024 + radius * std::sin(angle));
        views[i].pixelHeight = 720.0f;
    }
    return views;
}

void BM_TerrainPatchSelection(benchmark::State& state)
{
    TerrainData& data = TerrainBenchData();
    TerrainRenderer renderer(data.GetInstanceID(), Vector3f(0, 0, 0), -1);
    const std::vector<TerrainLodView> views = TerrainBenchViews();
    int64_t drawn = 0;
    for (auto _ : state)
        for (const TerrainLodView& view : views)
        {
            // Each camera needs both calls in this order: the forced splits work on the selection
            // that PrepareLod has just made for the view.
            renderer.PrepareLod(view, 0, kTerrainBenchPixelError, 1000.0f);
            renderer.ForceSplits();
        }
    // The patches drawn for the last camera.
    for (const QuadTreeNode& node : renderer.GetNodes())
        drawn += node.state == QuadTreeNode::kDrawn;
    // A figure to hold against the walk's counter. The two need not be equal, since the walk does
    // not split patches for the sake of their neighbours.
    state.counters["patches"] = double(drawn);
    state.SetItemsProcessed(state.iterations() * int64_t(views.size()));
}
BENCHMARK(BM_TerrainPatchSelection)->Unit(benchmark::kMillisecond);

// The same patches as a plain tree: bounds, error and the first child's index.
struct TerrainBenchNode
{
    Vector3f min, max;
    float maxError;
    // The four children lie at firstChild to firstChild + 3; -1 marks a finest patch.
    int firstChild;
};

// The walk's input and result. The caller sets camera and lodScale and empties drawn before each
// walk, because Walk only appends.
struct TerrainBenchWalk
{
    std::vector<TerrainBenchNode> nodes;
    std::vector<int> drawn;
    Vector3f camera;
    float lodScale = 1.0f;

    void Walk(int index)
    {
        const TerrainBenchNode& node = nodes[size_t(index)];
        // Squared distance from the camera to the box. On each axis at most one of below and above
        // is positive, and inside the box both give 0: for a box from 0 to 32 and a camera at 40
        // they are -40 and 8, so 8 counts.
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            const float below = node.min[k] - camera[k];
            const float above = camera[k] - node.max[k];
            const float outside = std::max(std::max(below, above), 0.0f);
            d2 += outside * outside;
        }
        const float e = node.maxError * lodScale;
        // A patch is drawn whole once the camera is farther away than its scaled error. Comparing
        // squares saves the root. A camera inside the box has distance 0, so the walk goes on down
        // to the finest patch there.
        if (d2 > e * e || node.firstChild < 0)
        {
            drawn.push_back(index);
            return;
        }
        for (int child = 0; child < 4; ++child)
            Walk(node.firstChild + child);
    }
};

void BM_TerrainPlainRecursiveWalk(benchmark::State& state)
{
    TerrainData& data = TerrainBenchData();
    TerrainRenderer renderer(data.GetInstanceID(), Vector3f(0, 0, 0), -1);
    const std::vector<TerrainLodView> views = TerrainBenchViews();
    // The tree in breadth-first order from the root, children side by side.
    TerrainBenchWalk walk;
    // The renderer keeps its root as the last node, while the copied tree starts with it, at index
    // 0.
    std::vector<QuadTreeNode*> order{&renderer.GetNodes().back()};
    // The list grows while it is read, so it is walked by index: push_back may move the elements
    // and would invalidate iterators.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->level > 0)
            for (int child = 0; child < 4; ++child)
                order.push_back(renderer.GetChildNode(*order[i], child));
    // Index of the next group of children in the copy. Nodes are visited in the order they were
    // queued, so four places for each parent match the queue: the root's children are 1 to 4,
    // those of node 1 are 5 to 8.
    size_t next = 1;
    for (QuadTreeNode* node : order)
    {
        const AABB& bounds = node->worldBounds;
        walk.nodes.push_back({bounds.GetMin(), bounds.GetMax(), node->maxError, node->level > 0 ? int(next) : -1});
        if (node->level > 0)
            next += 4;
    }
    // Run once only to obtain the scale. All views have the same pixel height and error limit, so
    // the first one serves for the rest.
    renderer.PrepareLod(views[0], 0, kTerrainBenchPixelError, 1000.0f);
    walk.lodScale = renderer.GetLodScale();
    for (auto _ : state)
        for (const TerrainLodView& view : views)
        {
            walk.camera = view.position;
            walk.drawn.clear();
            walk.Walk(0);
        }
    state.counters["patches"] = double(walk.drawn.size());
    state.SetItemsProcessed(state.iterations() * int64_t(views.size()));
}
BENCHMARK(BM_TerrainPlainRecursiveWalk)->Unit(benchmark::kMillisecond);

// Interleaved vertex; its size is the stride given to FillPatchVertices.
struct TerrainBenchVertex
{
    Vector3f position;
    Vector3f normal;
    float uv[2];
};

void BM_TerrainPatchVertexFill(benchmark::State& state)
{
    const Heightmap& heightmap = TerrainBenchData().GetHeightmap();
    // 1024 / 16 gives 64 patches along a side, 4096 for one iteration; a smoke run fills just one.
    const int patches = IsBenchSmokeRun() ? 1 : (kTerrainBenchSide - 1) / 16;
    // 16 cells need 17 samples each way, and neighbouring patches both hold the row they share.
    std::vector<TerrainBenchVertex> vertices(17 * 17);
    for (auto _ : state)
        for (int x = 0; x < patches; ++x)
            for (int y = 0; y < patches; ++y)
            {
                heightmap.FillPatchVertices(&vertices[0].position, &vertices[0].normal, vertices[0].uv,
                                            int(sizeof(TerrainBenchVertex)), x, y, 0, nullptr);
                benchmark::DoNotOptimize(vertices.data());
            }
    state.SetItemsProcessed(state.iterations() * patches * patches);
}
BENCHMARK(BM_TerrainPatchVertexFill)->Unit(benchmark::kMillisecond);

void BM_TerrainPlainVertexLoop(benchmark::State& state)
{
    const Heightmap& heightmap = TerrainBenchData().GetHeightmap();
    const std::vector<int16_t>& samples = heightmap.GetHeights();
    const Vector3f scale = heightmap.GetScale();
    const int side = heightmap.GetWidth();
    const float heightScale = scale.y / 32766.0f;
    const int patches = IsBenchSmokeRun() ? 1 : (kTerrainBenchSide - 1) / 16;
    std::vector<TerrainBenchVertex> vertices(17 * 17);
    // Sample height in world units. Coordinates are clamped because the normals read one sample
    // beyond each side, so the edge sample is repeated there.
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, side - 1);
        z = std::clamp(z, 0, side - 1);
        return heightScale * float(samples[size_t(x) * size_t(side) + size_t(z)]);
    };
    for (auto _ : state)
        for (int px = 0; px < patches; ++px)
            for (int py = 0; py < patches; ++py)
            {
                for (int i = 0; i < 17; ++i)
                    for (int j = 0; j < 17; ++j)
                    {
                        // Patch 0 ends at sample 16, where patch 1 begins; the last patch ends at
                        // 1024, the last sample.
                        const int x = px * 16 + i, z = py * 16 + j;
                        TerrainBenchVertex& v = vertices[size_t(i * 17 + j)];
                        v.position = Vector3f(scale.x * float(x), h(x, z), scale.z * float(z));
                        v.uv[0] = float(x) / float(side - 1);
                        v.uv[1] = float(z) / float(side - 1);
                        // Sobel difference along x: the weights 1, 2, 1 add up to 4 and the
                        // columns are two cells apart, so gx is 8 times the slope.
                        const float gx = (h(x + 1, z - 1) + 2 * h(x + 1, z) + h(x + 1, z + 1) - h(x - 1, z - 1) -
                                          2 * h(x - 1, z) - h(x - 1, z + 1)) /
                                         scale.x;
                        const float gz = (h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1) - h(x - 1, z - 1) -
                                          2 * h(x, z - 1) - h(x + 1, z - 1)) /
                                         scale.z;
                        // The 8 matches the factor in gx and gz. With heights rising 1 per sample
                        // at a spacing of 2, gx is 4 and the normal is (-4, 8, 0), that is (-0.5,
                        // 1, 0) for a slope of 0.5. The length is at least 8, so the division
                        // below cannot be by zero.
                        const Vector3f n(-gx, 8.0f, -gz);
                        v.normal = n * (1.0f / std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z));
                    }
                benchmark::DoNotOptimize(vertices.data());
            }
    state.SetItemsProcessed(state.iterations() * patches * patches);
}
BENCHMARK(BM_TerrainPlainVertexLoop)->Unit(benchmark::kMillisecond);
constexpr int kDetailBenchSamples = 16;
constexpr int kDetailBenchBlades = 3;

// The bench terrain with one grass layer of three blades per cell in each of its 4 x 4 patches.
DetailDatabase& DetailBenchDatabase()
{
    // Sets up the detail database inside the shared terrain, once; the returned pointer refers
    // into that terrain and is not owned here.
    static DetailDatabase* const details = [] {
        DetailDatabase& made = TerrainBenchData().GetDetailDatabase();
        DetailPrototype grass;
        grass.renderMode = kDetailBillboardWaving;
        // Corners run from bottom left over the top to bottom right. Colours, uvs and the plain
        // fill's corners follow the same order, so they must change together.
        grass.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
        grass.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255),
                        ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
        grass.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        grass.triangles = {0, 1, 2, 2, 3, 0};
        made.GetDetailPrototypes() = {grass};
        made.SetPatchCount(4);
        made.SetPatchSamples(kDetailBenchSamples);
        DetailPatch patch;
        // Index 0 refers to the single prototype set above.
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(size_t(kDetailBenchSamples) * kDetailBenchSamples, kDetailBenchBlades);
        // One entry for each of the 4 x 4 patches, so the 16 must follow the patch count set
        // above.
        made.GetPatches().assign(16, patch);
        return &made;
    }();
    return *details;
}

void BM_DetailPatchMeshBuild(benchmark::State& state)
{
    DetailDatabase& details = DetailBenchDatabase();
    const Vector3f size = TerrainBenchData().GetHeightmap().GetSize();
    uint32_t vertices = 0;
    for (auto _ : state)
    {
        // Making and destroying the mesh are both timed, as in the plain fill, and no meshes pile
        // up between iterations.
        Mesh* mesh = details.BuildPatchMesh(1, 2, size, kDetailBillboardWaving, 1.0f);
        vertices = mesh->GetVertexCount();
        DestroyObjectNow(mesh);
    }
    state.counters["vertices"] = double(vertices);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetailPatchMeshBuild)->Unit(benchmark::kMicrosecond);

void BM_DetailPlainVertexFill(benchmark::State& state)
{
    const DetailDatabase& details = DetailBenchDatabase();
    const DetailPrototype& grass = details.GetDetailPrototypes()[0];
    const Heightmap& heightmap = TerrainBenchData().GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    // 16 x 16 cells of 3 blades with 4 corners are 3072 vertices, which 16-bit indices can
    // address; at 6 indices a blade there are 4608.
    const uint32_t count = uint32_t(kDetailBenchSamples * kDetailBenchSamples * kDetailBenchBlades * 4);
    std::vector<Vector3f> positions(count), normals(count);
    std::vector<Vector2f> uv0(count), uv1(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector4f> tangents(count);
    std::vector<uint16_t> indices(count / 4 * 6);
    XorshiftRandom random;
    // Cells along one side of the whole terrain: 4 patches of 16, so 64.
    const float resolution = float(4 * kDetailBenchSamples);
    for (auto _ : state)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        uint32_t v = 0, it = 0;
        for (int cy = 0; cy < kDetailBenchSamples; ++cy)
            for (int cx = 0; cx < kDetailBenchSamples; ++cx)
            {
                // Seeding by cell puts the blades in the same places in every iteration.
                random.Seed(uint32_t(cy * kDetailBenchSamples + cx));
                for (int b = 0; b < kDetailBenchBlades; ++b)
                {
                    // 0.25 and 0.5 are the corner of patch (1, 2) among four a side, the patch the
                    // other benchmark builds. Cell 8 with a random 0.5 gives u = 0.25 + 8.5 / 64,
                    // about 0.383.
                    const float u = 0.25f + (float(cx) + random.NextFloat()) / resolution;
                    const float w = 0.5f + (float(cy) + random.NextFloat()) / resolution;
                    const Vector3f p(u * size.x, heightmap.GetInterpolatedHeight(u, w), w * size.z);
                    // Shifts and scales the noise so that -0.69 becomes 0 and 0.793 becomes 1. The
                    // same t then drives tint, height and width, so a blade nearer the healthy
                    // colour is also nearer the maximum size.
                    const float t = (PerlinNoise2D(p.x * grass.noiseSpread, p.z * grass.noiseSpread) + 0.69f) / 1.483f;
                    const ColorRGBA32 tint = ConvertToColorRGBA32(grass.healthyColor * t + grass.dryColor * (1 - t));
                    TintColors(grass.colors.data(), colors.data(), tint, v, 4);
                    const float h = grass.minHeight + (grass.maxHeight - grass.minHeight) * t;
                    // Half the blended width: for widths 1 to 2 and t = 0.5 this is 0.5 + 0.25 =
                    // 0.75, half of 1.5.
                    const float half = 0.5f * grass.minWidth + 0.5f * (grass.maxWidth - grass.minWidth) * t;
                    const Vector3f normal = heightmap.GetInterpolatedNormal(u, w);
                    const Vector4f corners[4] = {Vector4f(-half, 0, 0, 0), Vector4f(-half, h, 0, 0),
                                                 Vector4f(half, h, 0, 0), Vector4f(half, 0, 0, 0)};
                    for (uint32_t k = 0; k < 4; ++k)
                    {
                        // All four corners get the blade's root as their position; their offsets
                        // from it travel in the tangents, so the positions alone span no area.
                        positions[v + k] = p;
                        normals[v + k] = normal;
                        uv0[v + k] = grass.uvs[k];
                        uv1[v + k] = Vector2f(u, w);
                        tangents[v + k] = corners[k];
                    }
                    // The prototype's indices count from 0 and are moved on to this blade's first
                    // vertex.
                    for (uint32_t j = 0; j < 6; ++j)
                        indices[it + j] = uint16_t(grass.triangles[j] + v);
                    v += 4;
                    it += 6;
                }
            }
        // The vertex layout with all six channels is set up first, then the arrays are written
        // into it.
        mesh->FormatVertices(v, kVertexChannelBitPosition | kVertexChannelBitNormal | kVertexChannelBitColor |
                                    kVertexChannelBitUV0 | kVertexChannelBitUV1 | kVertexChannelBitTangent);
        mesh->SetVertices(positions.data(), v);
        mesh->SetColors32(colors.data(), v);
        mesh->SetNormals(normals.data(), v);
        mesh->SetUv(0, &uv0[0].x, v);
        mesh->SetUv(1, &uv1[0].x, v);
        mesh->SetTangents(&tangents[0].x, v);
        mesh->SetSubMeshCount(1, false);
        mesh->SetSubMeshIndices(indices.data(), it, 0, kTopologyTriangles, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        DestroyObjectNow(mesh);
    }
    state.counters["vertices"] = double(count);
    // One item is one patch here, as in the mesh build, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetailPlainVertexFill)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
