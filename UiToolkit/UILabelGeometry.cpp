/*
 * Turns a label's processed text into vertices and answers which character, word or link lies at a
 * point. Filling prints the glyphs, moves them to the pivot and then builds the effect by repeated
 * copying. Queries print character positions into the static scratch lists, apply the same
 * ApplyOffset and search them, so hits agree with what is drawn. World positions are first brought
 * into local space, and word and link lookups go on from the character index found. The text
 * engine works from static settings, so UpdateDORUText has to come before any override or DORUText
 * call.
 */
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UIGeometry.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

// The label's fill with its shadow and outline copies, the placement of the printed text in the rectangle, and
// the queries between positions and characters.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Color;
using OrrinEngine::Color32;
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// Scales the colour channels by alpha for shaders that expect them already multiplied: red 0.8 at
// alpha 0.5 becomes 0.4, and alpha stays 0.5.
Color Premultiply(Color c)
{
    return Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

// An offset pass copies the vertices the previous pass appended.
constexpr float kOutline8Offsets[] = {-1, 0, 1, 0, 0, 1, 0, -1};

// The caret keys of a keyboard, by their key codes.
constexpr OrrinEngine::KeyCode kLabelHomeKey = OrrinEngine::KeyCode(278);
constexpr OrrinEngine::KeyCode kLabelEndKey = OrrinEngine::KeyCode(279);
}

void UILabel::LabelOnFill(Vector3List* verts, Vector2List* uvs, Color32List* cols)
{
    if (!get_isValid())
        return;
    // Vertices already in the lists belong to someone else; the effect passes and the offset begin
    // after them.
    int32_t offset = verts->size;
    Color col = mColor;
    col.a = finalAlpha;
    if (Exists(mFont) && mFont->get_premultipliedAlphaShader())
        col = Premultiply(col);
    // In linear colour space the channels are raised to the power 2.2, so 0.5 becomes about 0.218.
    // Alpha is coverage, not a colour, and is left as it is.
    if (OrrinEngine::QualitySettings::get_activeColorSpace() == OrrinEngine::ColorSpace::Linear)
    {
        col.r = std::pow(col.r, 2.2f);
        col.g = std::pow(col.g, 2.2f);
        col.b = std::pow(col.b, 2.2f);
    }

    System::String* text = get_processedText();
    const int32_t start = verts->size;
    UpdateDORUText();
    DORUText::tint = col;
    DORUText::Print(text, verts, uvs, cols);
    ResetFontStatics();

    ApplyOffset(verts, start);
    // With a packed font shader the fill ends here, so neither the effect passes nor onPostFill
    // run.
    if (Exists(mFont) && mFont->get_packedFontShader())
        return;

    if (mEffectStyle != Effect::None)
    {
        int32_t end = verts->size;
        const float x = mEffectDistance.x;
        const float y = mEffectDistance.y;
        ApplyShadow(verts, uvs, cols, offset, end, x, -y);
        if (mEffectStyle == Effect::Outline || mEffectStyle == Effect::Outline8)
        {
            const float passes[] = {-x, y, x, y, -x, -y};
            for (int32_t p = 0; p < 3; ++p)
            {
                // Moves the range on to the copies the last pass appended, which are still
                // unshifted. Every pass thus measures its shift from the text's real place. For
                // 100 vertices starting at 0 the ranges are 0 to 100, 100 to 200 and so on.
                offset = end;
                end = verts->size;
                ApplyShadow(verts, uvs, cols, offset, end, passes[p * 2], passes[p * 2 + 1]);
            }
            if (mEffectStyle == Effect::Outline8)
            {
                for (int32_t p = 0; p < 4; ++p)
                {
                    offset = end;
                    end = verts->size;
                    ApplyShadow(verts, uvs, cols, offset, end, kOutline8Offsets[p * 2] * x,
                                kOutline8Offsets[p * 2 + 1] * y);
                }
            }
        }
    }
    // The offset passed on is the start of the last pass's range: with 100 vertices from 0 it is 0
    // for no effect or Shadow, and 300 for Outline.
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

// Shifts the vertices from start onwards by the pivot and returns the shift used. Earlier entries
// are untouched, so calling it twice on one range would move that range twice.
Vector2 UILabel::ApplyOffset(Vector3List* verts, int32_t start)
{
    const Vector2 po = get_pivotOffset();
    float fx = Mathf::Lerp(0.0f, float(-mWidth), po.x);
    // The two terms add up to the text height scaled by 1 - po.y. With a height of 40, a text
    // height of 20 and a pivot of 0.5 they are 20 and -10, giving 10.
    float fy = Mathf::Lerp(float(mHeight), 0.0f, po.y) + Mathf::Lerp(mCalculatedSize.y - float(mHeight), 0.0f, po.y);
    // Whole-unit shifts keep the glyphs from landing between units when the width or height is
    // odd.
    fx = std::round(fx);
    fy = std::round(fy);
    Vector3* v = verts->buffer != nullptr ? verts->buffer->Data() : nullptr;
    for (int32_t i = start; i < verts->size; ++i)
    {
        v[i].x += fx;
        v[i].y += fy;
    }
    return Vector2(fx, fy);
}

// Appends an unshifted copy of each vertex in the range, then shifts and recolours the original.
// The copy comes later in the lists, so the text follows its shadow in drawing order. The end is
// fixed by the caller, as the lists grow during the loop.
void UILabel::ApplyShadow(Vector3List* verts, Vector2List* uvs, Color32List* cols, int32_t start, int32_t end,
                          float x, float y)
{
    Color c = mEffectColor;
    c.a *= finalAlpha;
    const bool pma = Exists(mFont) && mFont->get_premultipliedAlphaShader();
    const Color32 col = Color32(pma ? Premultiply(c) : c);
    for (int32_t i = start; i < end; ++i)
    {
        verts->Add((*verts)[i]);
        uvs->Add((*uvs)[i]);
        cols->Add((*cols)[i]);
        // Taken only after the Add calls, because a growing list may move its storage and leave an
        // earlier reference dangling.
        Vector3& v = (*verts)[i];
        v.x += x;
        v.y += y;
        Color32& uc = (*cols)[i];
        // A fully opaque vertex takes the ready-made colour. Otherwise its own alpha scales the
        // effect's: 51 of 255 is 0.2, which with an effect alpha of 0.5 gives 0.1.
        if (uc.a == 255)
            uc = col;
        else
        {
            Color fc = c;
            fc.a = (float(uc.a) / 255.0f) * c.a;
            uc = Color32(pma ? Premultiply(fc) : fc);
        }
    }
}

int32_t UILabel::CalculateOffsetToFit(System::String* text)
{
    UpdateDORUText();
    // Set after UpdateDORUText so that they override the label's own settings; markup and symbols
    // are then treated as plain characters.
    DORUText::encoding = false;
    DORUText::symbolStyle = DORUText::SymbolStyle::None;
    const int32_t offset = DORUText::CalculateOffsetToFit(text);
    ResetFontStatics();
    return offset;
}

int32_t UILabel::GetCharacterIndexAtPosition(Vector3 worldPos, bool precise)
{
    const Vector3 local = get_cachedTransform()->InverseTransformPoint(worldPos);
    return GetCharacterIndexAtPosition(Vector2(local.x, local.y), precise);
}

// Returns 0 for an invalid label, for empty text and when no positions were printed, so 0 does not
// prove a hit.
int32_t UILabel::GetCharacterIndexAtPosition(Vector2 localPos, bool precise)
{
    if (!get_isValid())
        return 0;
    System::String* text = get_processedText();
    if (IsEmpty(text))
        return 0;
    EnsureStatics();
    UpdateDORUText();
    if (precise)
        DORUText::PrintExactCharacterPositions(text, mTempVerts, mTempIndices);
    else
        DORUText::PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
    int32_t index = 0;
    if (mTempVerts->size > 0)
    {
        // The printed positions must be in the widget's space before they are compared with
        // localPos.
        ApplyOffset(mTempVerts, 0);
        index = precise ? DORUText::GetExactCharacterIndex(mTempVerts, mTempIndices, localPos)
                        : DORUText::GetApproximateCharacterIndex(mTempVerts, mTempIndices, localPos);
        mTempVerts->Clear();
        mTempIndices->Clear();
    }
    ResetFontStatics();
    return index;
}

// Moves a probe point from the current character in the key's direction and looks up the character
// nearest to it. If the index is not found or the probe leads back to it, the key decides between
// the start and the end of the text.
int32_t UILabel::GetCharacterIndex(int32_t currentIndex, OrrinEngine::KeyCode key)
{
    if (!get_isValid())
        return currentIndex;
    System::String* text = get_processedText();
    if (IsEmpty(text))
        return 0;
    const float def = float(get_defaultFontSize());
    EnsureStatics();
    UpdateDORUText();
    DORUText::PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
    if (mTempVerts->size > 0)
    {
        ApplyOffset(mTempVerts, 0);
        for (int32_t i = 0; i < mTempIndices->size; ++i)
        {
            if ((*mTempIndices)[i] != currentIndex)
                continue;
            Vector2 pos((*mTempVerts)[i].x, (*mTempVerts)[i].y);
            // One line is the default font size plus the spacing: 16 and 2 move the probe by 18.
            // Up adds, since y grows upwards.
            if (key == OrrinEngine::KeyCode::UpArrow)
                pos.y += def + get_effectiveSpacingY();
            else if (key == OrrinEngine::KeyCode::DownArrow)
                pos.y -= def + get_effectiveSpacingY();
            else if (key == kLabelHomeKey)
                pos.x -= 1000.0f;
            else if (key == kLabelEndKey)
                pos.x += 1000.0f;
            const int32_t found = DORUText::GetApproximateCharacterIndex(mTempVerts, mTempIndices, pos);
            // Nothing further lies that way, as with the up key on the first line, so the
            // fallbacks below take over.
            if (found == currentIndex)
                break;
            mTempVerts->Clear();
            mTempIndices->Clear();
            return found;
        }
        mTempVerts->Clear();
        mTempIndices->Clear();
    }
    ResetFontStatics();
    if (key == OrrinEngine::KeyCode::UpArrow || key == kLabelHomeKey)
        return 0;
    if (key == OrrinEngine::KeyCode::DownArrow || key == kLabelEndKey)
        return text->get_Length();
    return currentIndex;
}

System::String* UILabel::GetWordAtPosition(Vector3 worldPos)
{
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

System::String* UILabel::GetWordAtPosition(Vector2 localPos)
{
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

// Scans outwards from the index in the raw text. In "hello world" index 8 walks back to the space
// at 5, starts at 6, runs on to 11 and yields "world".
System::String* UILabel::GetWordAtCharacterIndex(int32_t characterIndex)
{
    const int32_t length = mText->get_Length();
    if (characterIndex == -1 || characterIndex >= length)
        return nullptr;
    const char16_t* chars = mText->GetChars();
    int32_t wordStart = characterIndex;
    while (wordStart > 0 && chars[wordStart] != ' ' && chars[wordStart] != '\n')
        --wordStart;
    // The scan stops either on a separator, which is stepped over, or at index 0, which may itself
    // be the first letter.
    if (chars[wordStart] == ' ' || chars[wordStart] == '\n')
        ++wordStart;
    int32_t wordEnd = characterIndex;
    while (wordEnd < length && chars[wordEnd] != ' ' && chars[wordEnd] != '\n' && chars[wordEnd] != ',' &&
           chars[wordEnd] != '.')
        ++wordEnd;
    // An index on a space ends here: the start has moved past it while the end has not moved.
    if (wordEnd <= wordStart)
        return nullptr;
    return DORUText::StripSymbols(mText->Substring(wordStart, wordEnd - wordStart));
}

System::String* UILabel::GetUrlAtPosition(Vector3 worldPos)
{
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

System::String* UILabel::GetUrlAtPosition(Vector2 localPos)
{
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

// Finds the link tag around an index. In "[url=a]hi[/url]" index 7 finds the opening at 0, the
// bracket at 6 and the closing tag at 9, and returns "a".
System::String* UILabel::GetUrlAtCharacterIndex(int32_t characterIndex)
{
    // An index in the last six characters, the length of a closing tag, is never looked up.
    if (characterIndex == -1 || characterIndex >= mText->get_Length() - 6)
        return nullptr;
    System::String* open = ScriptRuntime::Literal<"[url=">();
    int32_t linkStart;
    if (mText->get_Chars(characterIndex) == '[' && mText->IndexOf(open, characterIndex) == characterIndex)
        linkStart = characterIndex;
    else
    {
        // The last opening that begins at or before the index.
        linkStart = -1;
        for (int32_t at = mText->IndexOf(open); at != -1 && at <= characterIndex; at = mText->IndexOf(open, at + 1))
            linkStart = at;
    }
    if (linkStart == -1)
        return nullptr;
    // Steps over the five characters of the opening tag to the address itself.
    linkStart += 5;
    const int32_t linkEnd = mText->IndexOf(u']', linkStart);
    if (linkEnd == -1)
        return nullptr;
    const int32_t closing = mText->IndexOf(ScriptRuntime::Literal<"[/url]">(), linkEnd);
    // A link without a closing tag counts as running to the end of the text. Past the closing tag
    // the index is outside the link.
    if (closing == -1 || characterIndex <= closing)
        return mText->Substring(linkStart, linkEnd - linkStart);
    return nullptr;
}

// Rebuilds the caret and, if a highlight is given, the selection. The caret geometry is required;
// the highlight may be null.
void UILabel::PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight,
                           Color caretColor, Color highlightColor)
{
    // Cleared before the validity test, so an invalid label leaves no stale caret or selection
    // behind.
    caret->Clear();
    if (highlight != nullptr)
        highlight->Clear();
    if (!get_isValid())
        return;
    System::String* text = get_processedText();
    UpdateDORUText();
    const int32_t startingCaretVerts = caret->verts->size;
    const Vector2 center(0.5f, 0.5f);
    const float alpha = finalAlpha;

    if (highlight != nullptr && start != end)
    {
        const int32_t startingVertices = highlight->verts->size;
        DORUText::PrintCaretAndSelection(text, start, end, caret->verts, highlight->verts);
        if (highlight->verts->size > startingVertices)
        {
            ApplyOffset(highlight->verts, startingVertices);
            const Color32 c(Color(highlightColor.r, highlightColor.g, highlightColor.b, highlightColor.a * alpha));
            for (int32_t i = startingVertices; i < highlight->verts->size; ++i)
            {
                // One texture coordinate and one colour per printed vertex keep the three lists
                // equally long.
                highlight->uvs->Add(center);
                highlight->cols->Add(c);
            }
        }
    }
    else
        DORUText::PrintCaretAndSelection(text, start, end, caret->verts, nullptr);

    ApplyOffset(caret->verts, startingCaretVerts);
    const Color32 c(Color(caretColor.r, caretColor.g, caretColor.b, caretColor.a * alpha));
    for (int32_t i = startingCaretVerts; i < caret->verts->size; ++i)
    {
        caret->uvs->Add(center);
        caret->cols->Add(c);
    }
    ResetFontStatics();
}

bool UILabel::Wrap(System::String* text, System::String*& final, int32_t height)
{
    UpdateDORUText();
    // Both heights replace the label's own, so they must follow UpdateDORUText.
    DORUText::rectHeight = height;
    DORUText::regionHeight = height;
    const bool fits = DORUText::WrapText(text, final);
    ResetFontStatics();
    return fits;
}

}
