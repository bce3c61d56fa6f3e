#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>

// Printing: one quad per visible character into the label's lists, with markup, symbols, gradients, packed
// channels, faux bold, italics, lines and line alignment.

namespace UiToolkit
{

// The printer's table holds printed glyphs, so their type has linkage as the printer has (a type of the unnamed
// namespace in a field of a class with linkage is warned of once the file is batched into another unit).
namespace DORUTextPrinting
{
// A glyph as it is printed: a value, so a subscript can shrink it and the next lookup cannot overwrite it. Plain
// members, so the printer's table of them costs nothing until a character fills its row.
struct PrintedGlyph
{
    struct Point
    {
        float x, y;
    };
    Point v0, v1, u0, u1, u2, u3;
    float advance;
    int32_t channel;
};
} // namespace DORUTextPrinting

namespace
{
using DORUTextPrinting::PrintedGlyph;
using OrrinEngine::Color;
using OrrinEngine::Color32;
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

void AddQuadColors(BetterList<Color32>* cols, Color32 c0, Color32 c1, int32_t passes)
{
    for (int32_t p = 0; p < passes; ++p)
    {
        cols->Add(c0);
        cols->Add(c1);
        cols->Add(c1);
        cols->Add(c0);
    }
}

inline void AddSolidColors(BetterList<Color32>* cols, Color32 c, int32_t count)
{
    std::fill_n(cols->AddSpace(count), count, c);
}

PrintedGlyph Printed(const DORUText::GlyphInfo* g)
{
    return PrintedGlyph{{g->v0.x, g->v0.y}, {g->v1.x, g->v1.y}, {g->u0.x, g->u0.y}, {g->u1.x, g->u1.y},
                        {g->u2.x, g->u2.y}, {g->u3.x, g->u3.y}, g->advance, g->channel};
}

// The gradient runs from gt at the glyph's line top to gb one font size lower.
void AddGradientColors(const PrintedGlyph* g, Color gb, Color gt, float sizeF, int32_t passes,
                       BetterList<Color32>* cols)
{
    const float t0 = (sizeF + g->v0.y / DORUText::fontScale) / sizeF;
    const float t1 = (sizeF + g->v1.y / DORUText::fontScale) / sizeF;
    DORUText::s_c0 = Color32(Color::Lerp(gb, gt, t0));
    DORUText::s_c1 = Color32(Color::Lerp(gb, gt, t1));
    AddQuadColors(cols, DORUText::s_c0, DORUText::s_c1, passes);
}

inline void AddGlyphColors(const PrintedGlyph* g, Color gb, Color gt, Color32 uc, float sizeF, int32_t passes,
                           BetterList<Color32>* cols)
{
    if (!DORUText::gradient)
    {
        AddSolidColors(cols, uc, 4 * passes);
        return;
    }
    AddGradientColors(g, gb, gt, sizeF, passes, cols);
}

// A dynamic font's texture coordinates are used as they come; a bitmap glyph's pixels map into the font's area.
void MapToFontRect(PrintedGlyph* g, bool bitmap, OrrinEngine::Rect r, float invX, float invY)
{
    if (!bitmap)
        return;
    g->u0.x = r.get_xMin() + invX * g->u0.x;
    g->u2.x = r.get_xMin() + invX * g->u2.x;
    g->u0.y = r.get_yMax() - invY * g->u0.y;
    g->u2.y = r.get_yMax() - invY * g->u2.y;
    g->u1 = {g->u0.x, g->u2.y};
    g->u3 = {g->u2.x, g->u0.y};
}
}

// One call of Print: where the pen is, what the markup set, the font resolved once and the lists it fills.
class DORUText::Printer
{
public:
    Printer(System::String* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
        : m_Text(text), m_Verts(verts), m_Uvs(uvs), m_Cols(cols), m_IndexOffset(verts->size)
    {
        Prepare(text);
        mColors->Add(Color(1.0f, 1.0f, 1.0f, 1.0f));
        mAlpha = 1.0f;
        m_GradientBottom = tint * gradientBottom;
        m_GradientTop = tint * gradientTop;
        m_Color = Color32(tint);
        m_SizeF = float(finalSize) * pixelDensity;
        // The font is resolved once: the existence tests and the replacement walk are not repeated per character.
        m_Bitmap = Exists(bitmapFont);
        if (!m_Bitmap)
            return;
        m_BitmapFont = bitmapFont->get_bmFont();
        m_FontRect = bitmapFont->get_uvRect();
        m_InvX = m_FontRect.get_width() / float(bitmapFont->get_texWidth());
        m_InvY = m_FontRect.get_height() / float(bitmapFont->get_texHeight());
    }

    // False when a character does not fit even at the start of a line: printing stops there.
    bool PrintCharacters()
    {
        const int32_t textLength = m_Text->get_Length();
        const char16_t* chars = m_Text->GetChars();
        for (int32_t i = 0; i < textLength; ++i)
        {
            const int32_t ch = chars[i];
            if (ch == '\n')
            {
                BreakLine();
                continue;
            }
            if (ch < ' ')
            {
                m_Prev = ch;
                continue;
            }
            if (encoding && ch == '[' && ApplyMarkup(i))
                continue;
            if (BMSymbol* symbol = useSymbols ? GetSymbol(m_Text, i, textLength) : nullptr)
            {
                if (!PrintSymbol(symbol, i))
                    return false;
                continue;
            }
            if (!PrintGlyph(ch))
                return false;
        }
        return true;
    }

    void AlignLastLine()
    {
        if (alignment != Alignment::Left && m_IndexOffset < m_Verts->size)
            Align(m_Verts, m_IndexOffset, m_X - finalSpacingX);
    }

private:
    static constexpr int32_t kBoldPasses = 4;
    static constexpr int32_t kLookedUpCodes = 128;

    struct LookedUpGlyph
    {
        BMGlyph* record;
        PrintedGlyph glyph;
        bool kerned;
    };

    // Two opposite corners of a quad.
    struct Corners
    {
        float x0, y0, x1, y1;
    };

    // Null for a character the font lacks; valid until the next call. A bitmap glyph's texture corners come mapped
    // into the font's area.
    const PrintedGlyph* GlyphOf(int32_t ch, int32_t prev, PrintedGlyph& scratch)
    {
        // Most characters repeat one already built: that case stays small enough to inline.
        if (ch >= 0 && ch < kLookedUpCodes && m_LookedUp[ch])
        {
            const LookedUpGlyph& known = m_Glyphs[ch];
            if (known.record != nullptr && (prev == 0 || !known.kerned))
                return &known.glyph;
        }
        return LookUpGlyph(ch, prev, scratch);
    }

    const PrintedGlyph* LookUpGlyph(int32_t ch, int32_t prev, PrintedGlyph& scratch)
    {
        if (!m_Bitmap)
        {
            GlyphInfo* g = GetGlyph(ch, prev);
            if (g == nullptr)
                return nullptr;
            scratch = Printed(g);
            return &scratch;
        }
        if (m_BitmapFont == nullptr)
            return nullptr;
        if (ch >= kLookedUpCodes)
            return BuildGlyph(ch == 0x2009 ? FontGlyph(' ').record : m_BitmapFont->GetGlyph(ch), ch, prev, scratch);
        const LookedUpGlyph& known = FontGlyph(ch);
        if (known.record == nullptr)
            return nullptr;
        // Kerning only moves a glyph after a character it has a pair with; every other occurrence is the same.
        if (prev == 0 || !known.kerned || known.record->GetKerning(prev) == 0)
            return &known.glyph;
        return BuildGlyph(known.record, ch, prev, scratch);
    }

    // The font's record for a common character and the glyph it prints without kerning. The table cannot change
    // while printing, so each is looked up and built once per call rather than once per occurrence.
    const LookedUpGlyph& FontGlyph(int32_t code)
    {
        LookedUpGlyph& known = m_Glyphs[code];
        if (!m_LookedUp[code])
        {
            known.record = m_BitmapFont->GetGlyph(code);
            known.kerned = known.record != nullptr && known.record->kerning != nullptr;
            BuildGlyph(known.record, code, 0, known.glyph);
            m_LookedUp[code] = true;
        }
        return known;
    }

    const PrintedGlyph* BuildGlyph(BMGlyph* record, int32_t ch, int32_t prev, PrintedGlyph& out) const
    {
        GlyphInfo* g = BitmapGlyph(record, ch, prev);
        if (g == nullptr)
            return nullptr;
        out = Printed(g);
        MapToFontRect(&out, m_Bitmap, m_FontRect, m_InvX, m_InvY);
        return &out;
    }

    // A line break in the text: the line is aligned and the pen goes to the start of the next one.
    void BreakLine()
    {
        if (alignment != Alignment::Left)
        {
            Align(m_Verts, m_IndexOffset, m_X - finalSpacingX);
            m_IndexOffset = m_Verts->size;
        }
        m_X = 0.0f;
        m_Prev = 0;
        m_Y += finalLineHeight;
    }

    // A quad that would pass the region's width starts the next line, moved there with the pen; false when the pen
    // is at the start of a line already.
    bool FitOnLine(float width, Corners& q)
    {
        // A pen a whole unit inside the region fits however it rounds; only the edge needs the exact test.
        const float end = m_X + width;
        if (end <= float(regionWidth) - 1.0f || float(Mathf::RoundToInt(end)) <= float(regionWidth))
            return true;
        if (m_X == 0.0f)
            return false;
        if (alignment != Alignment::Left && m_IndexOffset < m_Verts->size)
        {
            Align(m_Verts, m_IndexOffset, m_X - finalSpacingX);
            m_IndexOffset = m_Verts->size;
        }
        q.x0 -= m_X;
        q.x1 -= m_X;
        q.y0 -= finalLineHeight;
        q.y1 -= finalLineHeight;
        m_X = 0.0f;
        m_Y += finalLineHeight;
        return true;
    }

    // A colour, style or sub- and superscript tag at i: applied, and i moved past it.
    bool ApplyMarkup(int32_t& i)
    {
        int32_t at = i;
        if (!ParseSymbol(m_Text, at, mColors, premultiply, m_Sub, m_Bold, m_Italic, m_Underline, m_Strike,
                         m_IgnoreColor))
            return false;
        const Color top = (*mColors)[mColors->size - 1];
        Color c;
        if (m_IgnoreColor)
        {
            c = top;
            c.a = top.a * mAlpha * tint.a;
        }
        else
        {
            c = tint * top;
            c.a *= mAlpha;
        }
        m_Color = Color32(c);
        if (gradient)
        {
            float a = c.a;
            for (int32_t j = 0, jmax = mColors->size - 2; j < jmax; ++j)
                a *= (*mColors)[j].a;
            m_GradientBottom = gradientBottom * Color(c.r, c.g, c.b, a);
            m_GradientTop = gradientTop * Color(c.r, c.g, c.b, a);
        }
        i = at - 1;
        return true;
    }

    // A symbol's quad from its own texture area, in the current colour (or white in the current alpha).
    bool PrintSymbol(BMSymbol* symbol, int32_t& i)
    {
        const float s = fontScale;
        Corners q;
        q.x0 = m_X + float(symbol->get_offsetX()) * s;
        q.y0 = -(m_Y + float(symbol->get_offsetY()) * s);
        q.x1 = q.x0 + float(symbol->get_width()) * s;
        q.y1 = q.y0 - float(symbol->get_height()) * s;
        if (!FitOnLine(float(symbol->get_advance()) * s, q))
            return false;
        m_Verts->Add(Vector3(q.x0, q.y1, 0.0f));
        m_Verts->Add(Vector3(q.x0, q.y0, 0.0f));
        m_Verts->Add(Vector3(q.x1, q.y0, 0.0f));
        m_Verts->Add(Vector3(q.x1, q.y1, 0.0f));
        m_X += finalSpacingX + float(symbol->get_advance()) * s;
        i += symbol->get_length() - 1;
        m_Prev = 0;
        if (m_Uvs != nullptr)
        {
            const OrrinEngine::Rect uv = symbol->get_uvRect();
            m_Uvs->Add(Vector2(uv.get_xMin(), uv.get_yMin()));
            m_Uvs->Add(Vector2(uv.get_xMin(), uv.get_yMax()));
            m_Uvs->Add(Vector2(uv.get_xMax(), uv.get_yMax()));
            m_Uvs->Add(Vector2(uv.get_xMax(), uv.get_yMin()));
        }
        if (m_Cols != nullptr)
            AddSolidColors(m_Cols, symbolStyle == SymbolStyle::Colored ? m_Color : Color32(255, 255, 255, m_Color.a),
                           4);
        return true;
    }

    // A character's quad, once per faux bold pass, with its underline or strike-through.
    bool PrintGlyph(int32_t ch)
    {
        PrintedGlyph scratch;
        const PrintedGlyph* g = GlyphOf(ch, m_Prev, scratch);
        if (g == nullptr)
            return true;
        if (m_Sub != 0)
        {
            scratch = *g;
            ShrinkForSubscript(&scratch);
            g = &scratch;
        }
        float fitW = g->advance;
        if (finalSpacingX < 0.0f)
            fitW += finalSpacingX;
        Corners q{m_X + g->v0.x, g->v0.y - m_Y, m_X + g->v1.x, g->v1.y - m_Y};
        if (!FitOnLine(fitW, q))
            return false;
        float w = g->advance + finalSpacingX;
        if (m_Sub != 0)
            w *= 0.75f;
        const float x0 = m_X;
        const float xn = m_X + w;
        if (!IsBlank(ch))
        {
            const int32_t passes = m_Bold ? kBoldPasses : 1;
            if (m_Uvs != nullptr)
                AddGlyphUVs(g, passes);
            if (m_Cols != nullptr)
                AddCharacterColors(g, passes);
            AddGlyphVerts(q, passes);
            if (m_Underline || m_Strike)
                AddLineThrough(ch, x0, xn, passes);
        }
        m_X = xn;
        m_Prev = ch;
        return true;
    }

    // Sub- and superscripts are three quarters the size, shifted down or up.
    void ShrinkForSubscript(PrintedGlyph* g) const
    {
        g->v0 = {g->v0.x * 0.75f, g->v0.y * 0.75f};
        g->v1 = {g->v1.x * 0.75f, g->v1.y * 0.75f};
        const float k = fontScale * float(fontSize);
        const float shift = m_Sub == 1 ? -0.4f * k : 0.05f * k;
        g->v0.y += shift;
        g->v1.y += shift;
    }

    // A space draws nothing, unless an underline or a strike-through draws its line over it.
    bool IsBlank(int32_t ch) const
    {
        int32_t drawn = ch;
        if (IsSpace(ch))
        {
            if (m_Underline)
                drawn = '_';
            else if (m_Strike)
                drawn = '-';
        }
        return drawn == ' ' || drawn == 0x2009 || drawn == 0x200a || drawn == 0x200b;
    }

    void AddGlyphUVs(const PrintedGlyph* g, int32_t passes)
    {
        Vector2* at = m_Uvs->AddSpace(4 * passes);
        for (int32_t p = 0; p < passes; ++p, at += 4)
        {
            at[0] = Vector2(g->u0.x, g->u0.y);
            at[1] = Vector2(g->u1.x, g->u1.y);
            at[2] = Vector2(g->u2.x, g->u2.y);
            at[3] = Vector2(g->u3.x, g->u3.y);
        }
    }

    // A glyph packed in one channel of the font's texture is drawn in that channel; the others in the colour or
    // the gradient.
    void AddCharacterColors(const PrintedGlyph* g, int32_t passes)
    {
        if (g->channel == 0 || g->channel == 15)
        {
            AddGlyphColors(g, m_GradientBottom, m_GradientTop, m_Color, m_SizeF, passes, m_Cols);
            return;
        }
        Color col = Color(m_Color) * 0.49f;
        switch (g->channel)
        {
        case 1: col.b += 0.51f; break;
        case 2: col.g += 0.51f; break;
        case 4: col.r += 0.51f; break;
        case 8: col.a += 0.51f; break;
        default: break;
        }
        AddSolidColors(m_Cols, Color32(col), 4 * passes);
    }

    // Italics slant the quad by a tenth of its height.
    void AddGlyphVerts(const Corners& q, int32_t passes)
    {
        const float slant = m_Italic ? float(fontSize) * 0.1f * ((q.y1 - q.y0) / float(fontSize)) : 0.0f;
        Vector3* at = m_Verts->AddSpace(4 * passes);
        for (int32_t p = 0; p < passes; ++p, at += 4)
        {
            const float dx = m_Bold ? mBoldOffset[p * 2] : 0.0f;
            const float dy = m_Bold ? mBoldOffset[p * 2 + 1] : 0.0f;
            at[0] = Vector3(q.x0 + dx - slant, q.y0 + dy, 0.0f);
            at[1] = Vector3(q.x0 + dx + slant, q.y1 + dy, 0.0f);
            at[2] = Vector3(q.x1 + dx + slant, q.y1 + dy, 0.0f);
            at[3] = Vector3(q.x1 + dx - slant, q.y0 + dy, 0.0f);
        }
    }

    // The underline or strike-through of a character: the middle column of the dash glyph stretched over the
    // character's advance.
    void AddLineThrough(int32_t ch, float x0, float xn, int32_t passes)
    {
        PrintedGlyph scratch;
        const PrintedGlyph* dash = GlyphOf(m_Strike ? '-' : '_', ch, scratch);
        if (dash == nullptr)
            return;
        if (m_Uvs != nullptr)
        {
            const float cx = (dash->u0.x + dash->u2.x) * 0.5f;
            for (int32_t p = 0; p < passes; ++p)
            {
                m_Uvs->Add(Vector2(cx, dash->u0.y));
                m_Uvs->Add(Vector2(cx, dash->u2.y));
                m_Uvs->Add(Vector2(cx, dash->u2.y));
                m_Uvs->Add(Vector2(cx, dash->u0.y));
            }
        }
        const float ly0 = dash->v0.y - m_Y;
        const float ly1 = dash->v1.y - m_Y;
        for (int32_t p = 0; p < passes; ++p)
        {
            const float dx = m_Bold ? mBoldOffset[p * 2] : 0.0f;
            const float dy = m_Bold ? mBoldOffset[p * 2 + 1] : 0.0f;
            m_Verts->Add(Vector3(x0 + dx, ly0 + dy, 0.0f));
            m_Verts->Add(Vector3(x0 + dx, ly1 + dy, 0.0f));
            m_Verts->Add(Vector3(xn + dx, ly1 + dy, 0.0f));
            m_Verts->Add(Vector3(xn + dx, ly0 + dy, 0.0f));
        }
        if (m_Cols != nullptr)
            AddGlyphColors(dash, m_GradientBottom, m_GradientTop, m_Color, m_SizeF, passes, m_Cols);
    }

    System::String* m_Text;
    BetterList<Vector3>* m_Verts;
    BetterList<Vector2>* m_Uvs;
    BetterList<Color32>* m_Cols;
    int32_t m_IndexOffset; // the first vertex of the line being printed
    Color m_GradientBottom;
    Color m_GradientTop;
    Color32 m_Color;
    float m_SizeF = 0.0f;
    bool m_Bitmap = false;
    BMFont* m_BitmapFont = nullptr;
    OrrinEngine::Rect m_FontRect;
    float m_InvX = 0.0f;
    float m_InvY = 0.0f;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    int32_t m_Prev = 0;
    int32_t m_Sub = 0;
    // On the stack with the printer, where the collector sees the glyphs.
    LookedUpGlyph m_Glyphs[kLookedUpCodes];
    bool m_LookedUp[kLookedUpCodes] = {};
    bool m_Bold = false;
    bool m_Italic = false;
    bool m_Underline = false;
    bool m_Strike = false;
    bool m_IgnoreColor = false;
};

void DORUText::Print(System::String* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                     BetterList<Color32>* cols)
{
    if (IsEmpty(text))
        return;
    EnsureScratch();
    Printer printer(text, verts, uvs, cols);
    if (printer.PrintCharacters())
        printer.AlignLastLine();
    mColors->Clear();
}
}
