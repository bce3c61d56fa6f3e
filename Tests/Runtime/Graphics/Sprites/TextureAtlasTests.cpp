#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureAtlas.h"
#include "Runtime/Math/Color.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
class TextureAtlasTest : public TextureTest
{
protected:
    // An RGBA32 texture of one colour.
    Texture2D* Solid(int width, int height, ColorRGBA32 color)
    {
        Texture2D* texture = Make<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(width, height, TextureFormat::RGBA32));
        for (int i = 0; i < width * height; ++i)
            std::memcpy(texture->GetRawImageData() + i * 4, &color, 4);
        return texture;
    }
    Texture2D* Blocks(int width, int height, TextureFormat format, uint8_t seed)
    {
        Texture2D* texture = Make<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(width, height, format));
        for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
            texture->GetRawImageData()[i] = uint8_t(seed + i);
        return texture;
    }
    ColorRGBA32 PixelAt(Texture2D& atlas, const Rectf& rect)
    {
        std::vector<ColorRGBA32> pixels(size_t(atlas.GetDataWidth() * atlas.GetDataHeight()));
        EXPECT_TRUE(atlas.GetPixels32(0, pixels.data()));
        const int x = int((rect.x + rect.width * 0.5f) * float(atlas.GetDataWidth()));
        const int y = int((rect.y + rect.height * 0.5f) * float(atlas.GetDataHeight()));
        return pixels[size_t(y * atlas.GetDataWidth() + x)];
    }
};

bool Overlap(const Rectf& a, const Rectf& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

// Guards the known layout: four equal squares fill the four quadrants of the smallest atlas, each rectangle
// half a side, with the texture's own pixels in its place.
TEST_F(TextureAtlasTest, FourSquaresFillTheQuadrants)
{
    const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    Texture2D* textures[4];
    for (int i = 0; i < 4; ++i)
        textures[i] = Solid(64, 64, colors[i]);
    Texture2D* atlas = Make<Texture2D>();
    Rectf rects[4];
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 4, textures, rects, 0, 0, 0));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetDataHeight(), 128);
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::ARGB32);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rects[i].width, 0.5f);
        EXPECT_EQ(rects[i].height, 0.5f);
        EXPECT_TRUE(rects[i].x == 0.0f || rects[i].x == 0.5f);
        EXPECT_TRUE(rects[i].y == 0.0f || rects[i].y == 0.5f);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
        EXPECT_EQ(PixelAt(*atlas, rects[i]).GetUInt32(), colors[i].GetUInt32()) << i;
    }
}

// Guards the list handling: a repeated texture shares one place, a null entry gets an empty rectangle.
TEST_F(TextureAtlasTest, RepeatsShareAPlaceAndNullsGetNone)
{
    Texture2D* a = Solid(16, 16, {1, 2, 3, 255});
    Texture2D* b = Solid(16, 8, {4, 5, 6, 255});
    Texture2D* textures[4] = {a, nullptr, b, a};
    Rectf rects[4];
    Texture2D* atlas = Make<Texture2D>();
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 4, textures, rects, 0, 0, 0));
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ(rects[1], Rectf(0, 0, 0, 0));
    EXPECT_FALSE(Overlap(rects[0], rects[2]));
}

// Guards the padding: every place keeps the padding pixels free to its right and above it, and the rectangle
// covers the texture only.
TEST_F(TextureAtlasTest, PaddingSeparatesThePlaces)
{
    const int padding = 3;
    Texture2D* textures[5];
    for (int i = 0; i < 5; ++i)
        textures[i] = Solid(20 + i, 12, {uint8_t(i), 0, 0, 255});
    Rectf rects[5];
    Texture2D* atlas = Make<Texture2D>();
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 5, textures, rects, padding, 0, 0));
    const float w = float(atlas->GetDataWidth()), h = float(atlas->GetDataHeight());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(rects[i].width * w, float(20 + i));
        EXPECT_FLOAT_EQ(rects[i].height * h, 12.0f);
        const Rectf grown(rects[i].x, rects[i].y, rects[i].width + padding / w, rects[i].height + padding / h);
        for (int j = 0; j < 5; ++j)
            if (j != i)
            {
                EXPECT_FALSE(Overlap(grown, rects[j])) << i << " padded touches " << j;
            }
    }
}

// Guards the size limits: textures larger than the maximum are halved and make the atlas uncompressed;
// textures that cannot shrink and never fit fail after the shrinking steps, with nothing reported.
TEST_F(TextureAtlasTest, OversizeHalvesAndHopelessFails)
{
    Texture2D* big[1] = {Blocks(128, 128, TextureFormat::DXT1, 0)};
    Rectf rect[1];
    Texture2D* atlas = Make<Texture2D>();
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 64, 1, big, rect, 0, 0, 0));
    EXPECT_EQ(atlas->GetDataWidth(), 64);
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::ARGB32);
    EXPECT_EQ(rect[0], Rectf(0, 0, 1, 1));

    Texture2D* tiny[10];
    Rectf rects[10];
    for (int i = 0; i < 10; ++i)
    {
        tiny[i] = Solid(4, 4, {0, 0, 0, 255});
        rects[i] = Rectf(9, 9, 9, 9);
    }
    Texture2D* small = Make<Texture2D>();
    EXPECT_FALSE(BuildTextureAtlas(*small, 8, 10, tiny, rects, 0, 0, 0));
    EXPECT_EQ(rects[0], Rectf(9, 9, 9, 9));
}

// Guards the compressed atlases: DXT1 inputs stay DXT1 with their blocks copied as they are; one DXT5 among
// them makes a DXT5 atlas; 4444 inputs give a 4444 atlas where the device has the format.
TEST_F(TextureAtlasTest, FormatsOfTheAtlas)
{
    Texture2D* dxt1[2] = {Blocks(8, 8, TextureFormat::DXT1, 10), Blocks(8, 8, TextureFormat::DXT1, 90)};
    Rectf rects[2];
    Texture2D* atlas = Make<Texture2D>();
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 2, dxt1, rects, 0, 0, 0));
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::DXT1);
    const int atlasWidth = atlas->GetDataWidth();
    for (int t = 0; t < 2; ++t)
    {
        const int x = int(rects[t].x * float(atlasWidth)), y = int(rects[t].y * float(atlas->GetDataHeight()));
        // The first block row of the texture at its place.
        const uint8_t* placed = atlas->GetRawImageData() + ((atlasWidth * (y / 4)) / 4 + x / 4) * 8;
        EXPECT_EQ(std::memcmp(placed, dxt1[t]->GetRawImageData(), 16), 0) << t;
    }

    Texture2D* mixed[2] = {dxt1[0], Blocks(8, 8, TextureFormat::DXT5, 0)};
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 2, mixed, rects, 0, 0, 0));
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::DXT5);

    Texture2D* quads[2] = {Blocks(8, 8, TextureFormat::ARGB4444, 0), Blocks(8, 8, TextureFormat::RGBA4444, 0)};
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::ARGB4444] = false;
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::RGBA4444] = true;
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 2, quads, rects, 0, 0, 0));
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::RGBA4444);
    GetGraphicsCaps().supportsTextureFormat[TextureFormat::RGBA4444] = false;
    ASSERT_TRUE(BuildTextureAtlas(*atlas, 2048, 2, quads, rects, 0, 0, 0));
    EXPECT_EQ(atlas->GetTextureFormat(), TextureFormat::ARGB32);
}
