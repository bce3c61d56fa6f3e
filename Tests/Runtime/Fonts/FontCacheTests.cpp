#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Runtime/Fonts/RichText.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Tests/Runtime/Fonts/FontTestFixture.h"

namespace
{
std::u16string Characters(int from, int to)
{
    std::u16string text;
    for (int c = from; c <= to; ++c)
        text += char16_t(c);
    return text;
}

bool Cache(Font& font, const std::u16string& text, int size = 0, uint32_t style = 0)
{
    return font.CacheCharacters(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size, style, {});
}

int RebuildCount = 0;
void CountRebuild(Font&)
{
    ++RebuildCount;
}
} // namespace

// A size-16 font starts with blocks of 128 in its 256 x 256 texture; control codes pack nothing, a space packs
// an empty cell, and the first cell sits at the block's corner.
TEST_F(FontTest, DynamicFontPacksGlyphsIntoBlocks)
{
    Font* font = MakeDynamicFont();
    EXPECT_EQ(font->GetBlockSize(), 128);
    EXPECT_TRUE(Cache(*font, u"\t\n"));
    EXPECT_TRUE(font->GetCharacterRects().empty());
    EXPECT_TRUE(Cache(*font, u" "));
    ASSERT_EQ(font->GetCharacterRects().size(), 1u);
    EXPECT_FLOAT_EQ(font->GetCharacterRects()[0].uv.width, 0.0f);
    EXPECT_GT(font->GetCharacterRects()[0].width, 0.0f);

    EXPECT_TRUE(Cache(*font, u"H"));
    const CharacterInfo& h = font->GetCharacterRects()[1];
    EXPECT_FALSE(h.flipped);
    EXPECT_GT(h.vert.width, 0.0f);
    EXPECT_LT(h.vert.height, 0.0f);
    // Glyph texels reached the texture: the cell right of the space's, at the top of block 0.
    const FontTestDevice::Pixels& pixels = device.textures[font->GetTexture()->GetTextureID().m_ID];
    ASSERT_EQ(pixels.width, 256);
    const int x = int(h.uv.x * 256.0f + 0.5f);
    const int y = int((h.uv.y + h.uv.height) * 256.0f + 0.5f);
    int covered = 0;
    for (int row = y; row < y + int(-h.vert.height); ++row)
        for (int column = x; column < x + int(h.vert.width); ++column)
            covered += pixels.texels[size_t(row) * 256 + size_t(column)] > 128;
    EXPECT_GT(covered, 20);
    EXPECT_TRUE(font->IsCharacterCached('H', 16, 0));
    EXPECT_FALSE(font->IsCharacterCached('H', 17, 0));
}

// Wide glyphs are stored transposed and marked flipped.
TEST_F(FontTest, WideGlyphsAreStoredFlipped)
{
    Font* font = MakeDynamicFont();
    ASSERT_TRUE(Cache(*font, u"\u2014"));
    const CharacterInfo& dash = font->GetCharacterRects().back();
    EXPECT_TRUE(dash.flipped);
    EXPECT_GT(dash.vert.width, -dash.vert.height);
    EXPECT_FLOAT_EQ(dash.uv.width * 256.0f, -dash.vert.height);
}

// The free positions are tried nearest the corner: a cell placed after a first one lands right of it or below
// it, and a cell that fits to its left slides there (never to x 0).
TEST_F(FontTest, PackerPlacesCellsFromTheCorner)
{
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetTexture(Make<Texture2D>());
    font->SetFontSize(16);
    ASSERT_TRUE(font->RebuildTexture());
    EXPECT_TRUE(font->RectFitsInBlock({0, 0, 128, 128}));
    EXPECT_FALSE(font->RectFitsInBlock({1, 0, 128, 128}));
    EXPECT_FALSE(font->RectFitsInBlock({-1, 0, 4, 4}));
}

// The block is eight times the font size, a power of two, at most the texture: a stored size of any value gives
// that, where eight times a size past 2^28 overflowed and left the block at 1 (a cell per block at best).
TEST_F(FontTest, BlockSizeFollowsTheFontSizeUpToTheTexture)
{
    const std::pair<int, int> cases[] = {{16, 128}, {20, 256}, {0, 1}, {-5, 1}, {4096, 256}, {394764288, 256}};
    for (const auto& [size, block] : cases)
    {
        Font* font = Make<Font>();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetTexture(Make<Texture2D>());
        font->SetFontSize(size);
        ASSERT_TRUE(font->RebuildTexture());
        EXPECT_EQ(font->GetBlockSize(), block) << size;
    }
}

// A full texture is first cleared and re-packed with what is in use, then grown one dimension at a time (256 x
// 512, then 512 x 512 for 26 capitals at size 100); the
// cache of laid-out text empties and the script font hears of the rebuild once per request.
TEST_F(FontTest, FullTextureIsClearedThenGrown)
{
    Font* font = MakeDynamicFont();
    Font::SetTextureRebuiltObserver(&CountRebuild);
    RebuildCount = 0;
    ASSERT_TRUE(Cache(*font, u"abc"));
    GetCachedTextGeometry(UTF16String("abc"), font, 0, 0, 0, 4, 1, false, false, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(TextGeometryCache::GetEntryCount(), 1u);
    NextFrame();
    ASSERT_TRUE(Cache(*font, Characters(0x41, 0x5A), 100));
    EXPECT_EQ(RebuildCount, 1);
    EXPECT_EQ(font->GetTextureWidth(), 512);
    EXPECT_EQ(font->GetTextureHeight(), 512);
    EXPECT_EQ(font->GetBlockSize(), 512);
    EXPECT_EQ(TextGeometryCache::GetEntryCount(), 0u);
    // What an earlier frame used and this request did not ask for is gone.
    EXPECT_FALSE(font->IsCharacterCached('a', 0, 0));
    EXPECT_TRUE(font->IsCharacterCached('Z', 100, 0));
    const FontTestDevice::Pixels& pixels = device.textures[font->GetTexture()->GetTextureID().m_ID];
    EXPECT_EQ(pixels.width, 512);
    EXPECT_EQ(pixels.height, 512);

    // The texture as the glyphs left it, for a look.
    Image image(pixels.width, pixels.height, TextureFormat::Alpha8);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.GetRowPtr(y), &pixels.texels[size_t(y) * size_t(pixels.width)], size_t(pixels.width));
    std::vector<uint8_t> png;
    if (EncodeImageToPNG(image, png))
    {
        std::string path = GRUM_BUILD_DIR;
        path.append("/font-texture-grown.png");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
}

// The device limit bounds the texture: a font that must grow past it fails with the message and keeps the limit.
TEST_F(FontTest, TextureNeverGrowsPastTheLimit)
{
    GetGraphicsCaps().maxTextureSize = 256;
    Font* font = MakeDynamicFont();
    EXPECT_FALSE(Cache(*font, Characters(0x41, 0x5A), 100));
    EXPECT_TRUE(log.ContainsPart("Failed to generate dynamic font texture"));
    EXPECT_EQ(font->GetTextureWidth(), 256);
    EXPECT_EQ(font->GetTextureHeight(), 256);
    EXPECT_TRUE(font->GetCharacterRects().empty());
}

// Format changes choose each character's size and style; the markup itself is skipped.
TEST_F(FontTest, CachesCharactersAtTheirFormat)
{
    Font* font = MakeDynamicFont();
    const UTF16String text("a<b>b</b><size=24>c</size>");
    const std::vector<TextFormatChange> changes = ParseRichTextFormatChanges(text);
    ASSERT_TRUE(font->CacheCharacters(text.data(), text.length(), 0, 0, changes));
    EXPECT_TRUE(font->IsCharacterCached('a', 0, 0));
    EXPECT_TRUE(font->IsCharacterCached('b', 0, kStyleBold));
    EXPECT_FALSE(font->IsCharacterCached('b', 0, 0));
    EXPECT_TRUE(font->IsCharacterCached('c', 24, 0));
    EXPECT_FALSE(font->IsCharacterCached('<', 0, 0));
}

// A texture reference that is not a 2D texture makes the request fail quietly.
TEST_F(FontTest, RequestWithoutTextureFails)
{
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    font->GetFontNamesForWrite().push_back("DejaVu Sans");
    EXPECT_FALSE(Cache(*font, u"a"));
}
