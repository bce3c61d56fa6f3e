#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Text/Font.h"
#include "UiToolkit/BetterList.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Text
{
class StringBuilder;
}

// The toolkit's text engine. One set of static settings describes the text being processed now: a label writes
// them before every measuring, wrapping or printing call, and every operation reads them. Lookups, the colour
// stack and the scratch records are shared and reused, so nothing here allocates per character. Main thread only.

namespace UiToolkit
{

class BMFont;
class BMGlyph;
class BMSymbol;
class UIFont;

#define GRUM_ENUM_DORUTextAlignment(ENTRY) \
    ENTRY(Automatic, 0) \
    ENTRY(Left, 1) \
    ENTRY(Center, 2) \
    ENTRY(Right, 3) \
    ENTRY(Justified, 4)
enum class TextAlignment : int32_t
{
    GRUM_ENUM_DORUTextAlignment(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextAlignment);

#define GRUM_ENUM_DORUTextSymbolStyle(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Normal, 1) \
    ENTRY(Colored, 2)
enum class SymbolStyle : int32_t
{
    GRUM_ENUM_DORUTextSymbolStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SymbolStyle);

class DORUText : public System::Object
{
    SCRIPT_CLASS(DORUText)
public:
    using Alignment = TextAlignment;
    using SymbolStyle = UiToolkit::SymbolStyle;

    // One placed character: two opposite corners, the four texture corners, the advance and the packed channel.
    class GlyphInfo : public System::Object
    {
        SCRIPT_CLASS(GlyphInfo)
    public:
        GlyphInfo() {}
        OrrinEngine::Vector2 v0;
        OrrinEngine::Vector2 v1;
        OrrinEngine::Vector2 u0;
        OrrinEngine::Vector2 u1;
        OrrinEngine::Vector2 u2;
        OrrinEngine::Vector2 u3;
        float advance = 0.0f;
        int32_t channel = 0;
    };

    // Settings and derived values.
    static void Update() { Update(true); }
    static void Update(bool request);
    static void Prepare(System::String* text);
    static BMSymbol* GetSymbol(System::String* text, int32_t index, int32_t textLength);
    static float GetGlyphWidth(int32_t ch, int32_t prev);
    // Fills and returns the shared `glyph`; null for a character the font lacks.
    static GlyphInfo* GetGlyph(int32_t ch, int32_t prev);

    // Colour codecs and markup.
    static float ParseAlpha(System::String* text, int32_t index);
    static OrrinEngine::Color ParseColor(System::String* text, int32_t offset) { return ParseColor24(text, offset); }
    static OrrinEngine::Color ParseColor24(System::String* text, int32_t offset);
    static OrrinEngine::Color ParseColor32(System::String* text, int32_t offset);
    static System::String* EncodeColor(OrrinEngine::Color c) { return EncodeColor24(c); }
    static System::String* EncodeColor(System::String* text, OrrinEngine::Color c);
    static System::String* EncodeAlpha(float a);
    static System::String* EncodeColor24(OrrinEngine::Color c);
    static System::String* EncodeColor32(OrrinEngine::Color c);
    static bool ParseSymbol(System::String* text, int32_t& index);
    // On success moves index past the tag and applies it; on failure changes nothing.
    static bool ParseSymbol(System::String* text, int32_t& index, BetterList<OrrinEngine::Color>* colors,
                            bool premultiply, int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike,
                            bool& ignoreColor);
    static bool IsHex(char16_t ch);
    static System::String* StripSymbols(System::String* text);

    // Measuring, wrapping and alignment.
    static OrrinEngine::Vector2 CalculatePrintedSize(System::String* text);
    static int32_t CalculateOffsetToFit(System::String* text);
    static System::String* GetEndOfLineThatFits(System::String* text);
    static bool WrapText(System::String* text, System::String*& finalText) { return WrapText(text, finalText, false); }
    // With keepCharCount no character is inserted, so positions in the result match those in the text.
    static bool WrapText(System::String* text, System::String*& finalText, bool keepCharCount);
    static void Align(BetterList<OrrinEngine::Vector3>* verts, int32_t indexOffset, float printedWidth);

    // Printing; uvs and cols may be null.
    static void Print(System::String* text, BetterList<OrrinEngine::Vector3>* verts,
                      BetterList<OrrinEngine::Vector2>* uvs, BetterList<OrrinEngine::Color32>* cols);

    // Character positions, caret and selection.
    static void PrintApproximateCharacterPositions(System::String* text, BetterList<OrrinEngine::Vector3>* verts,
                                                   BetterList<int32_t>* indices);
    static void PrintExactCharacterPositions(System::String* text, BetterList<OrrinEngine::Vector3>* verts,
                                             BetterList<int32_t>* indices);
    static int32_t GetExactCharacterIndex(BetterList<OrrinEngine::Vector3>* verts, BetterList<int32_t>* indices,
                                          OrrinEngine::Vector2 pos);
    static int32_t GetApproximateCharacterIndex(BetterList<OrrinEngine::Vector3>* verts, BetterList<int32_t>* indices,
                                                OrrinEngine::Vector2 pos);
    static void PrintCaretAndSelection(System::String* text, int32_t start, int32_t end,
                                       BetterList<OrrinEngine::Vector3>* caret,
                                       BetterList<OrrinEngine::Vector3>* highlight);

    static bool IsSpace(int32_t ch) { return ch == ' ' || ch == 0x200a || ch == 0x200b || ch == 0x2009; }

    static UIFont* bitmapFont;
    static OrrinEngine::Font* dynamicFont;
    static GlyphInfo* glyph;
    static int32_t fontSize;
    static float fontScale;
    static float pixelDensity;
    static OrrinEngine::FontStyle fontStyle;
    static Alignment alignment;
    static OrrinEngine::Color tint;
    static int32_t rectWidth;
    static int32_t rectHeight;
    static int32_t regionWidth;
    static int32_t regionHeight;
    static int32_t maxLines;
    static bool gradient;
    static OrrinEngine::Color gradientBottom;
    static OrrinEngine::Color gradientTop;
    static bool encoding;
    static float spacingX;
    static float spacingY;
    static bool premultiply;
    static SymbolStyle symbolStyle;
    static int32_t finalSize;
    static float finalSpacingX;
    static float finalLineHeight;
    static float baseline;
    static bool useSymbols;
    static OrrinEngine::Color mInvisible;
    static BetterList<OrrinEngine::Color>* mColors;
    static float mAlpha;
    static OrrinEngine::CharacterInfo mTempChar;
    static BetterList<float>* mSizes;
    static OrrinEngine::Color32 s_c0;
    static OrrinEngine::Color32 s_c1;
    static float mBoldOffset[8];

private:
    // Print's state between its steps.
    class Printer;
    // The shared glyph, colour stack and width list, made on first use.
    static void EnsureScratch();
    // GetGlyph's bitmap half, for callers that resolved the font's glyph table once.
    static GlyphInfo* BitmapGlyph(BMFont* bm, int32_t ch, int32_t prev);
    // The same from the font's glyph record for ch, already looked up (null when the font has none).
    static GlyphInfo* BitmapGlyph(BMGlyph* bmg, int32_t ch, int32_t prev);
    static void EndLine(System::Text::StringBuilder*& s);
    static void ReplaceSpaceWithNewline(System::Text::StringBuilder*& s);
};

}
