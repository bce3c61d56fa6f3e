#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Terrain/TerrainTreeRenderer.h"
#include "Runtime/Terrain/TreeCullingTree.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"
#include "Tests/Runtime/Terrain/TreeTestSupport.h"

namespace
{
// A 64 m flat terrain whose trees stand on prefabs of real submeshes (one triangle each) under tree materials,
// drawn by renderers made after the trees are placed; render textures on unless a test turns them off.
class TreeRendererTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        GetGraphicsCaps().hasRenderToTexture = true;
        for (bool& supported : GetGraphicsCaps().supportsRenderTextureFormat)
            supported = true;
        GetGraphicsCaps().maxRenderTextureSize = 4096;
        data =  MakeFlatTerrainData(2, 1.0f, 100.0f);
    }
    void TearDown() override
    {
        renderer.reset();
        TreeTest::TearDown();
        ResetGraphicsCaps();
    }
    Orrin::GameObject* MakeTreePrefab(const char* name, const AABB& bounds, int submeshes, int materials)
    {
        Orrin::GameObject* prefab = MakePrefab(name, bounds, treeShader);
        Mesh* mesh = static_cast<MeshFilter*>(prefab->FindComponentDerivedFrom(MeshFilter::kClassID))->GetSharedMesh();
        const Vector3f corners[3] = {bounds.GetMin(), bounds.GetMax(), Vector3f(bounds.GetMin().x, 0, bounds.GetMax().z)};
        mesh->SetVertices(corners, 3);
        mesh->SetSubMeshCount(uint32_t(submeshes), false);
        const int32_t triangle[3] = {0, 1, 2};
        for (int i = 0; i < submeshes; ++i)
            mesh->SetTriangles(triangle, 3, uint32_t(i));
        mesh->SetBounds(bounds);
        auto* meshRenderer = static_cast<MeshRenderer*>(prefab->FindComponentDerivedFrom(MeshRenderer::kClassID));
        meshRenderer->SetMaterialCount(materials);
        for (int i = 0; i < materials; ++i)
            meshRenderer->SetMaterialAtIndex(i, shaders.MakeMaterial(treeShader)->GetInstanceID());
        return prefab;
    }
    // One prototype 4 m tall and 2 m wide, standing on its foot.
    void AddFir(int submeshes = 1, int materials = 1)
    {
        AddPrototype(*data, MakeTreePrefab("Fir", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)), submeshes, materials));
    }
    std::vector<TreeInstance>& Trees() { return data->GetTreeDatabase().GetInstances(); }
    TerrainTreeRenderer& MakeRenderer(int lightmapIndex = -1)
    {
        data->GetTreeDatabase().RefreshPrototypes();
        renderer = std::make_unique<TerrainTreeRenderer>(&data->GetTreeDatabase(), Vector3f(0, 0, 0), lightmapIndex);
        return *renderer;
    }
    void Render(Camera& camera, float billboardDistance, float treeDistance, float crossFade, int layer = 0)
    {
        camera.GetIntermediateRenderers().Clear();
        renderer->Render(camera, {}, billboardDistance, treeDistance, crossFade, 50, layer);
    }
    static const float* Property(const MeshIntermediateRenderer& r, const char* name)
    {
        const FastPropertyName id(name);
        const auto* entries = static_cast<const PropertyValueList::Entry*>(r.GetPropertyEntries());
        for (int i = 0; i < r.GetPropertyEntryCount(); ++i)
            if (entries[i].name == id.index)
                return reinterpret_cast<const float*>(r.GetPropertyWords() + entries[i].offset);
        return nullptr;
    }

    TerrainData* data = nullptr;
    std::unique_ptr<TerrainTreeRenderer> renderer;
};

// Leaves hold at most 500 trees: the split runs along the longer spread of the base points (z on a tie) through
// their centre, a tree on the plane goes to the other side, and trees on one spot stay in an over-full leaf.
TEST_F(TreeRendererTest, CullingTreeSplits)
{
    AddFir();
    data->GetTreeDatabase().RefreshPrototypes();
    const Vector3f size = data->GetHeightmap().GetSize();
    struct Case
    {
        const char* name;
        int count;
        float spreadX, spreadZ;
        bool split;
        Vector3f normal;
    };
    const Case cases[] = {
        {"500 along x", 500, 0.5f, 0.0f, false, Vector3f(0, 0, 0)},
        {"501 along x", 501, 0.5f, 0.0f, true, Vector3f(1, 0, 0)},
        {"501 more along z", 501, 0.2f, 0.4f, true, Vector3f(0, 0, 1)},
        {"501 equal spreads", 501, 0.4f, 0.4f, true, Vector3f(0, 0, 1)},
        {"600 on one spot", 600, 0.0f, 0.0f, false, Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Trees().clear();
        for (int i = 0; i < c.count; ++i)
        {
            const float t = float(i) / float(c.count - 1);
            Trees().push_back(Tree(0.25f + c.spreadX * t, 0.25f + c.spreadZ * t, 0));
        }
        const std::unique_ptr<TreeCullingNode> root = BuildTreeCullingTree(data->GetTreeDatabase(), Vector3f(0, 0, 0), size, 500);
        EXPECT_EQ(root->positiveChild != nullptr, c.split);
        if (!c.split)
        {
            EXPECT_EQ(int(root->trees.size()), c.count);
            continue;
        }
        EXPECT_TRUE(root->trees.empty());
        EXPECT_EQ(root->splitNormal, c.normal);
        const float centre = c.normal.x != 0.0f ? (0.25f + c.spreadX * 0.5f) * size.x : (0.25f + c.spreadZ * 0.5f) * size.z;
        EXPECT_NEAR(root->splitDistance, -centre, 1e-3f);
        EXPECT_EQ(root->positiveChild->trees.size() + root->otherChild->trees.size(), size_t(c.count));
        // The bounds hold the trees' boxes: 4 m tall.
        EXPECT_NEAR(root->bounds.GetMax().y, 4.0f, 1e-3f);
    }
    // A tree on the plane goes to the other side.
    Trees() = {Tree(0.25f, 0.5f, 0), Tree(0.5f, 0.5f, 0), Tree(0.75f, 0.5f, 0)};
    const std::unique_ptr<TreeCullingNode> root = BuildTreeCullingTree(data->GetTreeDatabase(), Vector3f(0, 0, 0), size, 2);
    ASSERT_NE(root->otherChild, nullptr);
    EXPECT_EQ(root->positiveChild->trees, std::vector<int>{2});
    EXPECT_EQ(root->otherChild->trees, (std::vector<int>{0, 1}));
}

// Insertion goes down to its leaf and grows every box on the way; a leaf takes trees until it holds twice the
// capacity, and a leaf drawn as billboards loses its mesh.
TEST_F(TreeRendererTest, InsertionIntoLeaves)
{
    AddFir();
    data->GetTreeDatabase().RefreshPrototypes();
    const Vector3f size = data->GetHeightmap().GetSize();
    for (int i = 0; i < 999; ++i)
        Trees().push_back(Tree(0.5f, 0.5f, 0));
    std::unique_ptr<TreeCullingNode> root = BuildTreeCullingTree(data->GetTreeDatabase(), Vector3f(0, 0, 0), size, 500);
    root->state = 1;
    root->sortedRegion = 3;
    Trees().push_back(Tree(0.75f, 0.5f, 0));
    EXPECT_TRUE(InsertTreeIntoCullingTree(*root, Vector3f(0, 0, 0), size, 500));
    EXPECT_EQ(root->trees.size(), 1000u);
    EXPECT_EQ(root->state, 0);
    EXPECT_EQ(root->sortedRegion, -1);
    EXPECT_NEAR(root->bounds.GetMax().x, 48.0f + 1.0f, 1e-3f);
    Trees().push_back(Tree(0.5f, 0.5f, 0));
    EXPECT_FALSE(InsertTreeIntoCullingTree(*root, Vector3f(0, 0, 0), size, 500));
}

// The atlas width is the nearer power of two of the pixels needed (the larger on a tie), each prototype's area
// inset by a texel on each side.
TEST_F(TreeRendererTest, AtlasLayout)
{
    struct Case
    {
        const char* name;
        std::vector<float> aspects;
        int width;
    };
    const Case cases[] = {{"aspect 0.5", {0.5f}, 128},
                          {"three of aspect 1", {1, 1, 1}, 1024},
                          {"384 needed", {0.74609375f, 0.74609375f}, 512},
                          {"wide ones count as 1", {3.0f}, 256},
                          {"none", {}, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Rectf> areas;
        EXPECT_EQ(TreeImposterAtlas::Layout(c.aspects, areas), c.width);
        EXPECT_EQ(areas.size(), c.aspects.size());
    }
    std::vector<Rectf> areas;
    TreeImposterAtlas::Layout({0.5f}, areas);
    EXPECT_FLOAT_EQ(areas[0].x, 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(areas[0].width, 128.0f / 129.0f - 2.0f / 128.0f);
    EXPECT_FLOAT_EQ(areas[0].height, 1.0f);
}

// How far billboards lean up and fade by the pitch the atlas was drawn at: looking up counts negative, the fade
// never drops below 0.1.
TEST_F(TreeRendererTest, BillboardAngleFactors)
{
    struct Case
    {
        float degrees, up, fade;
    };
    const Case cases[] = {{30, 1.0f - std::cos(0.5235988f), 0.1f}, {65, 1.0f - std::cos(1.134464f), 0.5f},
                          {90, 1.0f, 1.0f},                         {350, 1.0f - std::cos(0.1745329f), 0.1f},
                          {300, 1.0f - std::cos(1.047198f), 0.352f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        float up = 0.0f, fade = 0.0f;
        TreeImposterAtlas::AngleFactors(c.degrees * 0.017453292f, up, fade);
        EXPECT_NEAR(up, c.up, 1e-4f);
        EXPECT_NEAR(fade, c.fade, 1e-4f);
    }
}

// The atlas draws again only when the view turns by a tenth of a degree or its texture has no surfaces; a switch
// to linear colour space replaces the texture by an sRGB one of the same size. Without render textures nothing
// is made; without prototypes the texture has no width and is never made.
TEST_F(TreeRendererTest, AtlasRedrawsOnTurns)
{
    AddFir();
    AddFir();
    data->GetTreeDatabase().RefreshPrototypes();
    Camera* camera = MakeCamera(Vector3f(32, 10, 0), Vector3f(0, -0.5f, 1));
    TreeImposterAtlas atlas(data->GetTreeDatabase());
    ASSERT_TRUE(atlas.IsSupported());
    ASSERT_NE(atlas.GetCamera(), nullptr);
    EXPECT_FALSE(atlas.GetCamera()->GetEnabled());
    EXPECT_EQ(atlas.GetCamera()->GetCullingMask(), 0u);
    EXPECT_EQ(atlas.GetCamera()->GetTargetTexture(), atlas.GetTexture());
    // Two prototypes of aspect 1.9 / 4 need 245 pixels.
    EXPECT_EQ(atlas.GetTexture()->GetWidth(), 256);
    EXPECT_EQ(atlas.GetTexture()->GetHeight(), 256);
    ASSERT_EQ(atlas.GetAreas().size(), 2u);
    EXPECT_EQ(atlas.GetLastPitch(), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(atlas.Update(*camera));
    EXPECT_EQ(atlas.GetRenderCount(), 1);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), camera);
    // Drawn, but not yet on the device: drawn again.
    EXPECT_FALSE(atlas.Update(*camera));
    EXPECT_EQ(atlas.GetRenderCount(), 2);
    ASSERT_TRUE(atlas.GetTexture()->Create());
    Transform& view = *camera->GetGameObject().GetTransformComponent();
    const Quaternionf start = view.GetRotation();
    view.SetRotation(start * AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.05f * 0.017453292f));
    atlas.Update(*camera);
    EXPECT_EQ(atlas.GetRenderCount(), 2) << "a twentieth of a degree";
    view.SetPosition(Vector3f(10, 50, 10));
    atlas.Update(*camera);
    EXPECT_EQ(atlas.GetRenderCount(), 2) << "moved without turning";
    view.SetRotation(start * AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.2f * 0.017453292f));
    atlas.Update(*camera);
    EXPECT_EQ(atlas.GetRenderCount(), 3) << "a fifth of a degree";

    shaders.SetLinear(true);
    RenderTexture* old = atlas.GetTexture();
    const int oldID = old->GetInstanceID();
    EXPECT_TRUE(atlas.Update(*camera));
    EXPECT_NE(atlas.GetTexture()->GetInstanceID(), oldID);
    EXPECT_TRUE(atlas.GetTexture()->GetSRGBReadWrite());
    EXPECT_EQ(atlas.GetTexture()->GetWidth(), 256);
    EXPECT_EQ(atlas.GetCamera()->GetTargetTexture(), atlas.GetTexture());
    EXPECT_EQ(FindLoadedObject(oldID), nullptr);
    shaders.SetLinear(false);

    data->GetTreeDatabase().GetTreePrototypes().clear();
    data->GetTreeDatabase().RefreshPrototypes();
    TreeImposterAtlas empty(data->GetTreeDatabase());
    EXPECT_LE(empty.GetTexture()->GetWidth(), 1) << "no pixels needed";
    EXPECT_TRUE(empty.GetAreas().empty());
    EXPECT_FALSE(empty.Update(*camera));
    EXPECT_EQ(empty.GetRenderCount(), 1);

    GetGraphicsCaps().hasRenderToTexture = false;
    TreeImposterAtlas unsupported(data->GetTreeDatabase());
    EXPECT_FALSE(unsupported.IsSupported());
    EXPECT_EQ(unsupported.GetTexture(), nullptr);
    EXPECT_EQ(unsupported.GetCamera(), nullptr);
}

// The distance bands: the cross-fade clamped into the tree distance and dropped when negative, the billboard
// distance capped by the tree distance; without render textures trees end at the billboard distance.
TEST_F(TreeRendererTest, DistanceBands)
{
    AddFir();
    Trees().push_back(Tree(0.5f, 0.5f, 0));
    Camera* camera = MakeCamera(Vector3f(32, 30, 0), Vector3f(0, -0.3f, 1));
    struct Case
    {
        const char* name;
        bool renderTextures;
        float billboard, tree, fade;
        float sqrTree, crossFade, sqrMesh;
    };
    const Case cases[] = {
        {"plain", true, 50, 200, 5, 200 * 200, 5, 55 * 55},
        {"negative fade", true, 50, 200, -1, 200 * 200, 0, 50 * 50},
        {"fade clamped", true, 50, 60, 25, 60 * 60, 10, 60 * 60},
        {"billboards beyond trees", true, 300, 200, 5, 200 * 200, 0, 200 * 200},
        {"no render textures", false, 50, 200, 5, 50 * 50, 0, 50 * 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetGraphicsCaps().hasRenderToTexture = c.renderTextures;
        MakeRenderer();
        Render(*camera, c.billboard, c.tree, c.fade);
        EXPECT_FLOAT_EQ(renderer->GetSqrTreeDistance(), c.sqrTree);
        EXPECT_FLOAT_EQ(renderer->GetCrossFadeLength(), c.crossFade);
        EXPECT_FLOAT_EQ(renderer->GetSqrMeshDistance(), c.sqrMesh);
        EXPECT_EQ(renderer->GetImposter()->IsSupported(), c.renderTextures);
    }
}

// Mesh trees: full at the billboard start (squash 1, shadows on), nearly flat just inside the end of the band
// (squash near 0.04, shadows off), a billboard at the end itself; with no wind zone the bend is the identity and
// the wind zero; the tint multiplies the lightmap colour in; lightmapped terrains give 254.
TEST_F(TreeRendererTest, MeshTreesAcrossTheCrossFade)
{
    AddFir();
    // The camera at x 32, z 0 on the terrain's south edge; trees north of it at 40, 59.9 and 60 m (meshEnd 60).
    for (float z : {40.0f, 59.9f, 60.0f})
        Trees().push_back(Tree(0.5f, z / 64.0f, 0));
    Trees()[0].m_Color = ColorRGBA32(255, 128, 0, 255);
    Trees()[0].m_LightmapColor = ColorRGBA32(255, 255, 255, 255);
    Camera* camera = MakeCamera(Vector3f(32, 8, 0), Vector3f(0, -0.1f, 1));
    for (int lightmap : {5, -1})
    {
        SCOPED_TRACE(lightmap);
        MakeRenderer(lightmap);
        Render(*camera, 40, 200, 20, 3);
        ASSERT_EQ(renderer->GetMeshTrees(), (std::vector<int>{0, 1}));
        EXPECT_EQ(renderer->GetNearBillboards(), (std::vector<int>{2}));
        const MeshIntermediateRenderer& full = *renderer->GetRenderer(0, 0);
        EXPECT_FLOAT_EQ(*Property(full, "_SquashAmount"), 1.0f);
        EXPECT_TRUE(full.GetCastShadows());
        EXPECT_EQ(full.GetLayer(), 3);
        EXPECT_EQ(full.GetLightmapIndex(), lightmap == -1 ? -1 : 254);
        const float* bend = Property(full, "_TerrainEngineBendTree");
        ASSERT_NE(bend, nullptr);
        Matrix4x4f identity;
        identity.SetIdentity();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(bend[i], identity[i], 1e-6f);
        const float* wind = Property(full, "_Wind");
        EXPECT_EQ(Vector4f(wind[0], wind[1], wind[2], wind[3]), Vector4f(0, 0, 0, 0));
        const float* color = Property(full, "_Color");
        EXPECT_FLOAT_EQ(color[0], 1.0f);
        EXPECT_FLOAT_EQ(color[1], 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(color[2], 0.0f);
        // The test material's cutoff is 0.25.
        EXPECT_FLOAT_EQ(*Property(full, "_Cutoff"), 0.25f);
        const MeshIntermediateRenderer& flat = *renderer->GetRenderer(1, 0);
        EXPECT_NEAR(*Property(flat, "_SquashAmount"), 0.04f, 1e-3f);
        EXPECT_FALSE(flat.GetCastShadows());
        EXPECT_FALSE(flat.GetReceiveShadows());

        std::vector<SceneNode> entries;
        std::vector<AABB> bounds;
        renderer->CollectTreeRenderers(entries, bounds);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].renderer, &full);
        EXPECT_EQ(entries[0].layer, 3);
        // The box keeps the mesh's foot and reaches its top.
        EXPECT_NEAR(bounds[0].GetMin().y, 0.0f, 1e-3f);
        EXPECT_NEAR(bounds[0].GetMax().y, 4.0f, 1e-3f);
    }
}

// One renderer per submesh that has a material; a prototype without materials makes the renderer inert; a tree
// added to a renderer that had none builds the culling tree.
TEST_F(TreeRendererTest, RenderersPerSubmeshAndAddedTrees)
{
    AddFir(2, 1);
    AddFir(1, 3);
    for (int prototype : {0, 1})
        Trees().push_back(Tree(0.5f, 0.5f, prototype));
    MakeRenderer();
    EXPECT_EQ(renderer->GetRendererCount(0), 1);
    EXPECT_EQ(renderer->GetRendererCount(1), 1);

    Trees().clear();
    MakeRenderer();
    EXPECT_EQ(renderer->GetCullingTree(), nullptr);
    Trees().push_back(Tree(0.25f, 0.5f, 1));
    renderer->AddTree();
    ASSERT_NE(renderer->GetCullingTree(), nullptr);
    EXPECT_EQ(renderer->GetCullingTree()->trees, std::vector<int>{0});
    EXPECT_EQ(renderer->GetRendererCount(0), 1);

    data->GetTreeDatabase().GetTreePrototypes().clear();
    AddPrototype(*data, MakeTreePrefab("Bare", AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)), 1, 0));
    Trees()[0].m_Index = 0;
    MakeRenderer();
    EXPECT_TRUE(renderer->IsInert());
    renderer->AddTree();
    EXPECT_EQ(renderer->GetCullingTree(), nullptr);
}

// The first four lights become the tree light globals, toward the light and scaled by the intensity; with one
// light the other colours are zero and the other directions keep their values.
TEST_F(TreeRendererTest, TreeLightGlobals)
{
    std::vector<Light*> lights;
    for (int i = 0; i < 5; ++i)
    {
        Orrin::GameObject* go = Make("Light");
        go->GetTransformComponent()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f * float(i)));
        Light* light = Add<Light>(go);
        light->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
        light->SetIntensity(float(i + 1));
        lights.push_back(light);
    }
    Tintora::PropertySheet& globals = *Tintora::GetGlobalProperties();
    const auto global = [&](const char* name) {
        return globals.GetVector(FastPropertyName(name).index);
    };
    TerrainTreeRenderer::SetTreeLightGlobals(lights);
    EXPECT_EQ(global("_TerrainTreeLightColors3"), Vector4f(4, 2, 1, 4));
    const Vector3f toward = -(AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.5f) * Vector3f(0, 0, 1));
    const Vector4f direction = global("_TerrainTreeLightDirections3");
    EXPECT_NEAR(direction.y, toward.y, 1e-5f);
    EXPECT_NEAR(direction.z, toward.z, 1e-5f);
    EXPECT_EQ(direction.w, 0.0f);

    TerrainTreeRenderer::SetTreeLightGlobals({lights[0]});
    EXPECT_EQ(global("_TerrainTreeLightColors0"), Vector4f(1, 0.5f, 0.25f, 1));
    for (const char* name : {"_TerrainTreeLightColors1", "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"})
        EXPECT_EQ(global(name), Vector4f(0, 0, 0, 0)) << name;
    EXPECT_EQ(global("_TerrainTreeLightDirections3"), direction);
}

// Billboard vertices: four a tree at its foot, the colour times the lightmap colour, the picture's column from
// the atlas, a wider-than-tall tree padded above and below; a far leaf is drawn whole, sorted back to front for
// the region the camera stands in and reversed along z across the leaf; not drawn for a frame, it loses its mesh.
TEST_F(TreeRendererTest, BillboardMeshesAndLeafOrder)
{
    // 6 m wide (1.9 x 3), 2 m tall.
    AddPrototype(*data, MakeTreePrefab("Bush", AABB(Vector3f(0, 1, 0), Vector3f(3, 1, 3)), 1, 1));
    Trees().push_back(Tree(0.5f, 0.25f, 0));
    Trees().push_back(Tree(0.5f, 0.75f, 0));
    Trees()[0].m_Color = ColorRGBA32(255, 128, 0, 255);
    Trees()[0].m_LightmapColor = ColorRGBA32(255, 255, 255, 255);
    MakeRenderer();
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    assets.push_back(mesh);
    const int list[] = {0, 1};
    renderer->BuildBillboardMesh(*mesh, list, 2, true);
    ASSERT_EQ(mesh->GetVertexCount(), 8u);
    std::vector<Vector3f> positions(8);
    mesh->GetVertices(positions.data());
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(positions[size_t(v)], Vector3f(32, 0, 16));
    std::vector<ColorRGBA32> colors(8);
    mesh->GetColors32(colors.data());
    EXPECT_EQ(colors[0], ColorRGBA32(255, 128, 0, 255));
    std::vector<Vector2f> uv0(8), uv1(8);
    mesh->GetUv(0, &uv0[0].x);
    mesh->GetUv(1, &uv1[0].x);
    const float W = 1.9f * 3.0f, H = 2.0f, S = W;
    const Rectf area = renderer->GetImposter()->GetAreas()[0];
    EXPECT_EQ(uv0[0], Vector2f(area.x, -S / 2));
    EXPECT_EQ(uv0[3], Vector2f(area.x + area.width, S / 2));
    EXPECT_NEAR(uv1[0].x, -W / 2, 1e-5f);
    EXPECT_NEAR(uv1[0].y, 2.0f - H - (S - H) / 2, 1e-5f);
    EXPECT_NEAR(uv1[3].y, 2.0f + (S - H) / 2, 1e-5f);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));

    // The camera north of the terrain looking south, beyond the mesh band: the one leaf is a billboard leaf.
    Camera* camera = MakeCamera(Vector3f(32, 15, 120), Vector3f(0, -0.1f, -1));
    Render(*camera, 10, 500, 0);
    ASSERT_EQ(renderer->GetBillboardLeaves().size(), 1u);
    TreeCullingNode& leaf = *renderer->GetBillboardLeaves()[0];
    EXPECT_EQ(leaf.region, 1);
    ASSERT_EQ(leaf.billboardMeshes.size(), 1u);
    leaf.billboardMeshes[0]->GetTriangles(triangles);
    EXPECT_EQ(triangles[0], 0) << "the southern tree, farther away, first";
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 1);
    const PropertyValueList& properties = renderer->GetBillboardProperties();
    const float* distances = properties.FindVector(FastPropertyName("_TreeBillboardDistances").index);
    ASSERT_NE(distances, nullptr);
    EXPECT_FLOAT_EQ(distances[0], 500.0f * 500.0f);

    camera->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(32, 15, -120));
    camera->GetGameObject().GetTransformComponent()->SetRotation(Quaternionf::identity());
    Render(*camera, 10, 500, 0);
    EXPECT_EQ(leaf.region, 7);
    leaf.billboardMeshes[0]->GetTriangles(triangles);
    EXPECT_EQ(triangles[0], 4) << "now the northern tree first";

    renderer->SortLeafBillboard(leaf, 4);
    leaf.billboardMeshes[0]->GetTriangles(triangles);
    EXPECT_EQ(triangles[0], 0) << "inside the leaf: the leaf's order";

    camera->GetGameObject().GetTransformComponent()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159f));
    Render(*camera, 10, 500, 0);
    EXPECT_TRUE(renderer->GetBillboardLeaves().empty());
    EXPECT_EQ(leaf.state, 0);
    EXPECT_TRUE(leaf.billboardMeshes.empty());

    camera->GetGameObject().GetTransformComponent()->SetRotation(Quaternionf::identity());
    GetGraphicsCaps().hasRenderToTexture = false;
    Render(*camera, 10, 500, 0);
    EXPECT_FALSE(renderer->GetImposter()->IsSupported());
    EXPECT_TRUE(renderer->GetBillboardLeaves().empty());
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
}

// 16-bit indices reach 16,384 trees of four vertices: a leaf of more trees that cannot be separated is drawn as
// several meshes, and so are the near billboards.
TEST_F(TreeRendererTest, LargeLeavesSplitIntoMeshes)
{
    AddFir();
    for (int count : {16384, 16385})
    {
        SCOPED_TRACE(count);
        Trees().assign(size_t(count), Tree(0.5f, 0.5f, 0));
        MakeRenderer();
        Camera* camera = MakeCamera(Vector3f(32, 12, -100), Vector3f(0, -0.1f, 1));
        Render(*camera, 10, 500, 0);
        ASSERT_EQ(renderer->GetBillboardLeaves().size(), 1u);
        const TreeCullingNode& leaf = *renderer->GetBillboardLeaves()[0];
        ASSERT_EQ(leaf.billboardMeshes.size(), count == 16384 ? 1u : 2u);
        EXPECT_EQ(leaf.billboardMeshes.back()->GetVertexCount(), count == 16384 ? 65536u : 4u);
        std::vector<Vector3f> positions(leaf.billboardMeshes[0]->GetVertexCount());
        leaf.billboardMeshes[0]->GetVertices(positions.data());
        EXPECT_EQ(positions.back(), Vector3f(32, 0, 32));
        std::vector<int32_t> triangles;
        leaf.billboardMeshes[0]->GetTriangles(triangles);
        EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), 65535);

        // Near: the leaf reaches into the mesh band, the trees do not.
        camera->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(32, 2, 20));
        Render(*camera, 11.5f, 500, 0);
        EXPECT_EQ(renderer->GetNearBillboards().size(), size_t(count));
        EXPECT_EQ(renderer->GetNearBillboardMeshes().size(), count == 16384 ? 1u : 2u);
    }
}
} // namespace
