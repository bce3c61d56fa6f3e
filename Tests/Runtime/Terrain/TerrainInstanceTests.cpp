/*
 * Checks how a terrain keeps one set of heightmap, tree and detail renderers per camera, and how
 * the manager culls, queues and samples terrains. A flat terrain and one camera from the fixture
 * are run through tables of small cases. Culling creates a set, drawing consumes the queue, and
 * counters on the renderers then show whether a change reloaded, reset or replaced them. The cases
 * of a table share the same terrain and run in order, so the loop at the table's end puts back
 * settings before each one, and some cases undo their own changes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"

namespace
{
// The ground is 64 x 64 units with a full height of 40, and its samples lie 10 units above the
// terrain's origin. The expected heights and edges below follow from these numbers.
class TerrainInstanceTest : public TerrainTest
{
protected:
    TerrainData* data = nullptr;
    TerrainInstance* terrain = nullptr;
    Camera* camera = nullptr;

    void SetUp() override
    {
        TerrainTest::SetUp();
        data = MakeFlatTerrainData(2, 1.0f, 40.0f);
        terrain = MakeTerrain(data, Vector3f(0, 0, 0));
        // The camera stands 20 units in front of the terrain's z = 0 edge, so no patch is within
        // the base map distance of 1 that a case below sets.
        camera = MakeCamera(Vector3f(32, 20, -20), Vector3f(0, -0.5f, 1));
    }
    // Looks the set up afresh on each call, so it stays usable after a change has replaced the
    // set. A reference kept from before such a change would not. The cast is needed because the
    // renderers are reached through a read-only list.
    TerrainCameraRenderers& Only()
    {
        EXPECT_EQ(terrain->GetRendererSets().size(), 1u);
        return const_cast<TerrainCameraRenderers&>(terrain->GetRendererSets().front());
    }
};

// The per-camera renderer sets and the changes a terrain hears, one case each: what the native terrain keeps,
// drops or passes on.
TEST_F(TerrainInstanceTest, RendererSetsAndChanges)
{
    struct Case
    {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a set last used 100 frames ago survives, 101 goes",
         [&] {
             CullAndDraw(*camera);
             // The limit is inclusive: at an age of 100 frames the set stays, and the single frame
             // added below takes it to 101.
             NextFrame(100);
             terrain->GarbageCollectRenderers();
             EXPECT_EQ(terrain->GetRendererSets().size(), 1u);
             NextFrame();
             terrain->GarbageCollectRenderers();
             EXPECT_TRUE(terrain->GetRendererSets().empty());
         }},
        {"a camera whose mask lacks the layer gets no set",
         [&] {
             // The mask is everything but bit 0, the layer the terrain is on.
             camera->SetCullingMask(~1u);
             EXPECT_EQ(terrain->GetOrCreateRenderers(), nullptr);
             EXPECT_TRUE(terrain->GetRendererSets().empty());
         }},
        {"flags 9 flush at once and keep nothing pending",
         [&] {
             CullAndDraw(*camera);
             // 1 for the heightmap plus 8 for the immediate flush gives the 9 in the name. The
             // flush consumes the change, so nothing is left for a later ApplyPendingChanges.
             terrain->OnTerrainChanged(kTerrainHeightmap | kTerrainFlushEverythingImmediately);
             EXPECT_TRUE(terrain->GetRendererSets().empty());
             EXPECT_EQ(terrain->GetPendingChanges(), 0);
         }},
        {"flags 16 drop the dirty details at once and stay pending without effect",
         [&] {
             CullAndDraw(*camera);
             terrain->OnTerrainChanged(kTerrainRemoveDirtyDetailsImmediately);
             EXPECT_EQ(Only().details->GetDirtyDropCount(), 1);
             EXPECT_EQ(terrain->GetPendingChanges(), kTerrainRemoveDirtyDetailsImmediately);
             // Applying clears the pending flag without a reset or a reload, since the drop was
             // already done when the change was heard.
             terrain->ApplyPendingChanges();
             EXPECT_EQ(terrain->GetPendingChanges(), 0);
             EXPECT_EQ(Only().details->GetResetCount(), 0);
             EXPECT_EQ(Only().trees->GetReloadCount(), 0);
         }},
        {"heights changed: trees reload, details reset, the heightmap renderer rebuilds",
         [&] {
             CullAndDraw(*camera);
             const uint32_t generation = Only().heightmap->GetGeneration();
             // This flag is merely recorded here; the renderers react when the pending changes are
             // applied on the next line.
             terrain->OnTerrainChanged(kTerrainHeightmap);
             terrain->ApplyPendingChanges();
             EXPECT_EQ(Only().trees->GetReloadCount(), 1);
             EXPECT_EQ(Only().details->GetResetCount(), 1);
             EXPECT_NE(Only().heightmap->GetGeneration(), generation);
         }},
        {"the density is held to 0..1 and only a change resets the details",
         [&] {
             CullAndDraw(*camera);
             // Starting from the 1.0 set by the loop, -0.5 is held to 0 (first reset), 3 is held
             // to 1 (second), and 1 again changes nothing, which makes the count of 2.
             terrain->SetDetailObjectDensity(-0.5f);
             EXPECT_EQ(terrain->GetDetailObjectDensity(), 0.0f);
             terrain->SetDetailObjectDensity(3.0f);
             EXPECT_EQ(terrain->GetDetailObjectDensity(), 1.0f);
             terrain->SetDetailObjectDensity(1.0f);
             EXPECT_EQ(Only().details->GetResetCount(), 2);
         }},
        {"the lightmap index reaches every renderer; the detail renderer keeps a byte",
         [&] {
             CullAndDraw(*camera);
             // Stored in an unsigned byte, -1 becomes 255, while the heightmap renderer keeps the
             // signed value.
             terrain->SetLightmapIndex(-1);
             EXPECT_EQ(Only().heightmap->GetLightmapIndex(), -1);
             EXPECT_EQ(Only().details->GetLightmapIndex(), 255);
             terrain->SetLightmapIndex(3);
             EXPECT_EQ(Only().trees->GetLightmapIndex(), 3);
             EXPECT_EQ(terrain->GetLightmapSize(), 1024);
         }},
        {"moving the terrain destroys its sets before the next draw",
         [&] {
             CullAndDraw(*camera);
             // The generation tells a rebuilt renderer from the old one, so no pointer to a
             // destroyed set has to be compared.
             const uint32_t before = Only().heightmap->GetGeneration();
             T(terrain->GetGameObject()).SetPosition(Vector3f(1, 0, 0));
             CullAndDraw(*camera);
             EXPECT_NE(Only().heightmap->GetGeneration(), before);
             EXPECT_EQ(Only().heightmap->GetPosition(), Vector3f(1, 0, 0));
         }},
        {"the first tree remakes the tree renderers, a further one extends them; removing nothing tells nobody",
         [&] {
             TreePrototype prototype;
             data->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
             CullAndDraw(*camera);
             // Raises the reload count to 1 on purpose. Reading 0 after the first tree is added
             // then proves that the renderer was replaced, not merely left alone.
             Only().trees->ReloadTrees();
             TreeInstance tree;
             tree.m_Position = Vector3f(0.5f, 0, 0.5f);
             terrain->AddTreeInstance(tree);
             EXPECT_EQ(Only().trees->GetReloadCount(), 0) << "a new renderer";
             terrain->AddTreeInstance(tree);
             EXPECT_EQ(Only().trees->GetReloadCount(), 0) << "added, not reloaded";
             EXPECT_EQ(terrain->RemoveTrees(Vector2f(0.1f, 0.1f), 0.01f, -1), 0);
             EXPECT_EQ(Only().trees->GetReloadCount(), 0);
             // Both trees stand at the same spot, so one removal takes two of them and still
             // causes a single reload.
             EXPECT_EQ(terrain->RemoveTrees(Vector2f(0.5f, 0.5f), 0.01f, -1), 2);
             EXPECT_EQ(Only().trees->GetReloadCount(), 1);
         }},
        {"heights are sampled above the terrain's origin whatever y",
         [&] {
             T(terrain->GetGameObject()).SetPosition(Vector3f(0, 7, 0));
             // The terrain stands at y = 7, yet the answer is 10 and not 17: the terrain's own y
             // is left out, and the y of the queried point is ignored.
             EXPECT_NEAR(terrain->SampleHeight(Vector3f(10, 0, 10)), 10.0f, 0.01f);
             EXPECT_EQ(terrain->SampleHeight(Vector3f(10, 500, 10)), terrain->SampleHeight(Vector3f(10, -3, 10)));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flushing first drops the previous case's set, so the reload and reset counts start at 0
        // in the set the next draw creates. The setters after it then find no renderers to touch.
        terrain->Flush();
        camera->SetCullingMask(~0u);
        T(terrain->GetGameObject()).SetPosition(Vector3f(0, 0, 0));
        terrain->SetLightmapIndex(-1);
        terrain->SetDetailObjectDensity(1.0f);
        c.check();
    }
}

// The manager's pass and lists, one case each.
TEST_F(TerrainInstanceTest, ManagerPassAndLists)
{
    struct Case
    {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"render flags exactly 1 draw every patch near; 3, 5 and 7 use the basemap distance",
         [&] {
             // With so short a distance the drawn patches count as far, unless the flags override
             // it.
             terrain->basemapDistance = 1.0f;
             for (int flags : {1, 3, 5, 7})
             {
                 terrain->editorRenderFlags = flags;
                 Cull(*camera);
                 int near = 0, far = 0;
                 // Patches are counted between culling and drawing, from the state that culling
                 // left in the nodes.
                 for (QuadTreeNode& node : terrain->GetRenderers()->GetNodes())
                     if (node.state == QuadTreeNode::kDrawn)
                         ((node.flags & QuadTreeNode::kNear) != 0 ? near : far) += 1;
                 DrawQueued(*camera);
                 EXPECT_EQ(far == 0, flags == 1) << flags;
                 EXPECT_GT(near + far, 0);
             }
         }},
        {"a terrain on a layer the camera does not cull is neither moved, flushed nor drawn",
         [&] {
             CullAndDraw(*camera);
             terrain->GetGameObject()->SetLayer(4);
             T(terrain->GetGameObject()).SetPosition(Vector3f(5, 0, 0));
             // The mask lacks bit 4, the layer the terrain was just moved to. An unchanged last
             // position, a surviving set and an empty queue show the pass skipped it entirely. The
             // layer is put back afterwards because the loop does not do so.
             Manager().CullAllTerrains(int(~(1u << 4)));
             EXPECT_EQ(terrain->GetLastPosition(), Vector3f(0, 0, 0));
             EXPECT_EQ(terrain->GetRendererSets().size(), 1u);
             EXPECT_TRUE(camera->GetIntermediateRenderers().entries.empty());
             terrain->GetGameObject()->SetLayer(0);
         }},
        {"enabling twice keeps one entry; disabling another terrain keeps the active one; disabling it leaves none",
         [&] {
             TerrainInstance* second = MakeTerrain(data, Vector3f(64, 0, 0));
             // The terrain is already listed, so adding it again leaves two entries but makes it
             // the active one.
             Manager().AddTerrainAndSetActive(terrain);
             EXPECT_EQ(Manager().GetActiveTerrains().size(), 2u);
             EXPECT_EQ(Manager().GetActiveTerrain(), terrain);
             Manager().RemoveTerrain(second);
             EXPECT_EQ(Manager().GetActiveTerrain(), terrain);
             Manager().AddTerrainAndSetActive(second);
             // Removing the active terrain does not promote the remaining one: the active terrain
             // becomes null although one entry is left.
             Manager().RemoveTerrain(second);
             EXPECT_EQ(Manager().GetActiveTerrain(), nullptr);
             EXPECT_EQ(Manager().GetActiveTerrains().size(), 1u);
         }},
        {"heights are answered on the terrain's edges and refused a hair outside or for other objects",
         [&] {
             float height = 0;
             // The position is passed in, so the terrain object's own place does not matter. The
             // covered area runs from x = 100 to 164 and z = -50 to 14, and the height includes
             // the given y: 5 + 10 = 15.
             const Vector3f at(100, 5, -50);
             EXPECT_TRUE(Manager().SampleTerrainHeight(data, at, Vector3f(100, 0, -50), height));
             EXPECT_NEAR(height, 15.0f, 0.01f);
             EXPECT_TRUE(Manager().SampleTerrainHeight(data, at, Vector3f(164, 0, 14), height));
             EXPECT_FALSE(Manager().SampleTerrainHeight(data, at, Vector3f(164.01f, 0, 0), height));
             EXPECT_FALSE(Manager().SampleTerrainHeight(data, at, Vector3f(120, 0, -50.01f), height));
             EXPECT_FALSE(Manager().SampleTerrainHeight(camera, at, Vector3f(120, 0, -20), height));
             EXPECT_FALSE(Manager().SampleTerrainHeight(nullptr, at, Vector3f(120, 0, -20), height));
             EXPECT_EQ(Manager().GetTerrainSize(data->GetHeightmap()), Vector3f(64, 40, 64));
         }},
        {"tree and detail distances of 0.001 or less, or no foliage, leave the heightmap drawn alone",
         [&] {
             // Exactly 0.001 still counts as switched off. Both distances are restored at the end
             // of the case, as the loop leaves them alone.
             terrain->treeDistance = 0.001f;
             terrain->detailObjectDistance = 0.0005f;
             CullAndDraw(*camera);
             std::vector<SceneNode> entries;
             std::vector<AABB> bounds;
             Manager().CollectTerrainTreeRenderers(entries, bounds);
             EXPECT_TRUE(entries.empty());
             EXPECT_NE(terrain->GetRenderers(), nullptr);
             terrain->treeDistance = 5000;
             terrain->detailObjectDistance = 80;
         }},
        {"a pass without terrains only empties its list",
         [&] {
             // The second terrain was already removed by an earlier case, so this empties the
             // manager's list. Adding the terrain back restores the setup.
             Manager().RemoveTerrain(terrain);
             Cull(*camera);
             EXPECT_TRUE(camera->GetIntermediateRenderers().entries.empty());
             Manager().AddTerrainAndSetActive(terrain);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Besides dropping old sets, the loop restores the render flags and the base map distance,
        // which the first case changes. Position is not reset here.
        terrain->Flush();
        terrain->editorRenderFlags = kTerrainRenderAll;
        terrain->basemapDistance = 1000;
        c.check();
    }
}

// Neighbours are linked for the camera before any restriction: the renderers of the terrains on each side.
TEST_F(TerrainInstanceTest, NeighboursAreLinkedPerCamera)
{
    TerrainInstance* east = MakeTerrain(data, Vector3f(64, 0, 0));
    TerrainInstance* north = MakeTerrain(data, Vector3f(0, 0, 64));
    // The order of the arguments is left, top, right, bottom, as the checks below show. The
    // terrains are 64 units wide, so the offsets of 64 make them share an edge.
    terrain->SetNeighbors(nullptr, north, east, nullptr);
    // One pass has to give the neighbours their renderers too, since the links join renderers of
    // the same camera and not the terrains themselves.
    Cull(*camera);
    TerrainRenderer* renderer = terrain->GetRenderers();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetNeighbor(TerrainRenderer::kRight), east->GetRenderers());
    EXPECT_EQ(renderer->GetNeighbor(TerrainRenderer::kTop), north->GetRenderers());
    EXPECT_EQ(renderer->GetNeighbor(TerrainRenderer::kLeft), nullptr);
    EXPECT_EQ(renderer->GetNeighbor(TerrainRenderer::kBottom), nullptr);
    DrawQueued(*camera);
}
} // namespace
