#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UiToolkitPrivate.h"

// Printing: one quad per visible character into the label's lists, with markup, symbols, gradients, packed
// channels, faux bold, italics, lines and line alignment.

namespace UiToolkit
{

namespace
{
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

void AddSolidColors(BetterList<Color32>* cols, Color32 c, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        cols->Add(c);
}

// The gradient runs from gt at the glyph's line top to gb one font size lower.
void AddGlyphColors(DORUText::GlyphInfo* g, Color gb, Color gt, Color32 uc, float sizeF, int32_t passes,
                    BetterList<Color32>* cols)
{
    if (!DORUText::gradient)
    {
        AddSolidColors(cols, uc, 4 * passes);
        return;
    }
    const float t0 = (sizeF + g->v0.y / DORUText::fontScale) / sizeF;
    const float t1 = (sizeF + g->v1.y / DORUText::fontScale) / sizeF;
    DORUText::s_c0 = Color32(Color::Lerp(gb, gt, t0));
    DORUText::s_c1 = Color32(Color::Lerp(gb, gt, t1));
    AddQuadColors(cols, DORUText::s_c0, DORUText::s_c1, passes);
}

// A dynamic font's texture coordinates are used as they come; a bitmap glyph's pixels map into the font's area.
void MapToFontRect(DORUText::GlyphInfo* g, bool bitmap, OrrinEngine::Rect r, float invX, float invY)
{
    if (!bitmap)
        return;
    g->u0.x = r.get_xMin() + invX * g->u0.x;
    g->u2.x = r.get_xMin() + invX * g->u2.x;
    g->u0.y = r.get_yMax() - invY * g->u0.y;
    g->u2.y = r.get_yMax() - invY * g->u2.y;
    g->u1 = Vector2(g->u0.x, g->u2.y);
    g->u3 = Vector2(g->u2.x, g->u0.y);
}
}

void DORUText::Print(System::String* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                     BetterList<Color32>* cols)
{
    if (IsEmpty(text))
        return;
    EnsureScratch();
    int32_t indexOffset = verts->size;
    Prepare(text);

    mColors->Add(Color(1.0f, 1.0f, 1.0f, 1.0f));
    mAlpha = 1.0f;
    Color gb = tint * gradientBottom;
    Color gt = tint * gradientTop;
    Color32 uc = Color32(tint);
    const float sizeF = float(finalSize) * pixelDensity;

    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    const int32_t kBoldPasses = 4;

    // The font is resolved once: the existence tests and the replacement walk are not repeated per character.
    const bool bitmap = Exists(bitmapFont);
    BMFont* bm = bitmap ? bitmapFont->get_bmFont() : nullptr;
    auto glyphOf = [bitmap, bm](int32_t ch, int32_t prev) -> GlyphInfo* {
        if (bitmap)
            return bm != nullptr ? BitmapGlyph(bm, ch, prev) : nullptr;
        return GetGlyph(ch, prev);
    };
    OrrinEngine::Rect fontRect;
    float invX = 0.0f;
    float invY = 0.0f;
    if (bitmap)
    {
        fontRect = bitmapFont->get_uvRect();
        invX = fontRect.get_width() / float(bitmapFont->get_texWidth());
        invY = fontRect.get_height() / float(bitmapFont->get_texHeight());
    }

    float x = 0.0f;
    float y = 0.0f;
    int32_t prev = 0;
    const int32_t textLength = text->get_Length();
    const char16_t* chars = text->GetChars();

    auto endLine = [&](float& v0x, float& v1x, float& v0y, float& v1y) {
        if (alignment != Alignment::Left && indexOffset < verts->size)
        {
            Align(verts, indexOffset, x - finalSpacingX);
            indexOffset = verts->size;
        }
        v0x -= x;
        v1x -= x;
        v0y -= finalLineHeight;
        v1y -= finalLineHeight;
        x = 0.0f;
        y += finalLineHeight;
    };

    for (int32_t i = 0; i < textLength; ++i)
    {
        const int32_t ch = chars[i];
        if (ch == '\n')
        {
            if (alignment != Alignment::Left)
            {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts->size;
            }
            x = 0.0f;
            prev = 0;
            y += finalLineHeight;
            continue;
        }
        if (ch < ' ')
        {
            prev = ch;
            continue;
        }

        if (encoding)
        {
            int32_t at = i;
            if (ParseSymbol(text, at, mColors, premultiply, sub, bold, italic, underline, strike, ignoreColor))
            {
                const Color top = (*mColors)[mColors->size - 1];
                Color c;
                if (ignoreColor)
                {
                    c = top;
                    c.a = top.a * mAlpha * tint.a;
                }
                else
                {
                    c = tint * top;
                    c.a *= mAlpha;
                }
                uc = Color32(c);
                if (gradient)
                {
                    float a = c.a;
                    for (int32_t j = 0, jmax = mColors->size - 2; j < jmax; ++j)
                        a *= (*mColors)[j].a;
                    gb = gradientBottom * Color(c.r, c.g, c.b, a);
                    gt = gradientTop * Color(c.r, c.g, c.b, a);
                }
                i = at - 1;
                continue;
            }
        }

        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, textLength) : nullptr;
        if (symbol != nullptr)
        {
            const float s = fontScale;
            float v0x = x + float(symbol->get_offsetX()) * s;
            float v0y = -(y + float(symbol->get_offsetY()) * s);
            float v1x = v0x + float(symbol->get_width()) * s;
            float v1y = v0y - float(symbol->get_height()) * s;
            if (float(Mathf::RoundToInt(x + float(symbol->get_advance()) * s)) > float(regionWidth))
            {
                if (x == 0.0f)
                {
                    mColors->Clear();
                    return;
                }
                endLine(v0x, v1x, v0y, v1y);
            }
            verts->Add(Vector3(v0x, v1y, 0.0f));
            verts->Add(Vector3(v0x, v0y, 0.0f));
            verts->Add(Vector3(v1x, v0y, 0.0f));
            verts->Add(Vector3(v1x, v1y, 0.0f));
            x += finalSpacingX + float(symbol->get_advance()) * s;
            i += symbol->get_length() - 1;
            prev = 0;
            if (uvs != nullptr)
            {
                const OrrinEngine::Rect uv = symbol->get_uvRect();
                uvs->Add(Vector2(uv.get_xMin(), uv.get_yMin()));
                uvs->Add(Vector2(uv.get_xMin(), uv.get_yMax()));
                uvs->Add(Vector2(uv.get_xMax(), uv.get_yMax()));
                uvs->Add(Vector2(uv.get_xMax(), uv.get_yMin()));
            }
            if (cols != nullptr)
                AddSolidColors(cols, symbolStyle == SymbolStyle::Colored ? uc : Color32(255, 255, 255, uc.a), 4);
            continue;
        }

        GlyphInfo* g = glyphOf(ch, prev);
        if (g == nullptr)
            continue;
        if (sub != 0)
        {
            g->v0 = g->v0 * 0.75f;
            g->v1 = g->v1 * 0.75f;
            const float k = fontScale * float(fontSize);
            const float shift = sub == 1 ? -0.4f * k : 0.05f * k;
            g->v0.y += shift;
            g->v1.y += shift;
        }

        float fitW = g->advance;
        if (finalSpacingX < 0.0f)
            fitW += finalSpacingX;
        float v0x = x + g->v0.x;
        float v1x = x + g->v1.x;
        float v0y = g->v0.y - y;
        float v1y = g->v1.y - y;
        if (float(Mathf::RoundToInt(x + fitW)) > float(regionWidth))
        {
            if (x == 0.0f)
            {
                mColors->Clear();
                return;
            }
            endLine(v0x, v1x, v0y, v1y);
        }

        float w = g->advance + finalSpacingX;
        if (sub != 0)
            w *= 0.75f;
        const float x0 = x;
        const float xn = x + w;

        int32_t drawn = ch;
        if (IsSpace(ch))
        {
            if (underline)
                drawn = '_';
            else if (strike)
                drawn = '-';
        }
        if (drawn == ' ' || drawn == 0x2009 || drawn == 0x200a || drawn == 0x200b)
        {
            x = xn;
            prev = ch;
            continue;
        }

        const int32_t passes = bold ? kBoldPasses : 1;
        if (uvs != nullptr)
        {
            MapToFontRect(g, bitmap, fontRect, invX, invY);
            for (int32_t p = 0; p < passes; ++p)
            {
                uvs->Add(g->u0);
                uvs->Add(g->u1);
                uvs->Add(g->u2);
                uvs->Add(g->u3);
            }
        }

        if (cols != nullptr)
        {
            if (g->channel == 0 || g->channel == 15)
            {
                AddGlyphColors(g, gb, gt, uc, sizeF, passes, cols);
            }
            else
            {
                Color col = Color(uc) * 0.49f;
                switch (g->channel)
                {
                case 1: col.b += 0.51f; break;
                case 2: col.g += 0.51f; break;
                case 4: col.r += 0.51f; break;
                case 8: col.a += 0.51f; break;
                default: break;
                }
                AddSolidColors(cols, Color32(col), 4 * passes);
            }
        }

        const float slant = italic ? float(fontSize) * 0.1f * ((v1y - v0y) / float(fontSize)) : 0.0f;
        for (int32_t p = 0; p < passes; ++p)
        {
            const float dx = bold ? mBoldOffset[p * 2] : 0.0f;
            const float dy = bold ? mBoldOffset[p * 2 + 1] : 0.0f;
            verts->Add(Vector3(v0x + dx - slant, v0y + dy, 0.0f));
            verts->Add(Vector3(v0x + dx + slant, v1y + dy, 0.0f));
            verts->Add(Vector3(v1x + dx + slant, v1y + dy, 0.0f));
            verts->Add(Vector3(v1x + dx - slant, v0y + dy, 0.0f));
        }

        if (underline || strike)
        {
            GlyphInfo* dash = glyphOf(strike ? '-' : '_', ch);
            if (dash != nullptr)
            {
                if (uvs != nullptr)
                {
                    MapToFontRect(dash, bitmap, fontRect, invX, invY);
                    const float cx = (dash->u0.x + dash->u2.x) * 0.5f;
                    for (int32_t p = 0; p < passes; ++p)
                    {
                        uvs->Add(Vector2(cx, dash->u0.y));
                        uvs->Add(Vector2(cx, dash->u2.y));
                        uvs->Add(Vector2(cx, dash->u2.y));
                        uvs->Add(Vector2(cx, dash->u0.y));
                    }
                }
                const float ly0 = dash->v0.y - y;
                const float ly1 = dash->v1.y - y;
                for (int32_t p = 0; p < passes; ++p)
                {
                    const float dx = bold ? mBoldOffset[p * 2] : 0.0f;
                    const float dy = bold ? mBoldOffset[p * 2 + 1] : 0.0f;
                    verts->Add(Vector3(x0 + dx, ly0 + dy, 0.0f));
                    verts->Add(Vector3(x0 + dx, ly1 + dy, 0.0f));
                    verts->Add(Vector3(xn + dx, ly1 + dy, 0.0f));
                    verts->Add(Vector3(xn + dx, ly0 + dy, 0.0f));
                }
                if (cols != nullptr)
                {
                    AddGlyphColors(dash, gb, gt, uc, sizeF, passes, cols);
                }
            }
        }
        x = xn;
        prev = ch;
    }

    if (alignment != Alignment::Left && indexOffset < verts->size)
        Align(verts, indexOffset, x - finalSpacingX);
    mColors->Clear();
}

}
