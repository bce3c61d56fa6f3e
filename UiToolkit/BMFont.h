#pragma once

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

#include <cstdint>

namespace System
{
class String;
}

// The glyph table of one bitmap font: where each character lies in the font texture and how it sits on a line,
// with its kerning pairs. It arrives filled from the data; the index by character is built on the first lookup.

namespace UiToolkit
{

class BMGlyph : public System::Object
{
    SCRIPT_CLASS(BMGlyph)
public:
    BMGlyph() {}

    // 0 for a missing pair and for no previous character.
    int32_t GetKerning(int32_t previousChar);
    void SetKerning(int32_t previousChar, int32_t amount);
    // Clips the rectangle to the given one, moving the offsets so the visible part stays where it was.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    int32_t channel = 0;
    // Flat (previous character, amount) pairs; null until the first SetKerning.
    System::Collections::Generic::List<int32_t>* kerning = nullptr;
};

class BMFont : public System::Object
{
    SCRIPT_CLASS(BMFont)
public:
    BMFont();

    bool get_isValid() { return mSaved->get_Count() > 0; }
    int32_t get_charSize() { return mSize; }
    void set_charSize(int32_t value) { mSize = value; }
    int32_t get_baseOffset() { return mBase; }
    void set_baseOffset(int32_t value) { mBase = value; }
    int32_t get_texWidth() { return mWidth; }
    void set_texWidth(int32_t value) { mWidth = value; }
    int32_t get_texHeight() { return mHeight; }
    void set_texHeight(int32_t value) { mHeight = value; }
    System::String* get_spriteName() { return mSpriteName; }
    void set_spriteName(System::String* value) { mSpriteName = value; }
    int32_t get_glyphCount() { return get_isValid() ? mSaved->get_Count() : 0; }
    System::Collections::Generic::List<BMGlyph*>* get_glyphs() { return mSaved; }

    // The index is built only while it is empty: glyphs appended to the list afterwards are not found.
    BMGlyph* GetGlyph(int32_t index, bool createIfMissing);
    BMGlyph* GetGlyph(int32_t index) { return GetGlyph(index, false); }
    void Clear();
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    int32_t mSize = 16;
    int32_t mBase = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    System::String* mSpriteName = nullptr;
    System::Collections::Generic::List<BMGlyph*>* mSaved = nullptr;
    System::Collections::Generic::Dictionary<int32_t, BMGlyph*>* mDict = nullptr;
};

}
