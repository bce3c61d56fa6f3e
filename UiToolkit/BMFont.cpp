/*
 * Holds a bitmap font's glyphs, with their rectangles, offsets and kerning, and finds them by
 * index. mSaved is the stored list, and mDict is a lookup that GetGlyph builds from it when the
 * lookup is empty. Creating a glyph adds to both and Clear empties both; a change made to mSaved
 * alone would not show in a lookup already built.
 */
#include "UiToolkit/BMFont.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

// The list is flat, with each previous character followed by its amount. In {65, -2, 86, -1},
// asking for 86 gives -1. An unlisted character, or 0, gives no kerning.
int32_t BMGlyph::GetKerning(int32_t previousChar)
{
    if (kerning == nullptr || previousChar == 0)
        return 0;
    const int32_t count = kerning->get_Count();
    // Steps by two so that an amount is never taken for a character; the i + 1 test ignores an
    // unpaired last entry.
    for (int32_t i = 0; i + 1 < count; i += 2)
        if ((*kerning)[i] == previousChar)
            return (*kerning)[i + 1];
    return 0;
}

// Overwrites the character's pair if there is one, so repeated calls do not pile up duplicates
// behind the first match that GetKerning returns.
void BMGlyph::SetKerning(int32_t previousChar, int32_t amount)
{
    if (kerning == nullptr)
        kerning = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
    const int32_t count = kerning->get_Count();
    for (int32_t i = 0; i + 1 < count; i += 2)
    {
        if ((*kerning)[i] == previousChar)
        {
            (*kerning)[i + 1] = amount;
            return;
        }
    }
    kerning->Add(previousChar);
    kerning->Add(amount);
}

// Cuts the glyph's rectangle to the given bounds. With x 2, width 10 and bounds 5 to 10, the left
// cut gives x 5, width 7 and 3 more offsetX, and the right cut leaves width 5. The offset grows by
// what is cut, so the remaining part is drawn in its old place; advance does not change.
void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // The far edges are taken before x and y move. A left or top cut does not shift them, so they
    // still hold for the tests below.
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin)
    {
        const int32_t d = xMin - x;
        x += d;
        width -= d;
        offsetX += d;
    }
    if (y < yMin)
    {
        const int32_t d = yMin - y;
        y += d;
        height -= d;
        offsetY += d;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}

BMFont::BMFont()
    : mSaved(ScriptRuntime::New<System::Collections::Generic::List<BMGlyph*>>()),
      mDict(ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, BMGlyph*>>())
{
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing)
{
    // Runs on the first lookup, and again after Clear or while the font has no glyphs.
    if (mDict->get_Count() == 0)
    {
        const int32_t count = mSaved->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            BMGlyph* glyph = (*mSaved)[i];
            // Stored data may repeat an index; the first entry answers for it.
            if (glyph != nullptr && !mDict->ContainsKey(glyph->index))
                mDict->Add(glyph->index, glyph);
        }
    }
    BMGlyph* glyph = nullptr;
    if (mDict->TryGetValue(index, glyph))
        return glyph;
    if (!createIfMissing)
        return nullptr;
    glyph = ScriptRuntime::New<BMGlyph>();
    glyph->index = index;
    // Added to the list as well as the lookup, because only the list is serialised.
    mSaved->Add(glyph);
    mDict->Add(index, glyph);
    return glyph;
}

void BMFont::Clear()
{
    mDict->Clear();
    mSaved->Clear();
}

// Does nothing for a font that is not valid. The lookup needs no rebuild, since it points to the
// same glyph objects and their indices stay the same.
void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    if (!get_isValid())
        return;
    const int32_t count = mSaved->get_Count();
    for (int32_t i = 0; i < count; ++i)
        if (BMGlyph* glyph = (*mSaved)[i])
            glyph->Trim(xMin, yMin, xMax, yMax);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::BMGlyph, System::Object, "", "BMGlyph", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(offsetX);
    SCRIPT_FIELD(offsetY);
    SCRIPT_FIELD(advance);
    SCRIPT_FIELD(channel);
    SCRIPT_FIELD(kerning);
    SCRIPT_METHOD(GetKerning);
    SCRIPT_METHOD(SetKerning);
    SCRIPT_METHOD(Trim);
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::BMFont, System::Object, "", "BMFont", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::BMFont;
    SCRIPT_FIELD(mSize, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mBase, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mWidth, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mHeight, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSpriteName, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSaved, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Left out of the stored data because GetGlyph can rebuild it from mSaved.
    SCRIPT_FIELD(mDict, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_charSize);
    SCRIPT_METHOD(set_charSize);
    SCRIPT_METHOD(get_baseOffset);
    SCRIPT_METHOD(set_baseOffset);
    SCRIPT_METHOD(get_texWidth);
    SCRIPT_METHOD(set_texWidth);
    SCRIPT_METHOD(get_texHeight);
    SCRIPT_METHOD(set_texHeight);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
    SCRIPT_METHOD(get_glyphCount);
    SCRIPT_METHOD(get_glyphs);
    // The casts choose between the two GetGlyph overloads registered under one name.
    builder.Method<static_cast<UiToolkit::BMGlyph* (Self::*)(int32_t, bool)>(&Self::GetGlyph)>("GetGlyph");
    builder.Method<static_cast<UiToolkit::BMGlyph* (Self::*)(int32_t)>(&Self::GetGlyph)>("GetGlyph");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Trim);
}
