#include "ScriptApi/Maths/Vector2.h"
#include "Tests/UiToolkit/UiTextTest.h"
#include "UiToolkit/BetterList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The text engine: derived settings, glyph lookup, markup and colour codecs, measuring, wrapping, alignment,
// printing, and character positions with the caret.

namespace DORUTextTestsLocal
{
using OrrinEngine::Color;
using OrrinEngine::Color32;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using UiToolkit::BetterList;
using UiToolkit::DORUText;

class DORUTextTest : public UiTextTest
{
protected:
    struct Printed
    {
        BetterList<Vector3>* verts = ScriptRuntime::New<BetterList<Vector3>>();
        BetterList<Vector2>* uvs = ScriptRuntime::New<BetterList<Vector2>>();
        BetterList<Color32>* cols = ScriptRuntime::New<BetterList<Color32>>();
    };
    Printed Print(const char* text)
    {
        Printed p;
        DORUText::Print(S(text), p.verts, p.uvs, p.cols);
        return p;
    }
    static std::string Wrapped(const char* text, bool keep, bool* fits = nullptr)
    {
        System::String* out = nullptr;
        const bool f = DORUText::WrapText(System::String::New(text), out, keep);
        if (fits != nullptr)
            *fits = f;
        return U(out);
    }
};

// Colour, style and link tags: what each accepts, what it does to the stack and flags, and what is refused so
// that its bracket prints as text. A six-digit colour on an empty stack must not read before the list.
TEST_F(DORUTextTest, MarkupTags)
{
    auto* colors = ScriptRuntime::New<BetterList<Color>>();
    colors->Add(Color(1, 1, 1, 1));
    int32_t sub = 0;
    bool b = false, i = false, u = false, s = false, c = false;
    auto parse = [&](System::String* text, int32_t& at, bool pma = false) {
        return DORUText::ParseSymbol(text, at, colors, pma, sub, b, i, u, s, c);
    };

    System::String* red = S("[ff0000]red[-][-]");
    int32_t at = 0;
    ASSERT_TRUE(parse(red, at));
    EXPECT_EQ(at, 8);
    ASSERT_EQ(colors->size, 2);
    EXPECT_EQ((*colors)[1].r, 1.0f);
    EXPECT_EQ((*colors)[1].g, 0.0f);
    EXPECT_EQ((*colors)[1].a, 1.0f);
    at = 11;
    EXPECT_TRUE(parse(red, at));
    EXPECT_EQ(colors->size, 1);
    EXPECT_TRUE(parse(red, at));
    EXPECT_EQ(at, 17);
    EXPECT_EQ(colors->size, 1);

    at = 0;
    ASSERT_TRUE(parse(S("[FF000080]"), at, true));
    const Color pm = (*colors)[colors->size - 1];
    EXPECT_NEAR(pm.r, 0.502f, 0.0005f);
    EXPECT_EQ(pm.g, 0.0f);
    EXPECT_NEAR(pm.a, 0.252f, 0.0005f);
    colors->Pop();
    at = 0;
    ASSERT_TRUE(parse(S("[FF000080]"), at));
    EXPECT_NEAR((*colors)[colors->size - 1].a, 128.0f / 255.0f, 1e-6f);
    colors->Pop();

    for (const char* refused : {"[zz0000]", "[x]", "[12G456]", "[abc"})
    {
        at = 0;
        EXPECT_FALSE(parse(S(refused), at)) << refused;
        EXPECT_EQ(at, 0) << refused;
    }

    System::String* subs = S("[sub]2[/sub][sup]3[/sup]");
    at = 0;
    ASSERT_TRUE(parse(subs, at));
    EXPECT_EQ(sub, 1);
    at = 6;
    ASSERT_TRUE(parse(subs, at));
    EXPECT_EQ(sub, 0);
    at = 12;
    ASSERT_TRUE(parse(subs, at));
    EXPECT_EQ(sub, 2);
    at = 18;
    ASSERT_TRUE(parse(subs, at));
    EXPECT_EQ(sub, 0);

    at = 0;
    ASSERT_TRUE(parse(S("[b][i][u][s][c]"), at));
    EXPECT_TRUE(b);
    DORUText::mAlpha = 0.0f;
    at = 0;
    EXPECT_TRUE(parse(S("[ff]"), at));
    EXPECT_EQ(DORUText::mAlpha, 1.0f);

    at = 0;
    EXPECT_TRUE(DORUText::ParseSymbol(S("[url=x]link[/url]"), at));
    EXPECT_EQ(at, 7);
    at = 0;
    EXPECT_TRUE(DORUText::ParseSymbol(S("[url=never closed"), at));
    EXPECT_EQ(at, 17);

    auto* empty = ScriptRuntime::New<BetterList<Color>>();
    at = 0;
    EXPECT_TRUE(DORUText::ParseSymbol(S("[00ff00]"), at, empty, false, sub, b, i, u, s, c));
    ASSERT_EQ(empty->size, 1);
    EXPECT_EQ((*empty)[0].a, 1.0f);
}

// Stripping removes every tag (adjacent ones too) and keeps what is not one; the codecs round and clamp.
TEST_F(DORUTextTest, StrippingAndColourCodecs)
{
    EXPECT_EQ(U(DORUText::StripSymbols(S("[b][ff0000]A[-][/b]"))), "A");
    EXPECT_EQ(U(DORUText::StripSymbols(S("[x]"))), "[x]");
    EXPECT_EQ(DORUText::StripSymbols(nullptr), nullptr);
    EXPECT_EQ(U(DORUText::EncodeColor(S("Hi"), Color(1, 0, 0, 1))), "[c][FF0000]Hi[-][/c]");
    EXPECT_EQ(U(DORUText::EncodeColor24(Color(1, 0.5f, 0, 1))), "FF8000");
    EXPECT_EQ(U(DORUText::EncodeColor32(Color(1, 0, 0, 0.5f))), "FF000080");
    EXPECT_EQ(U(DORUText::EncodeAlpha(1.2f)), "FF");
    EXPECT_EQ(U(DORUText::EncodeAlpha(-1.0f)), "00");
    EXPECT_NEAR(DORUText::ParseColor24(S("12G456"), 0).g, float(0xF4) / 255.0f, 1e-6f);
}

// The derived sizes: a dynamic font's rasterised size follows the density, line height the spacing and scale.
TEST_F(DORUTextTest, DerivedSettings)
{
    struct Case
    {
        int size;
        float density;
        int finalSize;
    };
    for (Case k : {Case{20, 1.5f, 13}, Case{20, 0.5f, 40}, Case{16, 1.0f, 16}})
    {
        DORUText::fontSize = k.size;
        DORUText::pixelDensity = k.density;
        DORUText::Update();
        EXPECT_EQ(DORUText::finalSize, k.finalSize) << k.size << " at " << k.density;
    }
    DORUText::fontSize = 16;
    DORUText::spacingY = 2;
    DORUText::fontScale = 0.5f;
    DORUText::Update();
    EXPECT_EQ(DORUText::finalLineHeight, 9.0f);
}

// Bitmap glyphs: corners from the offsets, scaled; the thin space is half a space; a missing glyph leaves the
// shared record alone.
TEST_F(DORUTextTest, BitmapGlyphs)
{
    UseFont();
    UiToolkit::BMGlyph* g = font->mFont->GetGlyph('A');
    g->offsetX = 1;
    g->offsetY = 2;
    g->width = 5;
    g->height = 7;
    DORUText::GlyphInfo* info = DORUText::GetGlyph('A', 0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->v0, Vector2(1, -9));
    EXPECT_EQ(info->v1, Vector2(6, -2));
    DORUText::fontScale = 2;
    info = DORUText::GetGlyph('A', 0);
    EXPECT_EQ(info->v0, Vector2(2, -18));
    EXPECT_EQ(DORUText::GetGlyph(0x4e00, 0), nullptr);
    EXPECT_EQ(info->v0, Vector2(2, -18));
    DORUText::fontScale = 1;
    EXPECT_EQ(DORUText::GetGlyphWidth(0x2009, 0), 2.0f);
    g->SetKerning('V', -2);
    EXPECT_EQ(DORUText::GetGlyphWidth('A', 'V'), 8.0f);
}

// Line limits from the height, cut words, kept character counts, eastern breaks and empty text.
TEST_F(DORUTextTest, Wrapping)
{
    UseFont();
    DORUText::fontSize = 30;
    DORUText::fontScale = 1;
    DORUText::Update();
    DORUText::regionWidth = 30;
    DORUText::regionHeight = 100;
    bool fits = true;
    EXPECT_EQ(Wrapped("AAA AAA AAA AAA AAA", false, &fits), "AAA\nAAA\nAAA");
    EXPECT_FALSE(fits);

    UseFont();
    DORUText::regionWidth = 35;
    EXPECT_EQ(Wrapped("ABCDEFG", false, &fits), "ABC\nDEF\nG");
    EXPECT_FALSE(fits);
    EXPECT_EQ(Wrapped("ABC DEF", true, &fits), "ABC\nDEF");
    EXPECT_TRUE(fits);
    EXPECT_EQ(Wrapped("ABC DEF", true).size(), 7u);
    EXPECT_EQ(Wrapped("", false, &fits), " ");
    EXPECT_TRUE(fits);
    EXPECT_EQ(Wrapped("A\n\nB", false), "A\n\nB");

    DORUText::regionWidth = 25;
    EXPECT_EQ(Wrapped("\xE3\x81\x82" "AB CD", false, &fits), "\xE3\x81\x82" "A\nB C\nD");
    EXPECT_TRUE(fits);

    DORUText::regionWidth = 0;
    EXPECT_EQ(Wrapped("ABC", false, &fits), "");
    EXPECT_FALSE(fits);
}

// The widest line, trailing spacing and fitting the end of a text.
TEST_F(DORUTextTest, MeasuringAndFitting)
{
    UseFont();
    EXPECT_EQ(DORUText::CalculatePrintedSize(S("AB\nABC")), Vector2(30, 20));
    DORUText::encoding = true;
    EXPECT_EQ(DORUText::CalculatePrintedSize(S("[ff0000]AB[-]")), Vector2(20, 10));
    DORUText::regionWidth = 25;
    EXPECT_EQ(DORUText::CalculateOffsetToFit(S("AB")), 0);
    EXPECT_EQ(DORUText::CalculateOffsetToFit(S("ABCD")), 2);
    EXPECT_EQ(U(DORUText::GetEndOfLineThatFits(S("ABCD"))), "CD");
    DORUText::regionWidth = 5;
    EXPECT_EQ(DORUText::CalculateOffsetToFit(S("ABCD")), 4);
}

// Centring shifts by half the leftover, plus half a scale unit when its parity differs from the width's; right
// alignment shifts by the whole leftover; justified leaves short lines.
TEST_F(DORUTextTest, Alignment)
{
    struct Case
    {
        DORUText::Alignment alignment;
        float width;
        float scale;
        float shift;
    };
    for (Case k : {Case{DORUText::Alignment::Center, 51, 1, 25.0f}, Case{DORUText::Alignment::Center, 51, 2, 25.5f},
                   Case{DORUText::Alignment::Center, 50, 1, 25.0f}, Case{DORUText::Alignment::Right, 40, 1, 60.0f},
                   Case{DORUText::Alignment::Justified, 60, 1, 0.0f}, Case{DORUText::Alignment::Left, 10, 1, 0.0f}})
    {
        auto* verts = ScriptRuntime::New<BetterList<Vector3>>();
        for (float x : {0.0f, 0.0f, 8.0f, 8.0f, 10.0f, 10.0f, 18.0f, 18.0f})
            verts->Add(Vector3(x, 0, 0));
        DORUText::alignment = k.alignment;
        DORUText::rectWidth = 100;
        DORUText::fontScale = k.scale;
        DORUText::Align(verts, 0, k.width);
        EXPECT_EQ((*verts)[0].x, k.shift) << int(k.alignment) << " " << k.width;
        EXPECT_EQ((*verts)[7].x, 18.0f + k.shift) << int(k.alignment) << " " << k.width;
    }
}

// Quads per letter, bold copies, underline order, packed channels, right alignment and a stop on a glyph wider
// than the region.
TEST_F(DORUTextTest, Printing)
{
    UseFont();
    DORUText::encoding = true;
    Printed two = Print("AB");
    EXPECT_EQ(two.verts->size, 8);
    EXPECT_EQ(two.uvs->size, 8);
    ASSERT_EQ(two.cols->size, 8);
    EXPECT_EQ((*two.cols)[7], Color32(255, 255, 255, 255));
    EXPECT_EQ((*two.verts)[0], Vector3(0, -10, 0));
    EXPECT_EQ((*two.verts)[2], Vector3(8, 0, 0));
    EXPECT_EQ((*two.verts)[4].x, 10.0f);

    Printed bold = Print("[b]A[/b]");
    ASSERT_EQ(bold.verts->size, 16);
    EXPECT_EQ((*bold.verts)[0].x, -0.25f);
    EXPECT_EQ((*bold.verts)[4].x, 0.25f);
    EXPECT_EQ((*bold.verts)[8].y, -10.25f);

    // Letter, its line, the space's own underscore quad, its line, the letter, its line.
    Printed under = Print("[u]A B[/u]");
    ASSERT_EQ(under.verts->size, 24);
    const std::vector<float> lefts = {0, 0, 10, 10, 15, 15};
    for (int q = 0; q < 6; ++q)
        EXPECT_EQ((*under.verts)[q * 4].x, lefts[q]) << q;
    EXPECT_EQ((*under.verts)[6].x, 10.0f);

    font->mFont->GetGlyph('C')->channel = 4;
    DORUText::tint = Color(1, 1, 1, 1);
    Printed packed = Print("C");
    EXPECT_EQ((*packed.cols)[0], Color32(Color(0.49f + 0.51f, 0.49f, 0.49f, 0.49f)));

    DORUText::alignment = DORUText::Alignment::Right;
    DORUText::rectWidth = 100;
    Printed right = Print("AAA\nA");
    EXPECT_EQ((*right.verts)[0].x, 70.0f);
    EXPECT_EQ((*right.verts)[12].x, 90.0f);
    DORUText::alignment = DORUText::Alignment::Left;

    DORUText::regionWidth = 15;
    Printed wrapped = Print("AB");
    ASSERT_EQ(wrapped.verts->size, 8);
    EXPECT_EQ((*wrapped.verts)[4], Vector3(0, -20, 0));
    DORUText::regionWidth = 5;
    Printed none = Print("[ff0000]A");
    EXPECT_EQ(none.verts->size, 0);
    EXPECT_EQ(DORUText::mColors->size, 0);

    DORUText::regionWidth = 1000000;
    Printed subscript = Print("[sub]A[/sub]B");
    EXPECT_EQ((*subscript.verts)[4].x, 7.5f);
}

// Guards the printer's fit test at the region's edge, where the pen's end is rounded (20.45 fits in 20, 20.55 and
// an exact 20 in 19 do not), and its per-print glyph table: a repeated pair kerns every time, a kerned glyph after
// a character it has no pair with does not, and a subscript shrinks only its own copy of a glyph.
TEST_F(DORUTextTest, RegionEdgeAndRepeatedKerning)
{
    UseFont();
    struct Case
    {
        float spacing;
        int32_t region;
        bool wraps;
    };
    const Case cases[] = {{0.45f, 20, false}, {0.55f, 20, true}, {0.0f, 20, false}, {0.0f, 19, true}};
    for (const Case& c : cases)
    {
        DORUText::spacingX = c.spacing;
        DORUText::regionWidth = c.region;
        DORUText::Update();
        Printed p = Print("AA");
        ASSERT_EQ(p.verts->size, 8) << c.spacing << " in " << c.region;
        EXPECT_EQ((*p.verts)[4].y < (*p.verts)[0].y, c.wraps) << c.spacing << " in " << c.region;
    }
    DORUText::spacingX = 0;
    DORUText::regionWidth = 1000000;
    DORUText::Update();
    font->mFont->GetGlyph('A')->SetKerning('V', -2);
    Printed kerned = Print("VAVA");
    ASSERT_EQ(kerned.verts->size, 16);
    const float lefts[] = {0, 8, 18, 26};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ((*kerned.verts)[q * 4].x, lefts[q]) << q;
    Printed unpaired = Print("AAVA");
    ASSERT_EQ(unpaired.verts->size, 16);
    const float unpairedLefts[] = {0, 10, 20, 28};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ((*unpaired.verts)[q * 4].x, unpairedLefts[q]) << q;

    DORUText::encoding = true;
    Printed sub = Print("[sub]B[/sub]BB");
    ASSERT_EQ(sub.verts->size, 12);
    EXPECT_EQ((*sub.verts)[1].y - (*sub.verts)[0].y, 7.5f);
    for (int q = 1; q < 3; ++q)
    {
        EXPECT_EQ((*sub.verts)[q * 4 + 1].y - (*sub.verts)[q * 4].y, 10.0f) << q;
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ((*sub.uvs)[q * 4 + v], (*sub.uvs)[v]) << q << " corner " << v;
    }
}

// Positions of an empty text, the caret before a character and after the last one, and the nearest line first.
TEST_F(DORUTextTest, PositionsAndCaret)
{
    UseFont();
    auto* verts = ScriptRuntime::New<BetterList<Vector3>>();
    auto* indices = ScriptRuntime::New<BetterList<int32_t>>();
    DORUText::PrintApproximateCharacterPositions(S(""), verts, indices);
    ASSERT_EQ(verts->size, 2);
    EXPECT_EQ((*verts)[0], Vector3(0, -5, 0));
    EXPECT_EQ((*verts)[1], Vector3(5, -5, 0));
    EXPECT_EQ((*indices)[1], 1);
    verts->Clear();
    indices->Clear();

    DORUText::PrintApproximateCharacterPositions(S("AB\nCD"), verts, indices);
    EXPECT_EQ(DORUText::GetApproximateCharacterIndex(verts, indices, Vector2(19, -16)), 5);
    EXPECT_EQ(DORUText::GetApproximateCharacterIndex(verts, indices, Vector2(1, -4)), 0);
    verts->Clear();
    indices->Clear();
    DORUText::PrintExactCharacterPositions(S("AB"), verts, indices);
    EXPECT_EQ(DORUText::GetExactCharacterIndex(verts, indices, Vector2(12, -5)), 1);
    EXPECT_EQ(DORUText::GetExactCharacterIndex(verts, indices, Vector2(40, -5)), 0);

    auto* caret = ScriptRuntime::New<BetterList<Vector3>>();
    auto* highlight = ScriptRuntime::New<BetterList<Vector3>>();
    DORUText::PrintCaretAndSelection(S("AB"), 2, 2, caret, highlight);
    ASSERT_EQ(caret->size, 4);
    EXPECT_EQ((*caret)[0], Vector3(19, -10, 0));
    EXPECT_EQ(highlight->size, 0);
    caret->Clear();
    DORUText::PrintCaretAndSelection(S("ABC"), 0, 2, caret, highlight);
    EXPECT_EQ((*caret)[0].x, 19.0f);
    ASSERT_EQ(highlight->size, 4);
    EXPECT_EQ((*highlight)[0], Vector3(0, -10, 0));
    EXPECT_EQ((*highlight)[2], Vector3(20, 0, 0));
}

}
