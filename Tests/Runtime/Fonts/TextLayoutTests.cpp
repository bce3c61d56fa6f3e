#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/NativeTextGenerator.h"
#include "Tests/Runtime/Fonts/FontTestFixture.h"

namespace
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

struct Laid
{
    std::vector<Vector2f> cursor;
    Rectf rect;
    size_t indices = 0;
    uint32_t subMeshes = 0;
};

Laid Lay(Font* font, const char* text, float wrap = 0, int alignment = kLeft, bool richText = false,
         bool pixelCorrect = false)
{
    CachedTextGeometry& entry =
        GetCachedTextGeometry(UTF16String(text), font, kUpperLeft, alignment, wrap, 4, 1, richText, pixelCorrect, kWhite);
    Laid laid{entry.GetCursorPositions(), entry.GetRect(), 0, entry.GetMesh()->GetSubMeshCount()};
    std::vector<int32_t> all;
    for (uint32_t s = 0; s < laid.subMeshes; ++s)
        entry.GetMesh()->AppendTriangles(all, s);
    laid.indices = all.size();
    return laid;
}

std::string Xs(const Laid& laid)
{
    std::string out;
    for (const Vector2f& p : laid.cursor)
        out += std::to_string(int(p.x * 10)) + "," + std::to_string(int(p.y)) + " ";
    return out;
}
} // namespace

// Pen positions (x times 10, y) and block rectangles of a font whose letters are 10 wide, 'i' 4 and the space
// 5, lines 12 high: wrapping, alignment and tabs (4 spaces = 20).
TEST_F(FontTest, LaysOutLinesAsTables)
{
    Font* font = MakeBitmapFont();
    struct Case
    {
        const char* text;
        float wrap;
        int alignment;
        const char* cursor;
        Rectf rect;
    } cases[] = {
        {"ab cd", 0, kLeft, "0,0 100,0 200,0 250,0 350,0 450,0 ", {0, 0, 45, 12}},
        // The space before a wrapped word counts in the block width, not in the line's alignment.
        {"ab cd", 30, kLeft, "0,0 100,0 200,0 0,12 100,12 200,12 ", {0, 0, 25, 24}},
        {"ab cd", 30, kRight, "-200,0 -100,0 0,0 -200,12 -100,12 0,12 ", {-25, 0, 25, 24}},
        {"ab\ncd e", 0, kCenter, "-100,0 0,0 100,0 -175,12 -75,12 25,12 75,12 175,12 ", {-17.5f, 0, 35, 24}},
        // Wrapping only past the width; one word longer than the width breaks before the first that overflows.
        {"abc", 30, kLeft, "0,0 100,0 200,0 300,0 ", {0, 0, 30, 12}},
        {"abcd", 30, kLeft, "0,0 100,0 200,0 0,12 100,12 ", {0, 0, 30, 24}},
        {"a\tb", 0, kLeft, "0,0 100,0 200,0 300,0 ", {0, 0, 30, 12}},
        {"abcd\tb", 0, kLeft, "0,0 100,0 200,0 300,0 400,0 600,0 700,0 ", {0, 0, 70, 12}},
        // A tab whose stop is past the wrap width starts a new line.
        {"ab\tc", 30, kLeft, "0,0 100,0 200,0 0,12 100,12 ", {0, 0, 20, 24}},
        {"", 0, kLeft, "0,0 ", {0, 0, 0, 12}},
    };
    for (const Case& c : cases)
    {
        const Laid laid = Lay(font, c.text, c.wrap, c.alignment);
        EXPECT_EQ(Xs(laid), c.cursor) << c.text;
        EXPECT_EQ(laid.rect, c.rect) << c.text << ": " << laid.rect.x << " " << laid.rect.width << " " << laid.rect.height;
    }
}

// Kerning pairs move the pen before a glyph is placed (its recorded position is taken before), also across a
// space: the pair is the last two glyphs placed.
TEST_F(FontTest, AppliesKerningPairs)
{
    Font* font = MakeBitmapFont();
    font->GetKerningValuesForWrite().push_back({{'A', 'V'}, -3.0f});
    font->GetKerningValuesForWrite().push_back({{'V', 'A'}, -2.0f});
    EXPECT_EQ(Xs(Lay(font, "AVA")), "0,0 100,0 170,0 250,0 ");
    EXPECT_EQ(Xs(Lay(font, "A V")), "0,0 100,0 150,0 220,0 ");
}

// Rich-text tags take no room and draw nothing; with rich text off they are characters.
TEST_F(FontTest, RichTextTagsAreInvisible)
{
    Font* font = MakeBitmapFont();
    const Laid rich = Lay(font, "a<b>b</b>c", 0, kLeft, true);
    EXPECT_EQ(Xs(rich), "0,0 100,0 100,0 100,0 100,0 200,0 200,0 200,0 200,0 200,0 300,0 ");
    EXPECT_EQ(rich.indices, 3u * 6u);
    const Laid plain = Lay(font, "a<b>b</b>c", 0, kLeft, false);
    EXPECT_EQ(plain.indices, 10u * 6u);
    EXPECT_EQ(Lay(font, "<material=2>m</material>", 0, kLeft, true).subMeshes, 3u);
    log.Clear();
    EXPECT_EQ(Lay(font, "<material=9>m</material>", 0, kLeft, true).subMeshes, 1u);
    EXPECT_EQ(log.Count("Only 8 materials are allowed per TextMesh."), 1);
}

// Every character of a size tag keeps its size's line height: a word that wraps inside the tag opens a line as
// tall as its text (lines 1.2 x size), and the line after the tag is back at the base height.
TEST_F(FontTest, WrappedWordsInsideASizeTagKeepTheirLineHeight)
{
    Font* font = MakeDynamicFont();
    const char* text = "<size=32>aa bb</size>\nc";
    const Laid plain = Lay(font, text, 0, kLeft, true);
    ASSERT_EQ(plain.cursor.size(), 24u);
    EXPECT_FLOAT_EQ(plain.rect.height, 38.4f + 19.2f);
    // Wrapping before the first 'b' (index 12).
    const Laid wrapped = Lay(font, text, plain.cursor[12].x + 1.0f, kLeft, true);
    EXPECT_FLOAT_EQ(wrapped.rect.height, 38.4f + 38.4f + 19.2f);
    EXPECT_FLOAT_EQ(wrapped.cursor[23].y, 38.4f + 38.4f);
}

// An image quad is drawn on its tag's last character, in its own sub-mesh, at its size (h = 32 / 16 x ascent
// 14.4) and twice as wide as high; the pen moves by its width and a wide quad makes the line as tall as wide.
TEST_F(FontTest, ImageQuadsTakeTheirSizeAndRaiseTheLine)
{
    Font* font = MakeDynamicFont();
    const std::string tag = "<quad material=1 size=32 x=0 y=0 width=0.5 height=0.25>";
    CachedTextGeometry& entry = GetCachedTextGeometry(UTF16String(tag + "a"), font, kUpperLeft, kLeft, 0, 4, 1, true,
                                                      false, kWhite);
    Mesh& mesh = *entry.GetMesh();
    ASSERT_EQ(mesh.GetSubMeshCount(), 2u);
    std::vector<int32_t> quad;
    mesh.AppendTriangles(quad, 1);
    const int32_t m = int32_t(tag.size()) - 1;
    EXPECT_EQ(quad, (std::vector<int32_t>{4 * m + 1, 4 * m + 2, 4 * m, 4 * m + 2, 4 * m + 3, 4 * m}));
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    const Vector3f* q = &positions[size_t(m) * 4];
    EXPECT_FLOAT_EQ(q[1].x - q[0].x, 57.6f);
    EXPECT_FLOAT_EQ(q[3].y - q[0].y, 28.8f);
    EXPECT_FLOAT_EQ(entry.GetCursorPositions()[size_t(m) + 1].x, 57.6f);
    EXPECT_FLOAT_EQ(entry.GetRect().height, 57.6f);
}

// Pixel-correct layout rounds advances and quads to whole pixels, and the origin in a rectangle too.
TEST_F(FontTest, PixelCorrectLayoutSnapsToPixels)
{
    Font* font = MakeBitmapFont();
    for (CharacterInfo& record : font->GetCharacterRectsForWrite())
        if (record.index == 'x')
            record.width = 10.4f;
    font->RebuildCharacterTables();
    EXPECT_EQ(Xs(Lay(font, "xx")), "0,0 104,0 208,0 ");
    EXPECT_EQ(Xs(Lay(font, "xx", 0, kLeft, false, true)), "0,0 100,0 200,0 ");
    CachedTextGeometry& entry = GetCachedTextGeometry(UTF16String("xx"), font, kMiddleCenter, kAlignmentFromAnchor,
                                                      0, 4, 1, false, true, kWhite);
    const Vector2f origin = entry.GetTextOrigin(Rectf(0.3f, 0, 101, 31));
    EXPECT_EQ(origin.x, 51.0f);
    EXPECT_EQ(origin.y, 10.0f);
    // The centred line runs from -10 to 10 about the origin; indices are clamped to the text.
    EXPECT_EQ(entry.GetCursorPosition(Rectf(0, 0, 100, 12), 99).x, 60.0f);
    EXPECT_EQ(entry.GetCursorPosition(Rectf(0, 0, 100, 12), -3).x, 40.0f);
}

// The geometry cache returns the same entry for the same request and drops it after 5 unused frames.
TEST_F(FontTest, GeometryCacheDropsEntriesUnusedForFiveFrames)
{
    Font* font = MakeBitmapFont();
    CachedTextGeometry* first = &GetCachedTextGeometry(UTF16String("keep"), font, 0, 0, 0, 4, 1, false, false, kWhite);
    EXPECT_EQ(&GetCachedTextGeometry(UTF16String("keep"), font, 0, 0, 0, 4, 1, false, false, kWhite), first);
    EXPECT_NE(&GetCachedTextGeometry(UTF16String("keep"), font, 0, 0, 0, 4, 1, false, false, ColorRGBA32(0, 0, 0, 255)),
              first);
    const int used = Frame();
    for (int frame = used + 1; frame <= used + 5; ++frame)
    {
        NextFrame();
        TextGeometryCache::CollectUnused();
        EXPECT_EQ(TextGeometryCache::GetEntryCount(), 2u) << frame;
    }
    NextFrame();
    TextGeometryCache::CollectUnused();
    EXPECT_EQ(TextGeometryCache::GetEntryCount(), 0u);
}

// A null font lays out with the built-in font; without built-in resources the entry is empty.
TEST_F(FontTest, NullFontUsesTheBuiltinFont)
{
    CachedTextGeometry& entry = GetCachedTextGeometry(UTF16String("x"), nullptr, 0, 0, 0, 4, 1, false, false, kWhite);
    EXPECT_EQ(entry.GetRect().width, 0.0f);
}

namespace
{
NativeTextGenerator::Request BoxRequest(Font* font, const char* text, int size, Vector2f extents)
{
    NativeTextGenerator::Request request;
    request.text = text;
    request.font = font;
    request.fontSize = size;
    request.extents = extents;
    return request;
}
} // namespace

// Best fit searches by halves and ends on the largest size that fits; when none fits it keeps the start size.
TEST_F(FontTest, TextGeneratorFindsTheBestFittingSize)
{
    Font* font = MakeDynamicFont();
    NativeTextGenerator generator;
    NativeTextGenerator::Request request = BoxRequest(font, "Grum runs far", 14, Vector2f(120, 60));
    request.resizeTextForBestFit = true;
    request.resizeTextMinSize = 10;
    request.resizeTextMaxSize = 40;
    generator.Populate(request);
    ASSERT_TRUE(generator.IsValid());
    const int best = generator.GetFontSizeUsedForBestFit();
    EXPECT_EQ(generator.GetTriedSizes().front(), 14);
    EXPECT_EQ(generator.GetTriedSizes().back(), best);
    // Laid out whole at one size, the text fits when its lines stay inside the box's height.
    auto fits = [&](int size) {
        NativeTextGenerator single;
        NativeTextGenerator::Request r = BoxRequest(font, "Grum runs far", size, Vector2f(120, 60));
        r.generateOutOfBounds = true;
        single.Populate(r);
        int height = 0;
        for (const UILineInfo& line : single.GetLines())
            height += line.height;
        return height <= 60;
    };
    EXPECT_TRUE(fits(best));
    EXPECT_FALSE(fits(best + 1));
    EXPECT_GT(best, 14);
    EXPECT_LT(best, 40);

    request.extents = Vector2f(5, 5);
    generator.Populate(request);
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 14);
}

// Sizes are capped at 1000 after scaling; a box lower than a line moves the anchor to the upper row; the pivot
// offsets the block.
TEST_F(FontTest, TextGeneratorScalesCapsAndPivots)
{
    Font* bitmap = MakeBitmapFont();
    NativeTextGenerator generator;
    NativeTextGenerator::Request request = BoxRequest(bitmap, "ab", 10, Vector2f(100, 50));
    request.pivot = Vector2f(0.5f, 0.5f);
    generator.Populate(request);
    ASSERT_TRUE(generator.IsValid());
    EXPECT_FLOAT_EQ(generator.GetRectWidth(), 100.0001f);
    EXPECT_FLOAT_EQ(generator.GetRectHeight(), 50.0001f);
    EXPECT_FLOAT_EQ(generator.GetCharacters()[0].cursorPos.x, -50.00005f);
    EXPECT_FLOAT_EQ(generator.GetCharacters()[0].cursorPos.y, 25.00005f);
    ASSERT_EQ(generator.GetLines().size(), 1u);
    EXPECT_EQ(generator.GetLines()[0].height, 12);
    EXPECT_EQ(generator.GetVertexCount(), 12);

    request.pivot = Vector2f(0, 1);
    request.anchor = kLowerLeft;
    request.extents = Vector2f(100, 5);
    generator.Populate(request);
    EXPECT_FLOAT_EQ(generator.GetCharacters()[0].cursorPos.y, 0.0f);

    request.anchor = kUpperLeft;
    request.horizontalOverflow = kHorizontalOverflow;
    request.updateBounds = true;
    request.text = "ab cd ef gh";
    request.extents = Vector2f(20, 50);
    generator.Populate(request);
    EXPECT_EQ(generator.GetLines().size(), 1u);
    EXPECT_FLOAT_EQ(generator.GetRectWidth(), 95.0f);

    Font* dynamic = MakeDynamicFont();
    request = BoxRequest(dynamic, "a", 600, Vector2f(100, 50));
    request.scaleFactor = 2;
    generator.Populate(request);
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 1000);

    request.font = nullptr;
    generator.Populate(request);
    EXPECT_FALSE(generator.IsValid());
    EXPECT_EQ(generator.GetVertexCount(), 0);
}
