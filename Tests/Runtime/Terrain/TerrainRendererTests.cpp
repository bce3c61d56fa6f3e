#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"

namespace
{
// A rough landscape, so that the quadtree has errors to choose by.
float RendererTestHeights(int x, int z)
{
    return 0.5f + 0.2f * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f) + 0.1f * std::sin(float(z) * 1.3f);
}

class TerrainRendererTest : public TerrainTest
{
protected:
    // The level of the drawn node over every level-0 cell of the renderer.
    static std::map<std::pair<int, int>, int> DrawnLevels(TerrainRenderer& renderer)
    {
        std::map<std::pair<int, int>, int> levels;
        for (QuadTreeNode& node : renderer.GetNodes())
        {
            if (node.state != QuadTreeNode::kDrawn)
                continue;
            const int span = 1 << node.level;
            for (int x = node.x * span; x < (node.x + 1) * span; ++x)
                for (int y = node.y * span; y < (node.y + 1) * span; ++y)
                {
                    EXPECT_EQ(levels.count({x, y}), 0u) << "two drawn nodes over one cell";
                    levels[{x, y}] = node.level;
                }
        }
        return levels;
    }
    static void ExpectRestricted(const std::map<std::pair<int, int>, int>& levels)
    {
        for (const auto& [cell, level] : levels)
            for (const auto& step : {std::pair{1, 0}, std::pair{0, 1}})
            {
                auto next = levels.find({cell.first + step.first, cell.second + step.second});
                if (next != levels.end())
                {
                    EXPECT_LE(std::abs(next->second - level), 1) << cell.first << ", " << cell.second;
                }
            }
    }
    static QuadTreeNode& Root(TerrainRenderer& renderer) { return renderer.GetNodes().back(); }
};

// The finest level allowed: a negative maximum LOD counts as 0, one above the level count as the level count
// (only the root then), and a camera inside the terrain's bounds splits down to it.
TEST_F(TerrainRendererTest, MaximumLodBoundsTheFinestLevel)
{
    TerrainData* data = MakeTerrainData(3, 1.0f, 40.0f, &RendererTestHeights);
    Camera* camera = MakeCamera(Vector3f(64, 20, 64), Vector3f(0, -1, 0.1f));
    TerrainRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
    struct Case
    {
        int maximumLOD;
        int finest;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{9, 3}})
    {
        SCOPED_TRACE(c.maximumLOD);
        renderer.PrepareLod(*camera, c.maximumLOD, 5.0f, 1000.0f);
        EXPECT_EQ(renderer.GetFinestLevel(), c.finest);
        const auto levels = DrawnLevels(renderer);
        EXPECT_EQ(levels.size(), 64u) << "every cell drawn once";
        // The camera stands inside the terrain's bounds: the cells beneath it are drawn at the finest level.
        EXPECT_EQ(levels.at({4, 4}), c.finest);
    }
    renderer.PrepareLod(*camera, 3, 5.0f, 1000.0f);
    EXPECT_EQ(Root(renderer).state, QuadTreeNode::kDrawn);
}

// A node exactly at its error distance (d² equal to e²) is split; a hair beyond it, it is drawn.
TEST_F(TerrainRendererTest, NodeAtItsErrorDistanceIsSplit)
{
    TerrainData* data = MakeFlatTerrainData(1);
    TerrainRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
    QuadTreeNode& root = Root(renderer);
    Camera* camera = MakeCamera(Vector3f(16, root.worldBounds.GetCenter().y, -40), Vector3f(0, 0, 1));
    renderer.PrepareLod(*camera, 0, 5.0f, 1000.0f);
    const float scale = renderer.GetLodScale();
    root.maxError = 40.0f / scale;
    // Straight in front of the root's near face at exactly its error distance: the excess over the box is reach
    // itself (no rounding between 32 and 64), so d² and e² are the same product.
    const float reach = root.maxError * scale;
    T(camera->GetGameObjectPtr()).SetPosition(Vector3f(16, root.worldBounds.GetCenter().y, -reach));
    renderer.PrepareLod(*camera, 0, 5.0f, 1000.0f);
    ASSERT_EQ(root.worldBounds.SqrDistanceToPoint(camera->GetPosition()), reach * reach);
    EXPECT_EQ(root.state, QuadTreeNode::kSplit);
    root.maxError *= 0.9999f;
    renderer.PrepareLod(*camera, 0, 5.0f, 1000.0f);
    EXPECT_EQ(root.state, QuadTreeNode::kDrawn);
    // The LOD scale is the pixel height over twice the pixel error times tan(fov / 2).
    EXPECT_NEAR(scale, 600.0f / (2 * 5.0f * std::tan(30.0f * 3.14159265f / 180.0f)), 0.01f);
}

// After the forced splits, drawn nodes that share an edge are at most one level apart, inside a terrain and across
// the border to a connected neighbour; a border with no neighbour is drawn at full resolution.
TEST_F(TerrainRendererTest, ForcedSplitsRestrictLevelsAcrossTerrains)
{
    auto hills = [](int x, int z) { return 0.5f + 0.3f * std::sin(float(x) * 0.04f) * std::cos(float(z) * 0.035f); };
    TerrainData* west = MakeTerrainData(4, 1.0f, 60.0f, hills);
    TerrainData* east = MakeTerrainData(4, 1.0f, 60.0f, [&](int x, int z) { return hills(x + 256, z); });
    // Close to the west terrain's south-east corner: fine there, coarse far away.
    Camera* camera = MakeCamera(Vector3f(250, 5, 2), Vector3f(0, -0.2f, 1));
    TerrainRenderer westRenderer(west->GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainRenderer eastRenderer(east->GetInstanceID(), Vector3f(256, 0, 0), -1);
    westRenderer.PrepareLod(*camera, 0, 8.0f, 1000.0f);
    eastRenderer.PrepareLod(*camera, 0, 8.0f, 1000.0f);
    // Far from the camera the east terrain is coarse along its far border.
    westRenderer.SetNeighbors(nullptr, &eastRenderer, nullptr, nullptr);
    eastRenderer.SetNeighbors(nullptr, nullptr, nullptr, &westRenderer);
    westRenderer.ForceSplits();
    eastRenderer.ForceSplits();
    std::map<std::pair<int, int>, int> levels = DrawnLevels(westRenderer);
    ASSERT_EQ(levels.size(), 256u);
    for (const auto& [cell, level] : DrawnLevels(eastRenderer))
        levels[{cell.first + 16, cell.second}] = level;
    int spread = 0;
    for (const auto& [cell, level] : levels)
        spread = std::max(spread, level);
    EXPECT_GE(spread, 2) << "the test needs levels to restrict";
    ExpectRestricted(levels);

    // The masks: against a hidden neighbour the edge is stitched, against a missing one full.
    for (QuadTreeNode& node : westRenderer.GetNodes())
    {
        if (node.state != QuadTreeNode::kDrawn)
            continue;
        const int mask = westRenderer.GetEdgeMask(node);
        if (node.x == 0)
        {
            EXPECT_NE(mask & 1, 0) << "the west border has no neighbour";
        }
        if (node.y == 0)
        {
            EXPECT_NE(mask & 8, 0) << "the south border has no neighbour";
        }
    }
}

// Over many cameras, one after another on the same two linked renderers, the forced splits give exactly the
// least refinement of the selection in which touching drawn patches are at most one level apart: the test finds
// it on the cells alone, splitting any patch two levels coarser than a neighbour until none is left.
TEST_F(TerrainRendererTest, ForcedSplitsAreTheLeastRestrictionForEveryCamera)
{
    // Flat land but for a rough field across the seam: flat patches stay whole beside finely split rough ones.
    auto rough = [](int x, int z) {
        const bool inField = x > 200 && x < 300 && z > 90 && z < 170;
        return 0.3f + (inField ? 0.2f * std::sin(float(x) * 1.7f) * std::cos(float(z) * 1.3f) : 0.0f);
    };
    TerrainData* west = MakeTerrainData(4, 1.0f, 60.0f, rough);
    TerrainData* east = MakeTerrainData(4, 1.0f, 60.0f, [&](int x, int z) { return rough(x + 256, z); });
    Camera* camera = MakeCamera(Vector3f(0, 0, 0), Vector3f(0, -0.3f, 1));
    TerrainRenderer westRenderer(west->GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainRenderer eastRenderer(east->GetInstanceID(), Vector3f(256, 0, 0), -1);
    westRenderer.SetNeighbors(nullptr, &eastRenderer, nullptr, nullptr);
    eastRenderer.SetNeighbors(nullptr, nullptr, nullptr, &westRenderer);
    auto joined = [&] {
        std::map<std::pair<int, int>, int> levels = DrawnLevels(westRenderer);
        for (const auto& [cell, level] : DrawnLevels(eastRenderer))
            levels[{cell.first + 16, cell.second}] = level;
        return levels;
    };
    int forcedCameras = 0;
    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3f at(float((i * 97) % 560) - 24.0f, 2.0f + float((i * 13) % 40), float((i * 61) % 300) - 20.0f);
        T(camera->GetGameObjectPtr()).SetPosition(at);
        westRenderer.PrepareLod(*camera, 0, 4.0f, 1000.0f);
        eastRenderer.PrepareLod(*camera, 0, 4.0f, 1000.0f);
        std::map<std::pair<int, int>, int> expected = joined();
        for (bool changed = true; changed;)
        {
            changed = false;
            for (const auto& [cell, level] : expected)
                for (const auto& step : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                {
                    const std::pair<int, int> beside{cell.first + step.first, cell.second + step.second};
                    auto next = expected.find(beside);
                    if (next == expected.end() || next->second < level + 2)
                        continue;
                    // Split the coarse patch: its cells, in its own terrain, one level finer.
                    const int coarse = next->second;
                    const int span = 1 << coarse;
                    const int terrainX = beside.first >= 16 ? 16 : 0;
                    const int x0 = terrainX + (beside.first - terrainX) / span * span;
                    const int y0 = beside.second / span * span;
                    for (int x = x0; x < x0 + span; ++x)
                        for (int y = y0; y < y0 + span; ++y)
                            expected[{x, y}] = coarse - 1;
                    changed = true;
                    break;
                }
        }
        const bool forced = expected != joined();
        westRenderer.ForceSplits();
        eastRenderer.ForceSplits();
        EXPECT_EQ(joined(), expected);
        forcedCameras += forced;
    }
    EXPECT_GE(forcedCameras, 5) << "the cameras need selections that break the restriction";
}

// Rebuilds happen only as the patch asks: a new drawn patch uploads vertices and indices once (however many passes
// draw it), a steady one nothing, a changed edge mask only its indices; a patch renderer without a node draws
// nothing; invalidating everything makes every drawn patch take a new buffer and rebuild both.
TEST_F(TerrainRendererTest, PatchBuffersRebuildOnlyWhatChanged)
{
    TerrainData* data = MakeTerrainData(2, 1.0f, 40.0f, &RendererTestHeights);
    TerrainInstance* terrain = MakeTerrain(data);
    Camera* camera = MakeCamera(Vector3f(32, 30, -10), Vector3f(0, -0.6f, 1));
    CullAndDraw(*camera);
    TerrainRenderer* renderer = terrain->GetRenderers();
    ASSERT_NE(renderer, nullptr);
    std::vector<QuadTreeNode*> drawn;
    for (QuadTreeNode& node : renderer->GetNodes())
        if (node.state == QuadTreeNode::kDrawn)
            drawn.push_back(&node);
    ASSERT_FALSE(drawn.empty());
    for (QuadTreeNode* node : drawn)
    {
        auto* vbo = static_cast<TerrainTestVBO*>(node->mesh);
        ASSERT_NE(vbo, nullptr);
        EXPECT_EQ(vbo->vertexUploads, 1);
        EXPECT_EQ(vbo->indexUploads, 1);
        EXPECT_EQ(vbo->vertexCount, 289u);
        EXPECT_EQ(vbo->draws, renderer->GetPassCount()) << "each pass draws the patch";
        EXPECT_EQ(node->flags & (QuadTreeNode::kVerticesStale | QuadTreeNode::kIndicesStale), 0);
    }

    NextFrame();
    CullAndDraw(*camera);
    for (QuadTreeNode* node : drawn)
        EXPECT_EQ(static_cast<TerrainTestVBO*>(node->mesh)->vertexUploads, 1);

    // Another mask for one patch: its indices alone follow.
    QuadTreeNode* node = drawn.front();
    node->edgeMask ^= 1;
    NextFrame();
    CullAndDraw(*camera);
    auto* vbo = static_cast<TerrainTestVBO*>(node->mesh);
    EXPECT_EQ(vbo->vertexUploads, 1);
    EXPECT_EQ(vbo->indexUploads, 2);

    auto* stray = QuadTreeNodeRenderer::Create(Matrix4x4f::identity, AABB(), 0, 0, false, false, nullptr);
    VertexChannelMap channels;
    stray->Render(0, channels);
    GetRendererScene().GetIntermediateRenderers().Clear();

    const int created = device->created;
    renderer->InvalidateAll();
    EXPECT_EQ(renderer->GetFreeMeshCount(), 0u);
    NextFrame();
    CullAndDraw(*camera);
    EXPECT_EQ(device->created, created + int(drawn.size()));
    for (QuadTreeNode* n : drawn)
    {
        EXPECT_EQ(static_cast<TerrainTestVBO*>(n->mesh)->vertexUploads, 1);
        EXPECT_EQ(static_cast<TerrainTestVBO*>(n->mesh)->indexUploads, 1);
    }
}

// Nodes that stop being drawn give their buffers back, and the next drawn nodes take the last given back first.
TEST_F(TerrainRendererTest, BuffersOfHiddenNodesAreReused)
{
    TerrainData* data = MakeTerrainData(3, 1.0f, 40.0f, &RendererTestHeights);
    TerrainInstance* terrain = MakeTerrain(data);
    Camera* camera = MakeCamera(Vector3f(10, 15, 10), Vector3f(1, -0.5f, 1));
    CullAndDraw(*camera);
    const int first = device->created;
    T(camera->GetGameObjectPtr()).SetPosition(Vector3f(118, 15, 118));
    NextFrame();
    CullAndDraw(*camera);
    TerrainRenderer* renderer = terrain->GetRenderers();
    int drawn = 0;
    for (QuadTreeNode& node : renderer->GetNodes())
        drawn += node.state == QuadTreeNode::kDrawn;
    // Every buffer made is in a drawn node or waiting in the free list, and some were taken again.
    EXPECT_EQ(device->created, drawn + int(renderer->GetFreeMeshCount()));
    EXPECT_LT(device->created, first + drawn);
    EXPECT_EQ(device->deleted, 0);
}
} // namespace
