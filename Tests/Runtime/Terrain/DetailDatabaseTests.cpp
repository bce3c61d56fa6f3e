#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PerlinNoise.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Tests/Runtime/Terrain/TreeTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Detail prototypes (grass textures and prefab meshes) and patches on flat and sloped terrain assets.
class DetailDatabaseTest : public TreeTest
{
protected:
    Texture2D* DetailTexture(int size, int colorSpace = 0)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        assets.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(size, size, TextureFormat::RGBA32));
        texture->SetColorSpaceNoApply(colorSpace);
        texture->Apply(false, false);
        return texture;
    }
    static DetailPrototype Grass(Texture2D* texture, int renderMode = kDetailBillboardWaving)
    {
        DetailPrototype prototype;
        prototype.prototypeTexture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
        prototype.renderMode = renderMode;
        return prototype;
    }
    // A prefab of the mesh under `materials` materials, the first with the main texture.
    DetailPrototype MeshPrototype(Mesh* mesh, int materials = 1, Texture2D* texture = nullptr,
                                  int renderMode = kDetailMeshVertexLit)
    {
        Orrin::GameObject* prefab = Make("Rock");
        Add<MeshFilter>(prefab)->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
        auto* renderer = Add<MeshRenderer>(prefab);
        renderer->SetMaterialCount(materials);
        for (int m = 0; m < materials; ++m)
        {
            Orrin::Material* material = shaders.MakeMaterial(plainShader);
            if (m == 0 && texture != nullptr)
                material->SetTexture(FastPropertyName("_MainTex"), texture);
            renderer->SetMaterialAtIndex(m, material->GetInstanceID());
        }
        DetailPrototype prototype;
        prototype.prototype.SetInstanceID(prefab->GetInstanceID());
        prototype.usePrototypeMesh = 1;
        prototype.renderMode = renderMode;
        return prototype;
    }
    // A unit triangle pointing up, with uvs, optionally colours and normals.
    Mesh* Triangle(bool uvs = true, bool colours = false, bool normals = false)
    {
        Mesh* mesh = MakeMesh({Vector3f(-0.5f, 0, 0), Vector3f(0, 1, 0), Vector3f(0.5f, 0, 0)}, {0, 1, 2});
        if (uvs)
        {
            const float uv[6] = {0, 0, 0.5f, 1, 1, 0};
            mesh->SetUv(0, uv, 3);
        }
        if (colours)
        {
            const ColorRGBA32 c[3] = {ColorRGBA32(10, 20, 30, 40), ColorRGBA32(10, 20, 30, 40),
                                      ColorRGBA32(10, 20, 30, 40)};
            mesh->SetColors32(c, 3);
        }
        if (normals)
        {
            const Vector3f n[3] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
            mesh->SetNormals(n, 3);
        }
        return mesh;
    }
    // patches x patches patches of `samples` cells; every patch holds the layers with the counts of the function.
    static void SetPatches(DetailDatabase& details, int patches, int samples, const std::vector<uint8_t>& layers,
                           const std::function<uint8_t(size_t layer, int cx, int cy)>& count)
    {
        details.SetPatchCount(patches);
        details.SetPatchSamples(samples);
        DetailPatch patch;
        patch.layerIndices = layers;
        for (size_t l = 0; l < layers.size(); ++l)
            for (int cy = 0; cy < samples; ++cy)
                for (int cx = 0; cx < samples; ++cx)
                    patch.numberOfObjects.push_back(count(l, cx, cy));
        details.GetPatches().assign(size_t(patches) * size_t(patches), patch);
    }
    Mesh* Build(DetailDatabase& details, int x, int y, int mode, float density)
    {
        Mesh* mesh = details.BuildPatchMesh(x, y, Vector3f(64, 100, 64), mode, density);
        if (mesh != nullptr)
            assets.push_back(mesh);
        return mesh;
    }
    static std::vector<Vector2f> Uvs(const Mesh& mesh, int set)
    {
        std::vector<Vector2f> uvs(mesh.GetVertexCount());
        mesh.GetUv(set, &uvs[0].x);
        return uvs;
    }
    static std::vector<Vector4f> Tangents(const Mesh& mesh)
    {
        const VertexData& data = mesh.GetVertexData();
        const uint8_t* at = data.GetChannelPointer(kVertexChannelTangent);
        std::vector<Vector4f> tangents(at != nullptr ? mesh.GetVertexCount() : 0);
        for (size_t v = 0; v < tangents.size(); ++v)
            std::memcpy(&tangents[v], at + v * data.GetChannelStride(kVertexChannelTangent), sizeof(Vector4f));
        return tangents;
    }
};

TEST_F(DetailDatabaseTest, FreshDatabaseDefaults)
{
    TerrainData* data = MakeFlatTerrainData();
    const DetailDatabase& details = data->GetDetailDatabase();
    EXPECT_EQ(details.GetPatchCount(), 0);
    EXPECT_EQ(details.GetPatchSamples(), 8);
    EXPECT_EQ(details.GetWavingGrassTint(), ColorRGBAf(0.7f, 0.6f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(details.GetWavingGrassStrength(), 0.5f);
    EXPECT_FLOAT_EQ(details.GetWavingGrassAmount(), 0.5f);
    EXPECT_FLOAT_EQ(details.GetWavingGrassSpeed(), 0.5f);
    EXPECT_TRUE(details.ArePrototypesDirty());
    EXPECT_TRUE(details.IsPatchEmpty(0, 0));
    EXPECT_FALSE(details.IsPatchDirty(-1, 3));
}

// Each prototype's geometry: the grass quad for a texture, the prefab's mesh with white colours and upward
// normals where it has none, and nothing for a prefab of two materials, a mesh without uvs or triangles, a
// missing prefab or texture.
TEST_F(DetailDatabaseTest, PrototypeGeometry)
{
    TerrainData* data = MakeFlatTerrainData();
    DetailDatabase& details = data->GetDetailDatabase();
    Texture2D* grass = DetailTexture(8);
    Mesh* noTriangles = MakeMesh({Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)}, {});
    const float uv[6] = {0, 0, 0, 1, 1, 0};
    noTriangles->SetUv(0, uv, 3);
    std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypes();
    prototypes = {Grass(grass),
                  MeshPrototype(Triangle()),
                  MeshPrototype(Triangle(true, true, true)),
                  MeshPrototype(Triangle(), 2),
                  MeshPrototype(Triangle(false)),
                  MeshPrototype(noTriangles),
                  Grass(nullptr),
                  MeshPrototype(Triangle())};
    prototypes.back().prototype.SetInstanceID(0);
    details.UpdatePrototypesIfDirty();
    EXPECT_FALSE(details.ArePrototypesDirty());

    const DetailPrototype& quad = prototypes[0];
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[0], Vector3f(-0.5f, 0, 0));
    EXPECT_EQ(quad.vertices[2], Vector3f(0.5f, 1, 0));
    EXPECT_EQ(quad.colors[0], ColorRGBA32(160, 160, 160, 0));
    EXPECT_EQ(quad.colors[1], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(quad.colors[3], ColorRGBA32(160, 160, 160, 0));
    EXPECT_EQ(quad.triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    // The grass texture is the atlas's only one: its uvs cover the atlas.
    EXPECT_EQ(quad.uvs[2], Vector2f(1, 1));

    EXPECT_EQ(prototypes[1].vertices.size(), 3u);
    EXPECT_EQ(prototypes[1].colors[1], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(prototypes[1].normals[1], Vector3f(0, 1, 0));
    EXPECT_EQ(prototypes[1].uvs[1], Vector2f(0.5f, 1));
    EXPECT_EQ(prototypes[2].colors[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(prototypes[2].normals[1], Vector3f(1, 0, 0));
    for (size_t failed = 3; failed < prototypes.size(); ++failed)
    {
        EXPECT_TRUE(prototypes[failed].vertices.empty()) << failed;
        EXPECT_TRUE(prototypes[failed].triangles.empty()) << failed;
    }

    // A second update of a clean database derives nothing again (the uvs would be remapped twice).
    const std::vector<Vector2f> before = prototypes[0].uvs;
    details.UpdatePrototypesIfDirty();
    EXPECT_EQ(prototypes[0].uvs, before);
}

// The atlas: 2 x 2 before anything is packed, the grass uvs inside their rectangle once two textures share it,
// linear exactly when a packed texture is.
TEST_F(DetailDatabaseTest, AtlasPackingAndColourSpace)
{
    TerrainData* data = MakeFlatTerrainData();
    DetailDatabase& details = data->GetDetailDatabase();
    details.UpdatePrototypes();
    ASSERT_NE(details.GetDetailAtlas(), nullptr);
    EXPECT_EQ(details.GetDetailAtlas()->GetDataWidth(), 2);
    EXPECT_EQ(details.GetDetailAtlas()->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(details.GetDetailAtlas()->GetStoredColorSpace(), 0);

    details.GetDetailPrototypes() = {Grass(DetailTexture(16)), Grass(DetailTexture(16, 1))};
    details.MarkPrototypesDirty();
    details.UpdatePrototypesIfDirty();
    Texture2D* atlas = details.GetDetailAtlas();
    EXPECT_EQ(atlas->GetStoredColorSpace(), 1);
    for (const DetailPrototype& prototype : details.GetDetailPrototypes())
        for (const Vector2f& uv : prototype.uvs)
        {
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
    const std::vector<DetailPrototype>& p = details.GetDetailPrototypes();
    EXPECT_NE(p[0].uvs[0], p[1].uvs[0]);
    EXPECT_FLOAT_EQ((p[0].uvs[2] - p[0].uvs[0]).x * float(atlas->GetDataWidth()), 16.0f);
    // Packing again keeps the texture object.
    details.MarkPrototypesDirty();
    details.UpdatePrototypesIfDirty();
    EXPECT_EQ(details.GetDetailAtlas(), atlas);
}

// A preloaded atlas is adopted by the first update (an instance ID, its flags, its stored rectangles, no packing
// again);
// one with fewer rectangles than prototypes is packed again at run time, so every prototype has a rectangle.
TEST_F(DetailDatabaseTest, PreloadedAtlas)
{
    for (const bool fewer : {false, true})
    {
        TerrainData* data = MakeFlatTerrainData();
        DetailDatabase& details = data->GetDetailDatabase();
        Texture2D* a = DetailTexture(16);
        Texture2D* b = DetailTexture(16);
        details.GetDetailPrototypes() = {Grass(a), Grass(b)};
        details.GetPreloadTextureAtlasData().resize(fewer ? 1 : 2);
        details.GetPreloadTextureAtlasData()[0].SetInstanceID(a->GetInstanceID());
        if (!fewer)
            details.GetPreloadTextureAtlasData()[1].SetInstanceID(b->GetInstanceID());
        details.PackPreloadedAtlas();
        ASSERT_NE(details.GetDetailAtlas(), nullptr);
        EXPECT_TRUE(details.IsAtlasPreloaded());
        // Packed as if on the loading thread: nothing can find it before the main thread adopts it.
        EXPECT_EQ(details.GetDetailAtlas()->GetInstanceID(), 0);
        const std::vector<Rectf> rects = details.GetAtlasRects();
        details.UpdatePrototypesIfDirty();
        EXPECT_FALSE(details.IsAtlasPreloaded());
        const int atlasID = details.GetDetailAtlas()->GetInstanceID();
        EXPECT_NE(atlasID, 0);
        EXPECT_EQ(FindLoadedObject(atlasID), details.GetDetailAtlas());
        EXPECT_EQ(details.GetDetailAtlas()->GetHideFlags(), kHideAndDontSave);
        const std::vector<DetailPrototype>& p = details.GetDetailPrototypes();
        if (!fewer)
        {
            EXPECT_EQ(p[1].uvs[2], Vector2f(rects[1].x + rects[1].width, rects[1].y + rects[1].height));
        }
        else
        {
            // Both textures were packed: two distinct rectangles.
            EXPECT_NE(p[0].uvs[0], p[1].uvs[0]);
            EXPECT_LT(p[1].uvs[2].x - p[1].uvs[0].x, 1.0f);
        }
    }
    // An entry that is no texture cancels the preloaded atlas.
    TerrainData* data = MakeFlatTerrainData();
    DetailDatabase& details = data->GetDetailDatabase();
    details.GetPreloadTextureAtlasData().resize(1);
    details.GetPreloadTextureAtlasData()[0].SetInstanceID(data->GetInstanceID());
    details.PackPreloadedAtlas();
    EXPECT_EQ(details.GetDetailAtlas(), nullptr);

    // An atlas packed while loading but never adopted (it has no instance ID) goes with its database.
    TerrainData* unused = MakeFlatTerrainData();
    unused->GetDetailDatabase().GetPreloadTextureAtlasData().resize(1);
    unused->GetDetailDatabase().GetPreloadTextureAtlasData()[0].SetInstanceID(DetailTexture(16)->GetInstanceID());
    unused->GetDetailDatabase().PackPreloadedAtlas();
    ASSERT_NE(unused->GetDetailDatabase().GetDetailAtlas(), nullptr);
    LogCapture log;
    DestroyObjectNow(unused);
    EXPECT_TRUE(log.Errors().empty());
}

// A read asset's patches are checked once: a grid of the wrong size goes, and a patch whose layers name no
// prototype or whose counts are short loses its layers, each with a message; good patches stay.
TEST_F(DetailDatabaseTest, BadPatchesAreSkippedOnLoad)
{
    TerrainData* data = MakeFlatTerrainData();
    DetailDatabase& details = data->GetDetailDatabase();
    details.GetDetailPrototypes() = {Grass(DetailTexture(4))};
    SetPatches(details, 2, 4, {0}, [](size_t, int, int) { return uint8_t(1); });
    details.GetPatches()[1].layerIndices = {3};
    details.GetPatches()[2].numberOfObjects.resize(15);
    LogCapture log;
    details.ValidatePatches();
    EXPECT_FALSE(details.IsPatchEmpty(0, 0));
    EXPECT_TRUE(details.IsPatchEmpty(1, 0));
    EXPECT_TRUE(details.IsPatchEmpty(0, 1));
    EXPECT_FALSE(details.IsPatchEmpty(1, 1));
    EXPECT_TRUE(log.ContainsPart("Terrain detail patch (1, 0) skipped"));
    EXPECT_TRUE(log.ContainsPart("Terrain detail patch (0, 1) skipped"));

    details.SetPatchCount(3);
    details.ValidatePatches();
    EXPECT_TRUE(log.ContainsPart("Terrain details dropped: 3 x 3 patches"));
    EXPECT_EQ(details.GetPatchCount(), 0);
    EXPECT_TRUE(details.GetPatches().empty());
}

// The dither at density 0.5: a cell of one gets an instance where its table value is 33 or more; density 0
// builds nothing, density 1 every count; an equal build after other patches is byte for byte the same.
TEST_F(DetailDatabaseTest, DensityDitherAndRepeatableBuilds)
{
    TerrainData* data = MakeTerrainData(2, 1.0f, 10.0f, [](int x, int z) { return float(x + z) / 128.0f; });
    DetailDatabase& details = data->GetDetailDatabase();
    details.GetDetailPrototypes() = {Grass(DetailTexture(4))};
    details.UpdatePrototypes();
    // Only cells (0, 0) (table value 1) and (1, 0) (33) hold one.
    SetPatches(details, 2, 8, {0}, [](size_t, int cx, int cy) { return uint8_t(cy == 0 && cx < 2 ? 1 : 0); });
    Mesh* half = Build(details, 0, 0, kDetailBillboardWaving, 0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetVertexCount(), 4u);
    EXPECT_GE(Uvs(*half, 1)[0].x, 1.0f / 16.0f);

    SetPatches(details, 2, 8, {0}, [](size_t, int cx, int cy) { return uint8_t((cx + cy) % 3); });
    EXPECT_EQ(Build(details, 1, 1, kDetailBillboardWaving, 0.0f), nullptr);
    uint32_t sum = 0;
    for (int c = 0; c < 64; ++c)
        sum += uint32_t((c % 8 + c / 8) % 3);
    Mesh* full = Build(details, 1, 0, kDetailBillboardWaving, 1.0f);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetVertexCount(), sum * 4);
    EXPECT_EQ(full->GetIndexBuffer().size(), size_t(sum) * 6 * 2);
    const std::vector<uint8_t> first = TerrainMeshBytes(*full);
    Build(details, 0, 1, kDetailBillboardWaving, 1.0f);
    Build(details, 1, 1, kDetailBillboardWaving, 0.7f);
    EXPECT_EQ(TerrainMeshBytes(*Build(details, 1, 0, kDetailBillboardWaving, 1.0f)), first);
    // Every instance's uv1 is its spot on the terrain, inside the patch's square.
    for (const Vector2f& uv : Uvs(*full, 1))
    {
        EXPECT_GE(uv.x, 0.5f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 0.5f);
    }
}

// Grass quads: four vertices at the blade's foot on the terrain with the corner offsets in their tangents; the
// bounds reach the tallest blade above the highest foot and the widest spread beside it. A layer of another mode
// changes nothing.
TEST_F(DetailDatabaseTest, GrassQuadsSpreadFromTheirFoot)
{
    TerrainData* data = MakeTerrainData(2, 1.0f, 10.0f, [](int x, int) { return float(x) / 64.0f; });
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass = Grass(DetailTexture(4));
    grass.minHeight = 1.0f;
    grass.maxHeight = 3.0f;
    grass.minWidth = 2.0f;
    grass.maxWidth = 4.0f;
    details.GetDetailPrototypes() = {grass, MeshPrototype(Triangle())};
    details.UpdatePrototypes();
    SetPatches(details, 1, 4, {0}, [](size_t, int, int) { return uint8_t(2); });
    Mesh* mesh = Build(details, 0, 0, kDetailBillboardWaving, 1.0f);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 32u * 4);
    EXPECT_EQ(mesh->GetAvailableChannels() & 0x3Fu, 0x3Fu);
    std::vector<Vector3f> positions(mesh->GetVertexCount());
    mesh->GetVertices(positions.data());
    const std::vector<Vector4f> tangents = Tangents(*mesh);
    ASSERT_EQ(tangents.size(), positions.size());
    float lowest = 1e9f, highest = -1e9f, tallest = 0.0f, widest = 0.0f;
    for (size_t q = 0; q < 32; ++q)
    {
        const Vector3f& foot = positions[q * 4];
        EXPECT_EQ(positions[q * 4 + 3], foot);
        EXPECT_NEAR(foot.y, 10.0f * foot.x / 64.0f, 1e-3f);
        const float w = tangents[q * 4 + 2].x, h = tangents[q * 4 + 2].y;
        EXPECT_EQ(tangents[q * 4 + 0].x, -w);
        EXPECT_EQ(tangents[q * 4 + 0].y, 0.0f);
        EXPECT_EQ(tangents[q * 4 + 1].y, h);
        EXPECT_EQ(tangents[q * 4 + 3].y, 0.0f);
        // The noise blends the sizes: t = (noise + 0.69) / 1.483.
        const float t = (PerlinNoise2D(foot.x * 10.0f, foot.z * 10.0f) + 0.69f) / 1.483f;
        EXPECT_NEAR(h, 1.0f + 2.0f * t, 1e-4f);
        EXPECT_NEAR(w, 1.0f + t, 1e-4f);
        lowest = std::min(lowest, foot.y);
        highest = std::max(highest, foot.y);
        tallest = std::max(tallest, h);
        widest = std::max(widest, w);
    }
    const AABB& bounds = mesh->GetBounds();
    EXPECT_NEAR(bounds.GetCenter().y - bounds.GetExtent().y, lowest, 1e-4f);
    EXPECT_NEAR(bounds.GetCenter().y + bounds.GetExtent().y, highest + tallest, 1e-4f);
    float minX = 1e9f;
    for (const Vector3f& p : positions)
        minX = std::min(minX, p.x);
    EXPECT_NEAR(bounds.GetCenter().x - bounds.GetExtent().x, minX - std::max(widest, tallest), 1e-4f);

    const std::vector<uint8_t> alone = TerrainMeshBytes(*mesh);
    SetPatches(details, 1, 4, {0, 1}, [](size_t, int, int) { return uint8_t(2); });
    EXPECT_EQ(TerrainMeshBytes(*Build(details, 0, 0, kDetailBillboardWaving, 1.0f)), alone);
}

// Mesh instances stand upright on the terrain, turned about the vertical: the prototype's apex lands straight
// above the foot at the instance's height; the vertex-lit mode turns the prototype's normals, the waving mode
// takes the ground's.
TEST_F(DetailDatabaseTest, MeshInstancesStandOnTheGround)
{
    TerrainData* data = MakeTerrainData(2, 1.0f, 10.0f, [](int, int z) { return float(z) / 64.0f; });
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype lit = MeshPrototype(Triangle(true, false, true), 1, DetailTexture(4), kDetailMeshVertexLit);
    DetailPrototype waving = MeshPrototype(Triangle(true, false, true), 1, nullptr, kDetailMeshWaving);
    details.GetDetailPrototypes() = {lit, waving};
    details.UpdatePrototypes();
    SetPatches(details, 1, 4, {0, 1}, [](size_t, int cx, int) { return uint8_t(cx == 1 ? 1 : 0); });
    for (const int mode : {int(kDetailMeshVertexLit), int(kDetailMeshWaving)})
    {
        Mesh* mesh = Build(details, 0, 0, mode, 1.0f);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetVertexCount(), 12u);
        EXPECT_EQ(mesh->GetAvailableChannels() & 0x3Fu, 0x1Fu);
        std::vector<Vector3f> positions(12), normals(12);
        mesh->GetVertices(positions.data());
        mesh->GetNormals(normals.data());
        const std::vector<Vector2f> spots = Uvs(*mesh, 1);
        for (size_t i = 0; i < 4; ++i)
        {
            const Vector3f foot(spots[i * 3].x * 64.0f, 10.0f * spots[i * 3].y, spots[i * 3].y * 64.0f);
            const Vector3f apex = positions[i * 3 + 1];
            EXPECT_NEAR(apex.x, foot.x, 1e-4f);
            EXPECT_NEAR(apex.z, foot.z, 1e-4f);
            const float t = (PerlinNoise2D(foot.x * 10.0f, foot.z * 10.0f) + 0.69f) / 1.483f;
            EXPECT_NEAR(apex.y - foot.y, 1.0f * (1.0f - t) + 2.0f * t, 1e-3f);
            if (mode == kDetailMeshVertexLit)
            {
                EXPECT_NEAR(normals[i * 3].y, 0.0f, 1e-5f);
                EXPECT_NEAR(normals[i * 3].x * normals[i * 3].x + normals[i * 3].z * normals[i * 3].z, 1.0f, 1e-4f);
            }
            else
            {
                const Vector3f ground = data->GetHeightmap().GetInterpolatedNormal(spots[i * 3].x, spots[i * 3].y);
                EXPECT_EQ(normals[i * 3], ground);
            }
        }
    }
}

// The 50,000-vertex budget: the first layer of a mode is complete, the later one cut, and whatever the density
// the fill never writes past the counts, even where layers of different index ratios share the budget.
TEST_F(DetailDatabaseTest, VertexBudgetCutsTheLaterLayers)
{
    TerrainData* data = MakeFlatTerrainData();
    DetailDatabase& details = data->GetDetailDatabase();
    Mesh* triangle = Triangle();
    Mesh* quad = MakeMesh({Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)},
                          {0, 1, 2, 2, 3, 0, 0, 2, 1, 2, 0, 3});
    const float uv[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    quad->SetUv(0, uv, 4);
    details.GetDetailPrototypes() = {MeshPrototype(quad), MeshPrototype(triangle)};
    details.UpdatePrototypes();
    // 64 x 64 cells of 5: 20,480 quads (81,920 vertices) would fill the budget alone.
    SetPatches(details, 1, 64, {0, 1}, [](size_t, int, int) { return uint8_t(5); });
    Mesh* full = Build(details, 0, 0, kDetailMeshVertexLit, 1.0f);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetVertexCount(), 50000u);
    EXPECT_EQ(full->GetIndexBuffer().size() / 2, size_t(12500) * 12);
    for (const float density : {0.3f, 0.55f, 0.9f})
    {
        uint32_t vertices = 0, indices = 0;
        details.CountPatchGeometry(details.GetPatches()[0], kDetailMeshVertexLit, density, vertices, indices);
        Mesh* cut = Build(details, 0, 0, kDetailMeshVertexLit, density);
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->GetVertexCount(), vertices) << density;
        EXPECT_EQ(cut->GetIndexBuffer().size() / 2, size_t(indices)) << density;
        EXPECT_LE(vertices, 50000u);
    }
}

TEST(DetailTintColors, ScalesEachChannel)
{
    const ColorRGBA32 source[2] = {ColorRGBA32(200, 100, 50, 255), ColorRGBA32(255, 255, 255, 0)};
    ColorRGBA32 out[3] = {};
    TintColors(source, out, ColorRGBA32(255, 255, 255, 255), 1, 2);
    EXPECT_EQ(out[1], source[0]);
    EXPECT_EQ(out[2], source[1]);
    TintColors(source, out, ColorRGBA32(0, 127, 255, 0), 0, 1);
    EXPECT_EQ(out[0], ColorRGBA32(0, 50, 50, 0));
}
} // namespace
