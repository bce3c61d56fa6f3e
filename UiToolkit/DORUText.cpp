/*
 * Keeps the text engine's static settings and answers questions about a single position in a text:
 * how wide a character is, where its corners lie, or whether a markup tag starts there. Update
 * must run after the settings change, since it derives the sizes and baseline that the lookups
 * read, and Prepare then requests a text's characters at that derived size. Lookups try the bitmap
 * font first and turn to the dynamic font only when no bitmap font exists. ParseSymbol consumes
 * one tag at a time, and StripSymbols walks a whole text with it. Glyph results share one record,
 * so a later lookup overwrites an earlier one.
 */
#include "UiToolkit/DORUText.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

// The shared settings, glyph and symbol lookup, the colour codecs and the markup parser.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Color;
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;

constexpr char16_t kThinSpace = 0x2009;
// The single-precision number nearest to 1/255: channels are multiplied by it, not divided by 255.
constexpr float kInv255 = 1.0f / 255.0f;

// Compares exactly n characters and checks no length, so the caller must know that n characters
// remain at this position.
bool Matches(const char16_t* at, const char* literal, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        if (at[i] != char16_t(literal[i]))
            return false;
    return true;
}

// Joins two hex digits, high one first: "7F" gives 7 << 4 | 15 = 127.
int32_t HexByte(const char16_t* at)
{
    return (DORUMath::HexToDecimal(at[0]) << 4) | DORUMath::HexToDecimal(at[1]);
}

// Tests whether a decoded colour encodes back to the digits it came from. Only the text's side is
// raised to upper case, so "ff8000" matches an encoded "FF8000", while a letter that is no hex
// digit cannot match.
bool SameHexUpper(System::String* encoded, const char16_t* at, int32_t n)
{
    const char16_t* e = encoded->GetChars();
    for (int32_t i = 0; i < n; ++i)
    {
        char16_t c = at[i];
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != e[i])
            return false;
    }
    return true;
}

// The flag a one-letter style tag switches, or null for another letter.
bool* StyleFlag(char16_t letter, bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    // The result points at the caller's own variable, so the opening and the closing tag share
    // this one mapping and differ only in the value they write.
    switch (letter)
    {
    case 'b': return &bold;
    case 'i': return &italic;
    case 'u': return &underline;
    case 's': return &strike;
    case 'c': return &ignoreColor;
    default: return nullptr;
    }
}

// Blends from transparent black towards c by c's own alpha: at alpha 0.5 a red of 1.0 becomes 0.5.
Color Premultiplied(Color c)
{
    return Color::Lerp(DORUText::mInvisible, c, c.a);
}
}

// Takes precedence: while this font exists, the dynamic font is not asked for glyphs, even for a
// character the bitmap font lacks.
UIFont* DORUText::bitmapFont = nullptr;
OrrinEngine::Font* DORUText::dynamicFont = nullptr;
DORUText::GlyphInfo* DORUText::glyph = nullptr;
int32_t DORUText::fontSize = 16;
float DORUText::fontScale = 1.0f;
float DORUText::pixelDensity = 1.0f;
OrrinEngine::FontStyle DORUText::fontStyle = OrrinEngine::FontStyle::Normal;
DORUText::Alignment DORUText::alignment = DORUText::Alignment::Left;
Color DORUText::tint = Color(1.0f, 1.0f, 1.0f, 1.0f);
// The huge defaults make the rectangle and region practically unlimited until a caller sets real
// sizes.
int32_t DORUText::rectWidth = 1000000;
int32_t DORUText::rectHeight = 1000000;
int32_t DORUText::regionWidth = 1000000;
int32_t DORUText::regionHeight = 1000000;
// Zero means no limit on the number of lines.
int32_t DORUText::maxLines = 0;
bool DORUText::gradient = false;
Color DORUText::gradientBottom = Color(1.0f, 1.0f, 1.0f, 1.0f);
Color DORUText::gradientTop = Color(1.0f, 1.0f, 1.0f, 1.0f);
bool DORUText::encoding = false;
float DORUText::spacingX = 0.0f;
float DORUText::spacingY = 0.0f;
bool DORUText::premultiply = false;
DORUText::SymbolStyle DORUText::symbolStyle = DORUText::SymbolStyle::None;
// Written by Update from the settings above; these values stay stale after a setting changes until
// Update runs again.
int32_t DORUText::finalSize = 0;
float DORUText::finalSpacingX = 0.0f;
float DORUText::finalLineHeight = 0.0f;
float DORUText::baseline = 0.0f;
bool DORUText::useSymbols = false;
Color DORUText::mInvisible = Color(0.0f, 0.0f, 0.0f, 0.0f);
// A stack whose last entry is the current colour. Colour tags push onto it and "[-]" pops it.
BetterList<Color>* DORUText::mColors = nullptr;
// Set by a two-digit tag such as "[80]". It lies outside the colour stack, so "[-]" does not
// restore it.
float DORUText::mAlpha = 1.0f;
// Overwritten by each dynamic font lookup, so its values must be read before the next one.
OrrinEngine::CharacterInfo DORUText::mTempChar;
// Scratch widths for CalculateOffsetToFit, which leaves the list empty when it is done.
BetterList<float>* DORUText::mSizes = nullptr;
OrrinEngine::Color32 DORUText::s_c0;
OrrinEngine::Color32 DORUText::s_c1;
float DORUText::mBoldOffset[8] = {-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};

void DORUText::EnsureScratch()
{
    // The glyph stands for all three objects: they are made together, so testing one is enough.
    if (glyph != nullptr)
        return;
    glyph = ScriptRuntime::New<GlyphInfo>();
    mColors = ScriptRuntime::New<BetterList<Color>>();
    mSizes = ScriptRuntime::New<BetterList<float>>();
}

// Derives the values that lookups and layout read. With fontSize 16, pixelDensity 0.5, spacingY 4
// and fontScale 1, finalSize is 32 and finalLineHeight is 20. Without a request, or without a
// dynamic font, the baseline keeps its former value.
void DORUText::Update(bool request)
{
    finalSize = Mathf::RoundToInt(float(fontSize) / pixelDensity);
    finalSpacingX = spacingX * fontScale;
    finalLineHeight = (float(fontSize) + spacingY) * fontScale;
    // Symbols need a bitmap font that has some, markup switched on and a style other than None.
    // Layout loops test this one flag instead of repeating the checks for each character.
    useSymbols = Exists(bitmapFont) && bitmapFont->get_hasSymbols() && encoding && symbolStyle != SymbolStyle::None;

    OrrinEngine::Font* font = dynamicFont;
    if (!Exists(font) || !request)
        return;
    font->RequestCharactersInTexture(ScriptRuntime::Literal<")_-">(), finalSize, fontStyle);
    // The parenthesis is the preferred sample for the vertical extent. A font that lacks it, or
    // gives it no height, is measured by "A" instead, and if that fails too the baseline is 0.
    if (!font->GetCharacterInfo(u')', mTempChar, finalSize, fontStyle) || mTempChar.vert.get_height() == 0.0f)
    {
        font->RequestCharactersInTexture(ScriptRuntime::Literal<"A">(), finalSize, fontStyle);
        if (!font->GetCharacterInfo(u'A', mTempChar, finalSize, fontStyle))
        {
            baseline = 0.0f;
            return;
        }
    }
    // Adds half of the height the sample leaves unused to its top edge. With finalSize 20, yMax 12
    // and yMin -4 this gives 12 + (20 - 16) * 0.5 = 14.
    const float yMax = mTempChar.vert.get_yMax();
    const float yMin = mTempChar.vert.get_yMin();
    baseline = std::round(yMax + (float(finalSize) - yMax + yMin) * 0.5f);
}

// Must use the same size and style as the later GetCharacterInfo calls, so it belongs after
// Update. A bitmap font alone needs no request.
void DORUText::Prepare(System::String* text)
{
    if (Exists(dynamicFont))
        dynamicFont->RequestCharactersInTexture(text, finalSize, fontStyle);
}

BMSymbol* DORUText::GetSymbol(System::String* text, int32_t index, int32_t textLength)
{
    return Exists(bitmapFont) ? bitmapFont->MatchSymbol(text, index, textLength) : nullptr;
}

// Returns the scaled advance without finalSpacingX, which callers add themselves. Zero stands for
// a character without a glyph, and the layout loops skip such characters. Kerning against prev
// applies to bitmap fonts only; a prev of 0 turns it off.
float DORUText::GetGlyphWidth(int32_t ch, int32_t prev)
{
    if (Exists(bitmapFont))
    {
        bool thinSpace = false;
        // A thin space borrows the glyph of the ordinary space and half its advance, rounded down:
        // 7 becomes 3.
        if (ch == kThinSpace)
        {
            thinSpace = true;
            ch = ' ';
        }
        BMFont* bm = bitmapFont->get_bmFont();
        BMGlyph* bmg = bm != nullptr ? bm->GetGlyph(ch) : nullptr;
        if (bmg == nullptr)
            return 0.0f;
        int32_t adv = bmg->advance;
        if (thinSpace)
            adv >>= 1;
        // Kerning is added after the halving, so a thin space gets the full kerning amount.
        return fontScale * float(prev != 0 ? adv + bmg->GetKerning(prev) : adv);
    }
    if (Exists(dynamicFont))
    {
        // The font measures at finalSize, which was divided by pixelDensity, so the density is
        // multiplied back in here.
        if (dynamicFont->GetCharacterInfo(char16_t(ch), mTempChar, finalSize, fontStyle))
            return mTempChar.width * fontScale * pixelDensity;
    }
    return 0.0f;
}

DORUText::GlyphInfo* DORUText::BitmapGlyph(BMFont* bm, int32_t ch, int32_t prev)
{
    return BitmapGlyph(bm->GetGlyph(ch == kThinSpace ? ' ' : ch), ch, prev);
}

// Fills the shared record from the font's integer metrics. Here ch serves only to recognise the
// thin space, because the glyph has already been chosen.
DORUText::GlyphInfo* DORUText::BitmapGlyph(BMGlyph* bmg, int32_t ch, int32_t prev)
{
    if (bmg == nullptr)
        return nullptr;
    const bool thinSpace = ch == kThinSpace;
    const int32_t kern = prev != 0 ? bmg->GetKerning(prev) : 0;
    EnsureScratch();
    GlyphInfo* g = glyph;
    // Kerning moves the quad as well as the advance below. With offsetX 1, kern -1, width 8,
    // offsetY 2 and height 10, the corners are (0, -12) and (8, -2).
    g->v0.x = float(bmg->offsetX + kern);
    g->v1.y = float(-bmg->offsetY);
    g->v1.x = g->v0.x + float(bmg->width);
    g->v0.y = g->v1.y - float(bmg->height);
    // Texture corners stay in the glyph record's own integer units and are not divided by a
    // texture size here. The lower corner takes y + height because the record's y grows downwards.
    g->u0 = Vector2(float(bmg->x), float(bmg->y + bmg->height));
    g->u2 = Vector2(float(bmg->x + bmg->width), float(bmg->y));
    g->u1 = Vector2(g->u0.x, g->u2.y);
    g->u3 = Vector2(g->u2.x, g->u0.y);
    int32_t adv = bmg->advance;
    if (thinSpace)
        adv >>= 1;
    g->advance = float(adv + kern);
    g->channel = bmg->channel;
    if (fontScale != 1.0f)
    {
        g->v0 = g->v0 * fontScale;
        g->v1 = g->v1 * fontScale;
        g->advance *= fontScale;
    }
    return g;
}

// The returned record is the shared one, so callers must use or copy its values before asking for
// another glyph. GetGlyphWidth gives the same advance without filling it.
DORUText::GlyphInfo* DORUText::GetGlyph(int32_t ch, int32_t prev)
{
    if (Exists(bitmapFont))
    {
        BMFont* bm = bitmapFont->get_bmFont();
        return bm != nullptr ? BitmapGlyph(bm, ch, prev) : nullptr;
    }
    if (Exists(dynamicFont))
    {
        if (!dynamicFont->GetCharacterInfo(char16_t(ch), mTempChar, finalSize, fontStyle))
            return nullptr;
        EnsureScratch();
        GlyphInfo* g = glyph;
        const OrrinEngine::Rect& vert = mTempChar.vert;
        const OrrinEngine::Rect& uv = mTempChar.uv;
        g->v0.x = vert.get_xMin();
        g->v1.x = g->v0.x + vert.get_width();
        // Vertical positions are taken relative to the baseline from Update. Since yMax minus the
        // height is yMin, v1.y comes out as yMin - baseline.
        g->v0.y = vert.get_yMax() - baseline;
        g->v1.y = g->v0.y - vert.get_height();
        g->u0 = Vector2(uv.get_xMin(), uv.get_yMin());
        g->u2 = Vector2(uv.get_xMax(), uv.get_yMax());
        if (!mTempChar.flipped)
        {
            g->u1 = Vector2(g->u0.x, g->u2.y);
            g->u3 = Vector2(g->u2.x, g->u0.y);
        }
        else
        {
            // A flipped character lies turned in the font texture, so the two remaining corners
            // trade places while u0 and u2 stay as they are.
            g->u1 = Vector2(g->u2.x, g->u0.y);
            g->u3 = Vector2(g->u0.x, g->u2.y);
        }
        g->advance = mTempChar.width;
        g->channel = 0;
        // Rounding comes before scaling, so corners land on whole pixels of the font at finalSize;
        // after a fractional scale they may be fractional again.
        g->v0 = Vector2(std::round(g->v0.x), std::round(g->v0.y));
        g->v1 = Vector2(std::round(g->v1.x), std::round(g->v1.y));
        const float scale = fontScale * pixelDensity;
        if (scale != 1.0f)
        {
            g->v0 = g->v0 * scale;
            g->v1 = g->v1 * scale;
            g->advance *= scale;
        }
        return g;
    }
    return nullptr;
}

// Here index is the position of the bracket, and the two digits follow it: "[80]" gives 128 / 255,
// about 0.502.
float DORUText::ParseAlpha(System::String* text, int32_t index)
{
    return Mathf::Clamp01(float(HexByte(text->GetChars() + index + 1)) / 255.0f);
}

// Here offset is the first digit, not the bracket, and six characters must follow from there.
// Digits are not validated; ParseSymbol does that by encoding the result again.
Color DORUText::ParseColor24(System::String* text, int32_t offset)
{
    const char16_t* at = text->GetChars() + offset;
    return Color(float(HexByte(at)) * kInv255, float(HexByte(at + 2)) * kInv255, float(HexByte(at + 4)) * kInv255,
                 1.0f);
}

Color DORUText::ParseColor32(System::String* text, int32_t offset)
{
    const char16_t* at = text->GetChars() + offset;
    return Color(float(HexByte(at)) * kInv255, float(HexByte(at + 2)) * kInv255, float(HexByte(at + 4)) * kInv255,
                 float(HexByte(at + 6)) * kInv255);
}

// The closing "[-]" pops the colour that the opening tag pushed, and "[/c]" clears the flag that
// "[c]" set, so text after the result keeps its former colour.
System::String* DORUText::EncodeColor(System::String* text, Color c)
{
    return System::String::Concat(
        System::String::Concat(ScriptRuntime::Literal<"[c][">(), EncodeColor24(c), ScriptRuntime::Literal<"]">()),
        text, ScriptRuntime::Literal<"[-][/c]">());
}

System::String* DORUText::EncodeAlpha(float a)
{
    // Values outside 0 to 1 are clamped to fit two digits: 1.2 gives 306, then 255.
    const int32_t i = std::clamp(Mathf::RoundToInt(a * 255.0f), 0, 255);
    return DORUMath::DecimalToHex8(i);
}

System::String* DORUText::EncodeColor24(Color c)
{
    // Alpha sits in the low byte and is shifted out. The shift is unsigned because a red of 128 or
    // more sets the sign bit, which a signed shift would spread: 0xFF800080 must become
    // 0x00FF8000.
    return DORUMath::DecimalToHex24(int32_t(uint32_t(DORUMath::ColorToInt(c)) >> 8));
}

System::String* DORUText::EncodeColor32(Color c)
{
    return DORUMath::DecimalToHex32(DORUMath::ColorToInt(c));
}

bool DORUText::ParseSymbol(System::String* text, int32_t& index)
{
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike, ignoreColor);
}

// Tries tag forms from the shortest to the longest, and each length check guards the reads that
// follow it. A bracket that opens no known tag returns false and stays ordinary text. A null
// colors list still recognises colour tags and moves past them, which is what stripping and
// wrapping rely on.
bool DORUText::ParseSymbol(System::String* text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                           int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    const int32_t length = text->get_Length();
    const char16_t* chars = text->GetChars();
    const int32_t i = index;
    if (i + 3 > length || chars[i] != '[')
        return false;
    const char16_t* at = chars + i;

    if (at[2] == ']')
    {
        if (at[1] == '-')
        {
            // The bottom colour is the base and stays, so surplus "[-]" tags are consumed without
            // emptying the stack.
            if (colors != nullptr && colors->size > 1)
                colors->RemoveAt(colors->size - 1);
            index += 3;
            return true;
        }
        if (bool* flag = StyleFlag(at[1], bold, italic, underline, strike, ignoreColor))
        {
            *flag = true;
            index += 3;
            return true;
        }
    }

    if (i + 4 > length)
        return false;
    if (at[3] == ']')
    {
        if (at[1] == '/')
        {
            if (bool* flag = StyleFlag(at[2], bold, italic, underline, strike, ignoreColor))
            {
                *flag = false;
                index += 4;
                return true;
            }
        }
        if (IsHex(at[1]) && IsHex(at[2]))
        {
            // This writes shared state even when colors is null, so merely walking over a text can
            // change mAlpha.
            mAlpha = float(HexByte(at + 1)) / 255.0f;
            index += 4;
            return true;
        }
    }

    if (i + 5 > length)
        return false;
    if (at[4] == ']')
    {
        if (Matches(at, "[sub]", 5))
        {
            sub = 1;
            index += 5;
            return true;
        }
        if (Matches(at, "[sup]", 5))
        {
            sub = 2;
            index += 5;
            return true;
        }
    }

    if (i + 6 > length)
        return false;
    if (at[5] == ']')
    {
        if (Matches(at, "[/sub]", 6) || Matches(at, "[/sup]", 6))
        {
            // Subscript and superscript share one state, 1 or 2, so they do not nest and either
            // closing tag returns to normal.
            sub = 0;
            index += 6;
            return true;
        }
        if (Matches(at, "[/url]", 6))
        {
            index += 6;
            return true;
        }
    }

    if (Matches(at + 1, "url=", 4))
    {
        // The address may have any length, so the tag ends at the next bracket. If there is none,
        // the rest of the text counts as part of the tag.
        const int32_t close = text->IndexOf(u']', i + 4);
        index = close != -1 ? close + 1 : length;
        return true;
    }

    if (i + 8 > length)
        return false;
    if (at[7] == ']')
    {
        // Decoding and encoding again proves that all six characters are hex digits. A bracketed
        // word such as "[window]" fails the comparison and stays text.
        Color c = ParseColor24(text, i + 1);
        if (!SameHexUpper(EncodeColor24(c), at + 1, 6))
            return false;
        if (colors != nullptr)
        {
            // The alpha comes from the colour below; an empty stack (a caller that gave no base colour) keeps the
            // tag's own opaque alpha instead of reading before the list.
            if (colors->size > 0)
                c.a = (*colors)[colors->size - 1].a;
            if (premultiply && c.a != 1.0f)
                c = Premultiplied(c);
            colors->Add(c);
        }
        index += 8;
        return true;
    }

    if (i + 10 > length || at[9] != ']')
        return false;
    // The same round trip for eight digits. This form carries its own alpha, so nothing is taken
    // from the colour below.
    Color c = ParseColor32(text, i + 1);
    if (!SameHexUpper(EncodeColor32(c), at + 1, 8))
        return false;
    if (colors != nullptr)
    {
        if (premultiply && c.a != 1.0f)
            c = Premultiplied(c);
        colors->Add(c);
    }
    index += 10;
    return true;
}

bool DORUText::IsHex(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Returns the same string object when no tag is found; the builder is made only at the first tag.
System::String* DORUText::StripSymbols(System::String* text)
{
    if (text == nullptr)
        return nullptr;
    // Characters are copied as the walk passes them, which removes the same tags as cutting them out in place.
    System::Text::StringBuilder* out = nullptr;
    const int32_t length = text->get_Length();
    const char16_t* chars = text->GetChars();
    int32_t copied = 0;
    for (int32_t i = 0; i < length;)
    {
        if (chars[i] == '[')
        {
            int32_t end = i;
            if (ParseSymbol(text, end))
            {
                if (out == nullptr)
                    out = ScriptRuntime::New<System::Text::StringBuilder>(length);
                // Appends the run between the last tag and this one. For "a[b]c" that is "a", then
                // copied becomes 4 and the final append adds "c".
                out->AppendUtf16(chars + copied, i - copied);
                i = end;
                copied = end;
                continue;
            }
        }
        ++i;
    }
    if (out == nullptr)
        return text;
    out->AppendUtf16(chars + copied, length - copied);
    return out->ToString();
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TextAlignment, "", "Alignment", UiToolkit::GetScriptImage,
                         GRUM_ENUM_DORUTextAlignment)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, SymbolStyle, "", "SymbolStyle", UiToolkit::GetScriptImage,
                         GRUM_ENUM_DORUTextSymbolStyle)

SCRIPT_DEFINE_CLASS(UiToolkit::DORUText::GlyphInfo, System::Object, "", "GlyphInfo", UiToolkit::GetScriptImage)
{
    // Each field is registered by name, so a field added to the class needs its own entry here to
    // be listed.
    SCRIPT_FIELD(v0);
    SCRIPT_FIELD(v1);
    SCRIPT_FIELD(u0);
    SCRIPT_FIELD(u1);
    SCRIPT_FIELD(u2);
    SCRIPT_FIELD(u3);
    SCRIPT_FIELD(advance);
    SCRIPT_FIELD(channel);
}

SCRIPT_DEFINE_CLASS(UiToolkit::DORUText, System::Object, "", "DORUText", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::DORUText;
    builder.StaticField<&Self::bitmapFont>("bitmapFont");
    builder.StaticField<&Self::dynamicFont>("dynamicFont");
    builder.StaticField<&Self::glyph>("glyph");
    builder.StaticField<&Self::fontSize>("fontSize");
    builder.StaticField<&Self::fontScale>("fontScale");
    builder.StaticField<&Self::pixelDensity>("pixelDensity");
    builder.StaticField<&Self::tint>("tint");
    builder.StaticField<&Self::rectWidth>("rectWidth");
    builder.StaticField<&Self::rectHeight>("rectHeight");
    builder.StaticField<&Self::regionWidth>("regionWidth");
    builder.StaticField<&Self::regionHeight>("regionHeight");
    builder.StaticField<&Self::maxLines>("maxLines");
    builder.StaticField<&Self::gradient>("gradient");
    builder.StaticField<&Self::encoding>("encoding");
    builder.StaticField<&Self::premultiply>("premultiply");
    builder.StaticField<&Self::finalSize>("finalSize");
    builder.StaticField<&Self::finalLineHeight>("finalLineHeight");
    // These two are public in the C++ class but are registered as private.
    builder.StaticField<&Self::mColors>("mColors", kFieldPrivate);
    builder.StaticField<&Self::mSizes>("mSizes", kFieldPrivate);
    // Update is overloaded, so the cast is needed to choose the version that takes a bool.
    builder.Method<static_cast<void (*)(bool)>(&Self::Update)>("Update");
    SCRIPT_METHOD(Prepare);
    SCRIPT_METHOD(StripSymbols);
    SCRIPT_METHOD(CalculatePrintedSize);
    SCRIPT_METHOD(CalculateOffsetToFit);
    SCRIPT_METHOD(GetEndOfLineThatFits);
    SCRIPT_METHOD(Print);
    SCRIPT_METHOD(EncodeAlpha);
    SCRIPT_METHOD(EncodeColor24);
    SCRIPT_METHOD(EncodeColor32);
}
