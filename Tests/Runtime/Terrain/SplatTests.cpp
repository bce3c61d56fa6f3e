#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Terrain/SplatMaterialCache.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class SplatTest : public TerrainTest
{
protected:
    // A readable texture of one colour (mip maps of the same colour).
    Texture2D* Solid(int size, ColorRGBA32 colour, bool mipmaps = false)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        assets.push_back(texture);
        texture->SetIsReadable(true);
        EXPECT_TRUE(texture->InitTexture(size, size, TextureFormat::RGBA32, mipmaps ? Texture2D::kMipmapMask : 0));
        for (int mip = 0; mip < texture->CountDataMipmaps(); ++mip)
            FillMip(*texture, mip, colour);
        return texture;
    }
    static void FillMip(Texture2D& texture, int mip, ColorRGBA32 colour)
    {
        ImageReference image;
        ASSERT_TRUE(texture.ExtractImage(image, 0, mip));
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                std::memcpy(image.GetRowPtr(y) + 4 * x, &colour, 4);
    }
    // The terrain of `width` world units a side with one splat per texture, tiled `tile` apart.
    TerrainData* WithSplats(float width, const std::vector<Texture2D*>& textures, float tile = 15.0f)
    {
        TerrainData* data = MakeTerrainData(0, width / 16.0f, 10.0f, [](int, int) { return 0.0f; });
        for (Texture2D* texture : textures)
        {
            SplatPrototype splat;
            splat.texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
            splat.tileSize = Vector2f(tile, tile);
            data->GetSplatDatabase().GetSplatPrototypes().push_back(splat);
        }
        return data;
    }
    static ColorRGBA32 BaseTexel(TerrainData& data, int x, int y)
    {
        Texture2D* map = data.GetSplatDatabase().GetBaseMap();
        const int n = map->GetDataWidth();
        return reinterpret_cast<const ColorRGBA32*>(map->GetRawImageData(0))[y * n + x];
    }
};

// Without splats the base map is opaque white and the terrain draws in one pass with no control or splat maps.
TEST_F(SplatTest, NoSplatsGiveWhiteBaseMapAndOnePass)
{
    TerrainData* data = WithSplats(100, {});
    data->GetSplatDatabase().SetBaseMapResolution(16);
    data->GetSplatDatabase().RebuildBaseMap(true);
    Texture2D* map = data->GetSplatDatabase().GetBaseMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetDataWidth(), 16);
    EXPECT_EQ(map->GetHideFlags(), kHideAndDontSave);
    for (int i = 0; i < 16 * 16 * 4; ++i)
        ASSERT_EQ(map->GetRawImageData(0)[i], 255);
    SplatMaterialCache cache(data->GetInstanceID());
    int passes = 0;
    Orrin::Material* const* materials = cache.GetPassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_Control")), nullptr);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_Splat0")), nullptr);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_MainTex")), map);
    EXPECT_EQ(cache.GetBaseMapMaterial(nullptr)->GetTexture(FastPropertyName("_MainTex")), map);
}

// Five splats need two alphamaps: the load makes the missing ones (the first all on splat 0, the second empty,
// the array grown to hold them), and the weights take five bytes a texel, the second map's last three channels
// unread.
TEST_F(SplatTest, FiveSplatsNeedTwoAlphamaps)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, {white, white, white, white, white});
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(8);
    splats.AwakeFromLoad(0);
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u);
    Texture2D* first = splats.GetAlphamapTexture(0);
    Texture2D* second = splats.GetAlphamapTexture(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    assets.push_back(first);
    assets.push_back(second);
    EXPECT_EQ(std::string(first->GetName()).rfind("SplatAlpha ", 0), 0u);
    // The second map (ARGB32, alpha first) holds weight in the channels past splat 4 too: they must not count.
    FillMip(*second, 0, ColorRGBA32(10, 20, 30, 40));
    const std::vector<uint8_t> weights = splats.ReadAlphamapWeights().values;
    ASSERT_EQ(weights.size(), 8u * 8u * 5u);
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 5), (std::vector<uint8_t>{255, 0, 0, 0, 20}));
}

// Alphamaps the load makes have no bytes of their own in the asset: a stored resolution of 4096 over heights of
// 17 samples a side makes them 17 wide, where two 4096 maps and their weights took some 300 MB; the setting
// follows them.
TEST_F(SplatTest, MadeAlphamapsAreHeldToTheHeightsSize)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, {white, white, white, white, white});
    ASSERT_EQ(data->GetHeightmap().GetWidth(), 17);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(4096);
    splats.AwakeFromLoad(0);
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u);
    for (int t : {0, 1})
    {
        Texture2D* made = splats.GetAlphamapTexture(t);
        ASSERT_NE(made, nullptr);
        assets.push_back(made);
        EXPECT_EQ(made->GetDataWidth(), 17);
    }
    LogCapture log;
    EXPECT_EQ(splats.ReadAlphamapWeights().values.size(), 17u * 17u * 5u);
    EXPECT_EQ(splats.GetAlphamapResolution(), 17);
}

// The alphamaps the load makes for missing references belong to no file: they go with the terrain, where each load
// of a terrain without them used to leave its maps behind for good. A loaded alphamap is an asset and stays.
TEST_F(SplatTest, MadeAlphamapsGoWithTheTerrain)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    Texture2D* loaded = Solid(8, ColorRGBA32(255, 0, 0, 0));
    TerrainData* data = WithSplats(100, {white, white, white, white, white});
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(8);
    splats.GetAlphaTextures().resize(1);
    splats.GetAlphaTextures()[0].SetInstanceID(loaded->GetInstanceID());
    splats.AwakeFromLoad(0);
    ASSERT_EQ(splats.GetAlphamapTexture(0), loaded);
    ASSERT_NE(splats.GetAlphamapTexture(1), nullptr);
    const int made = splats.GetAlphamapTexture(1)->GetInstanceID();
    assets.erase(std::find(assets.begin(), assets.end(), data));
    DestroyObjectImmediately(data);
    EXPECT_EQ(FindObjectByIDFromAnyThread(made), nullptr);
    EXPECT_EQ(FindObjectByIDFromAnyThread(loaded->GetInstanceID()), loaded);
}

// The first alphamap decides the resolution when it disagrees with the setting (with a warning); a later one of
// another size reads as zero weights; a null one is reported and reads as zero.
TEST_F(SplatTest, FirstAlphamapDecidesTheResolution)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, {white, white, white, white, white, white, white, white, white});
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.GetAlphaTextures().resize(3);
    splats.GetAlphaTextures()[0].SetInstanceID(Solid(256, ColorRGBA32(9, 8, 7, 6))->GetInstanceID());
    splats.GetAlphaTextures()[1].SetInstanceID(Solid(512, ColorRGBA32(1, 1, 1, 1))->GetInstanceID());
    LogCapture log;
    const std::vector<uint8_t> weights = splats.ReadAlphamapWeights().values;
    EXPECT_EQ(splats.GetAlphamapResolution(), 256);
    EXPECT_TRUE(log.ContainsPart("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting"));
    EXPECT_TRUE(log.ContainsPart("splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."));
    EXPECT_TRUE(log.ContainsPart("splatdatabase alphamap 2 is null"));
    EXPECT_TRUE(log.ContainsPart("splatdatabase alphamap 2 is invalid"));
    ASSERT_EQ(weights.size(), 256u * 256u * 9u);
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 9),
              (std::vector<uint8_t>{9, 8, 7, 6, 0, 0, 0, 0, 0}));
}

// A stored resolution that no alphamap has reserves no weights: null alphamaps read as one zero texel, and the
// splats past the alphamaps have no weights at all.
TEST_F(SplatTest, WeightsOnlyReservedForAlphamapsThatExist)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, std::vector<Texture2D*>(12, white));
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(2048);
    splats.GetAlphaTextures().resize(2);
    LogCapture log;
    const SplatDatabase::AlphamapWeights weights = splats.ReadAlphamapWeights();
    EXPECT_EQ(weights.resolution, 1);
    EXPECT_EQ(weights.stride, 8u);
    EXPECT_EQ(weights.values, std::vector<uint8_t>(8, 0));
    splats.RebuildBaseMap(false);
    EXPECT_EQ(BaseTexel(*data, 3, 3), ColorRGBA32(0, 0, 0, 0));
}

// The splat is read at the mip whose density matches the base map's: a terrain 1,000 wide, tiles of 15 and a base
// map of 512 give 7 pixels a tile, and a 512 splat texture is read at mip 6 (8 x 8).
TEST_F(SplatTest, SplatIsReadAtTheMipOfTheBaseMapsDensity)
{
    Texture2D* splat = Solid(512, ColorRGBA32(255, 0, 0, 255), true);
    FillMip(*splat, 6, ColorRGBA32(0, 0, 255, 255));
    FillMip(*splat, 5, ColorRGBA32(0, 255, 0, 255));
    TerrainData* data = WithSplats(1000, {splat});
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(4);
    splats.AwakeFromLoad(0);
    assets.push_back(splats.GetAlphamapTexture(0));
    splats.RebuildBaseMap(false);
    const ColorRGBA32 texel = BaseTexel(*data, 100, 200);
    EXPECT_EQ(int(texel.r), 0);
    EXPECT_EQ(int(texel.g), 0);
    EXPECT_EQ(int(texel.b), 254);
}

// Weights of one texel that add up to more than 255 hold each channel at 255 instead of carrying into the next.
TEST_F(SplatTest, OverfullWeightsSaturatePerChannel)
{
    Texture2D* red = Solid(4, ColorRGBA32(255, 0, 0, 255));
    TerrainData* data = WithSplats(100, {red, red});
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(4);
    splats.GetAlphaTextures().resize(1);
    splats.GetAlphaTextures()[0].SetInstanceID(Solid(4, ColorRGBA32(200, 200, 0, 0))->GetInstanceID());
    splats.SetBaseMapResolution(8);
    splats.RebuildBaseMap(false);
    const ColorRGBA32 texel = BaseTexel(*data, 3, 3);
    EXPECT_EQ(int(texel.r), 255);
    EXPECT_EQ(int(texel.g), 0);
    EXPECT_EQ(int(texel.a), 0);
}

// Six splats draw in two passes: the first with the first-pass shader, the second with the add pass one queue
// later, whose first two slots take splats 4 and 5; the tiling is the number of repetitions over the terrain.
TEST_F(SplatTest, SixSplatsDrawInTwoPasses)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 6; ++i)
        textures.push_back(Solid(4, ColorRGBA32(uint8_t(i * 40), 0, 0, 255)));
    TerrainData* data = WithSplats(2000, textures, 20);
    data->GetSplatDatabase().GetSplatPrototypes()[4].tileOffset = Vector2f(5, 0);
    data->GetSplatDatabase().GetAlphaTextures().resize(2);
    SplatMaterialCache cache(data->GetInstanceID());
    int passes = 0;
    Orrin::Material* const* materials = cache.GetPassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_STREQ(materials[0]->GetShader()->GetName(), "Nature/Terrain/Diffuse");
    EXPECT_STREQ(materials[1]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    const Tintora::RuntimeShader* addPass = materials[1]->GetShader()->GetRuntimeShader();
    EXPECT_EQ(materials[1]->GetRenderQueue(), addPass->GetQueue(addPass->activeSubShader) + 1);
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Splat0")), textures[4]);
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Splat1")), textures[5]);
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Splat2")), nullptr);
    const Vector2f scale = materials[1]->GetTextureScale(FastPropertyName("_Splat0"));
    const Vector2f offset = materials[1]->GetTextureOffset(FastPropertyName("_Splat0"));
    EXPECT_FLOAT_EQ(scale.x, 100.0f);
    EXPECT_FLOAT_EQ(offset.x, 0.25f);
    // The same materials on the next render, their textures set again.
    int again = 0;
    EXPECT_EQ(cache.GetPassMaterials(nullptr, again)[1], materials[1]);
}

// A template whose shader does not declare four splats a pass draws as one plain material carrying the template's
// properties; another template rebuilds every material with its shaders.
TEST_F(SplatTest, TemplateShadersChooseThePasses)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, {white, white, white, white, white});
    Shader* plainShader = shaders.MakeShader(
        "Shader \"Test/Plain Terrain\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Color (\"Tint\", Color) "
        "= (1,1,1,1) } SubShader { " +
        ProgramPass() + " } }");
    Orrin::Material* plain = shaders.MakeMaterial(plainShader);
    plain->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5f, 0.25f, 1, 1));
    SplatMaterialCache cache(data->GetInstanceID());
    int passes = 0;
    Orrin::Material* first = cache.GetPassMaterials(plain, passes)[0];
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(first->GetShader(), plainShader);
    EXPECT_EQ(first->GetColor(FastPropertyName("_Color")), ColorRGBAf(0.5f, 0.25f, 1, 1));
    // No dependencies in the template: the built-in names fill the gaps.
    EXPECT_STREQ(cache.GetBaseMapShader()->GetName(), "Diffuse");
    const int firstID = first->GetInstanceID();
    cache.GetPassMaterials(nullptr, passes);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(FindLoadedObject(firstID), nullptr) << "the old template's materials are destroyed";
}

// More than 128 splats would need more passes than there are slots: the rest are left out, with a warning.
TEST_F(SplatTest, SplatsBeyondTheSlotsAreLeftOut)
{
    Texture2D* white = Solid(4, ColorRGBA32(255, 255, 255, 255));
    TerrainData* data = WithSplats(100, std::vector<Texture2D*>(130, white));
    data->GetSplatDatabase().GetAlphaTextures().resize(33);
    SplatMaterialCache cache(data->GetInstanceID());
    LogCapture log;
    int passes = 0;
    cache.GetPassMaterials(nullptr, passes);
    EXPECT_EQ(passes, 32);
    EXPECT_TRUE(log.ContainsPart("only the first 128 are drawn"));
    log.Clear();
    cache.GetPassMaterials(nullptr, passes);
    EXPECT_FALSE(log.ContainsPart("only the first 128")) << "warned once";
}
} // namespace
