#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A 64 m terrain of 8 x 8 detail patches of 4 cells, one grass layer and one vertex-lit layer, drawn by one
// renderer for one camera looking down at it.
class DetailPatchRendererTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        data = MakeFlatTerrainData(2, 1.0f, 10.0f);
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        assets.push_back(texture);
        ASSERT_TRUE(texture->InitTexture(4, 4, TextureFormat::RGBA32));
        DetailDatabase& details = data->GetDetailDatabase();
        DetailPrototype grass;
        grass.prototypeTexture.SetInstanceID(texture->GetInstanceID());
        grass.renderMode = kDetailBillboardWaving;
        DetailPrototype lit = grass;
        lit.renderMode = kDetailMeshVertexLit;
        details.GetDetailPrototypes() = {grass, lit};
        details.SetPatchCount(8);
        details.SetPatchSamples(4);
        DetailPatch patch;
        patch.layerIndices = {0, 1};
        patch.numberOfObjects.assign(32, 1);
        details.GetPatches().assign(64, patch);
        // The last row of patches is bare.
        for (int x = 0; x < 8; ++x)
            details.GetPatches()[size_t(7 * 8 + x)] = DetailPatch();
        camera = MakeCamera(Vector3f(36, 12, 36), Vector3f(0, -1, 0.3f));
    }
    void Render(DetailPatchRenderer& renderer, float distance, bool collect, float density = 1.0f)
    {
        camera->GetIntermediateRenderers().Clear();
        renderer.Render(*camera, distance, 0, density, collect);
    }
    size_t Entries(const DetailPatchRenderer& renderer) const
    {
        size_t count = 0;
        for (int mode = 0; mode < DetailPatchRenderer::kModeCount; ++mode)
            count += renderer.GetCache(mode).size();
        return count;
    }
    // A queued draw's vector property, looked up in its block.
    static const float* BlockVector(const IntermediateRenderer& renderer, const char* name)
    {
        const FastPropertyName property(name);
        const auto* entries = static_cast<const PropertyValueList::Entry*>(renderer.GetPropertyEntries());
        for (int i = 0; i < renderer.GetPropertyEntryCount(); ++i)
            if (entries[i].name == property.index)
                return renderer.GetPropertyWords() == nullptr
                           ? nullptr
                           : reinterpret_cast<const float*>(renderer.GetPropertyWords() + entries[i].offset);
        return nullptr;
    }

    TerrainData* data = nullptr;
    Camera* camera = nullptr;
};

// The window: a detail distance of one patch width reaches two patches to each side of the camera's patch, a
// little more reaches three; a camera off the terrain is held to its edge patches.
TEST_F(DetailPatchRendererTest, WindowAroundTheCamera)
{
    struct Case
    {
        Vector3f position;
        float distance;
        int minX, maxX, minZ, maxZ;
    };
    const Case cases[] = {
        {Vector3f(36, 12, 36), 8.0f, 3, 7, 3, 7},
        {Vector3f(20, 30, 20), 8.0f, 1, 5, 1, 5},
        {Vector3f(20, 30, 20), 8.5f, 0, 6, 0, 6},
        {Vector3f(-100, 30, 20), 8.0f, 0, 0, 1, 5},
        {Vector3f(500, 30, -500), 8.0f, 7, 7, 0, 0},
    };
    DetailPatchRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), 3);
    for (const Case& c : cases)
    {
        camera->GetGameObject().GetTransformComponent()->SetPosition(c.position);
        Render(renderer, c.distance, true);
        int minX, maxX, minZ, maxZ;
        renderer.GetLastWindow(minX, maxX, minZ, maxZ);
        EXPECT_EQ(minX, c.minX) << c.position.x << " " << c.distance;
        EXPECT_EQ(maxX, c.maxX) << c.position.x << " " << c.distance;
        EXPECT_EQ(minZ, c.minZ) << c.position.z << " " << c.distance;
        EXPECT_EQ(maxZ, c.maxZ) << c.position.z << " " << c.distance;
    }
}

// Collecting keeps only the window's patches, bare ones with no entries at all; leaving frees the patches left
// behind at the end of the frame, and coming back builds them byte for byte the same. Without collecting every
// patch of the terrain is built and kept.
TEST_F(DetailPatchRendererTest, CollectFreesAndRebuildsTheSame)
{
    DetailPatchRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), 3);
    Render(renderer, 8.0f, true);
    // Window 3..7 x 3..7 without the bare row 7: 5 x 4 patches, an entry for each mode, the waving one empty.
    EXPECT_EQ(Entries(renderer), 60u);
    const DetailPatchRenderer::PatchCacheEntry& entry = renderer.GetCache(kDetailMeshVertexLit).at(4 + 4 * 8);
    ASSERT_NE(entry.mesh, nullptr);
    const std::vector<uint8_t> before = TerrainMeshBytes(*entry.mesh);
    for (const auto& [key, waving] : renderer.GetCache(kDetailMeshWaving))
        EXPECT_TRUE(waving.noMesh && waving.mesh == nullptr && !waving.visible) << key;

    camera->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(4, 30, 4));
    Render(renderer, 8.0f, true);
    EXPECT_EQ(renderer.GetCache(kDetailMeshVertexLit).count(4 + 4 * 8), 0u);
    camera->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(36, 12, 36));
    Render(renderer, 8.0f, true);
    ASSERT_EQ(renderer.GetCache(kDetailMeshVertexLit).count(4 + 4 * 8), 1u);
    EXPECT_EQ(TerrainMeshBytes(*renderer.GetCache(kDetailMeshVertexLit).at(4 + 4 * 8).mesh), before);

    DetailPatchRenderer keeper(data->GetInstanceID(), Vector3f(0, 0, 0), 3);
    Render(keeper, 8.0f, false);
    EXPECT_EQ(Entries(keeper), 3u * 56u);
    keeper.ResetAllPatches();
    EXPECT_EQ(Entries(keeper), 0u);
}

// Every visible patch is queued for this camera with its mode's material and the lightmap index; the waving
// values leave the vertex-lit material unwaved, and the materials draw the grass atlas with the 0.375 cutoff.
TEST_F(DetailPatchRendererTest, QueuedDrawsCarryTheWaveAndCameraValues)
{
    DetailPatchRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), 3);
    EXPECT_STREQ(renderer.GetMaterial(kDetailBillboardWaving)->GetShader()->GetName(),
                 "Hidden/TerrainEngine/Details/BillboardWavingDoublePass");
    EXPECT_STREQ(renderer.GetMaterial(kDetailMeshVertexLit)->GetShader()->GetName(),
                 "Hidden/TerrainEngine/Details/Vertexlit");
    EXPECT_FLOAT_EQ(renderer.GetMaterial(kDetailMeshWaving)->GetFloat(FastPropertyName("_Cutoff")), 0.375f);
    Render(renderer, 20.0f, true);
    const IntermediateRendererList& list = camera->GetIntermediateRenderers();
    ASSERT_FALSE(list.entries.empty());
    int lit = 0, grass = 0;
    for (const SceneNode& node : list.entries)
    {
        const auto& queued = *static_cast<const IntermediateRenderer*>(node.renderer);
        EXPECT_EQ(queued.GetLightmapIndex(), 3);
        const float* wave = BlockVector(queued, "_WaveAndDistance");
        const float* position = BlockVector(queued, "_CameraPosition");
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(position, nullptr);
        EXPECT_FLOAT_EQ(wave[3], 400.0f);
        EXPECT_FLOAT_EQ(position[3], 1.0f / 400.0f);
        EXPECT_FLOAT_EQ(position[0], 36.0f);
        if (queued.GetMaterialID(0) == renderer.GetMaterial(kDetailMeshVertexLit)->GetInstanceID())
        {
            ++lit;
            EXPECT_EQ(wave[2], 0.0f);
        }
        else
        {
            ++grass;
            EXPECT_FLOAT_EQ(wave[2], data->GetDetailDatabase().GetWavingGrassAmount() * 6.0f);
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(lit, grass);
    EXPECT_EQ(renderer.GetMaterial(kDetailBillboardWaving)->GetTexture(FastPropertyName("_MainTex")),
              data->GetDetailDatabase().GetDetailAtlas());
}
} // namespace
