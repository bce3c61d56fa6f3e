/*
 * Turns text into lines by walking its characters and summing widths from GetGlyphWidth or from
 * symbols. The methods read the values Update derives, so it must run first; the measuring ones
 * call Prepare themselves. CalculatePrintedSize removes tags before measuring, whereas WrapText
 * copies them into its result and gives them no width. Align works later, on vertices already
 * placed for one line, and needs that line's printed width.
 */
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>

// Measuring, fitting, wrapping and line alignment of the text engine.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using StringBuilder = System::Text::StringBuilder;

// The spacing is already included, so callers must not add it again: spacing 1, advance 20 and
// scale 0.5 give 11.
float SymbolWidth(BMSymbol* symbol)
{
    return DORUText::finalSpacingX + float(symbol->get_advance()) * DORUText::fontScale;
}
}

// Ends a line in the builder. A trailing space is overwritten, so "ab " becomes "ab\n", and
// otherwise a newline is appended and the text grows by one.
void DORUText::EndLine(StringBuilder*& s)
{
    const int32_t i = s->get_Length() - 1;
    if (i > 0 && IsSpace(s->get_Chars(i)))
        s->set_Chars(i, u'\n');
    else
        s->Append(u'\n');
}

// Unlike EndLine it never lengthens the text: without a trailing space, no newline is written.
// WrapText uses it when character positions must be kept.
void DORUText::ReplaceSpaceWithNewline(StringBuilder*& s)
{
    const int32_t i = s->get_Length() - 1;
    if (i > 0 && IsSpace(s->get_Chars(i)))
        s->set_Chars(i, u'\n');
}

// Height counts one line more than the breaks seen, so "a\nb" at a line height of 20 measures 40.
// Lines also break at regionWidth, but between any two characters and not at words.
Vector2 DORUText::CalculatePrintedSize(System::String* text)
{
    if (IsEmpty(text))
        return Vector2(0.0f, 0.0f);
    if (encoding)
        text = StripSymbols(text);
    Prepare(text);

    float x = 0.0f;
    float y = 0.0f;
    float maxX = 0.0f;
    int32_t prev = 0;
    const int32_t length = text->get_Length();
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t ch = chars[i];
        if (ch == '\n')
        {
            if (x > maxX)
                maxX = x;
            x = 0.0f;
            y += finalLineHeight;
            continue;
        }
        if (ch < ' ')
            continue;
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        float w;
        if (symbol != nullptr)
            w = SymbolWidth(symbol);
        else
        {
            w = GetGlyphWidth(ch, prev);
            // A character without width is passed over and leaves prev alone, so the next one is
            // kerned against the last character that had a glyph.
            if (w == 0.0f)
                continue;
            w += finalSpacingX;
        }
        // Rounding lets a line exceed the region by a fraction of a pixel: 100.4 still fits in
        // 100.
        if (float(Mathf::RoundToInt(x + w)) > float(regionWidth))
        {
            if (x > maxX)
                maxX = x - finalSpacingX;
            y += finalLineHeight;
            x = w;
        }
        else
            x += w;
        if (symbol != nullptr)
        {
            // The loop adds the last step itself, so a symbol of three characters advances i by
            // two here. Clearing prev prevents kerning across the symbol.
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    return Vector2(x > maxX ? x - finalSpacingX : maxX, y + finalLineHeight);
}

// Finds where the tail of the text that fits in regionWidth begins. Widths are gathered forwards,
// because kerning needs the preceding character, and then subtracted from the end backwards.
int32_t DORUText::CalculateOffsetToFit(System::String* text)
{
    if (IsEmpty(text) || regionWidth < 1)
        return 0;
    Prepare(text);
    EnsureScratch();

    const int32_t length = text->get_Length();
    const char16_t* chars = text->GetChars();
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            mSizes->Add(SymbolWidth(symbol));
            // The symbol's width goes on its first character and zeros on the others, so it takes
            // as many entries as it has characters.
            for (int32_t b = 0, bmax = symbol->get_length() - 1; b < bmax; ++b)
                mSizes->Add(0.0f);
            i += symbol->get_length() - 1;
            prev = 0;
            continue;
        }
        const int32_t ch = chars[i];
        const float w = GetGlyphWidth(ch, prev);
        if (w != 0.0f)
            mSizes->Add(w + finalSpacingX);
        prev = ch;
    }

    float remaining = float(regionWidth);
    int32_t n = mSizes->size;
    // With three widths of 10 and a region of 25, remaining goes 15, 5, -5 and n reaches 0. The
    // last entry taken did not fit, so n is put back to 1. A region of 20 ends at exactly 0 and
    // needs no correction.
    while (n > 0 && remaining > 0.0f)
        remaining -= (*mSizes)[--n];
    // The list is shared and the loop above only adds, so leftovers would shift the next result.
    mSizes->Clear();
    if (remaining < 0.0f)
        ++n;
    return n;
}

System::String* DORUText::GetEndOfLineThatFits(System::String* text)
{
    return text->Substring(CalculateOffsetToFit(text));
}

// Builds the wrapped text from runs: start marks the first character not yet copied, and offset
// the one being measured. A run is copied at a space, a newline or a forced break. Returns false
// when the text had to be cut or a word split.
bool DORUText::WrapText(System::String* text, System::String*& finalText, bool keepCharCount)
{
    if (regionWidth < 1 || regionHeight < 1 || finalLineHeight < 1.0f)
    {
        finalText = System::String::GetEmpty();
        return false;
    }
    const float height =
        maxLines > 0 ? std::min(float(regionHeight), finalLineHeight * float(maxLines)) : float(regionHeight);
    const int32_t maxLineCount = maxLines > 0 ? maxLines : 1000000;
    // The small addition absorbs division error: 59.99 / 20 + 0.01 still gives 3 lines, while 50 /
    // 20 gives 2.
    const int32_t lineLimit = Mathf::FloorToInt(std::min(float(maxLineCount), height / finalLineHeight) + 0.01f);
    if (lineLimit == 0)
    {
        finalText = System::String::GetEmpty();
        return false;
    }
    if (IsEmpty(text))
        text = ScriptRuntime::Literal<" ">();
    Prepare(text);

    StringBuilder* sb = ScriptRuntime::New<StringBuilder>();
    const int32_t textLength = text->get_Length();
    const char16_t* chars = text->GetChars();
    float remainingWidth = float(regionWidth);
    int32_t start = 0;
    int32_t offset = 0;
    int32_t lineCount = 1;
    int32_t prev = 0;
    bool lineIsEmpty = true;
    bool fits = true;
    bool eastern = false;
    bool stopped = false;

    for (; offset < textLength; ++offset)
    {
        const char16_t ch = chars[offset];
        // Once set, this holds for the rest of the text: spaces no longer end a run, and breaking
        // in the middle of a run does not count as a failure to fit.
        if (ch >= 0x3000)
            eastern = true;

        if (ch == '\n')
        {
            if (lineCount == lineLimit)
                break;
            remainingWidth = float(regionWidth);
            if (start < offset)
                sb->Append(text, start, offset - start + 1);
            else
                sb->Append(ch);
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }

        if (encoding)
        {
            int32_t at = offset;
            if (ParseSymbol(text, at))
            {
                // A tag takes no width but stays between start and offset, so it is copied along
                // with its run. The loop's own step moves past its last character.
                offset = at - 1;
                continue;
            }
        }

        BMSymbol* symbol = useSymbols ? GetSymbol(text, offset, textLength) : nullptr;
        float glyphWidth;
        if (symbol != nullptr)
            glyphWidth = SymbolWidth(symbol);
        else
        {
            const float w = GetGlyphWidth(ch, prev);
            if (w == 0.0f)
                continue;
            glyphWidth = finalSpacingX + w;
        }
        remainingWidth -= glyphWidth;

        if (IsSpace(ch) && !eastern && start < offset)
        {
            int32_t count = offset - start + 1;
            // The last line keeps no space that overflows it.
            if (lineCount == lineLimit && remainingWidth <= 0.0f)
                --count;
            // The finished word goes out with its space, which EndLine can later turn into the
            // newline.
            sb->Append(text, start, count);
            lineIsEmpty = false;
            start = offset + 1;
        }

        if (Mathf::RoundToInt(remainingWidth) < 0)
        {
            // Here the line holds no finished word, or no further line is allowed, so the break
            // falls directly before this character.
            if (lineIsEmpty || lineCount == lineLimit)
            {
                if (offset > start)
                    sb->Append(text, start, offset - start);
                if (!IsSpace(ch) && !eastern)
                    fits = false;
                // The count is raised even on the last line, so with a limit of 3 it leaves as 4
                // and the final comparison reports failure.
                if (lineCount++ == lineLimit)
                {
                    start = offset;
                    stopped = true;
                    break;
                }
                if (keepCharCount)
                    ReplaceSpaceWithNewline(sb);
                else
                    EndLine(sb);
                lineIsEmpty = true;
                if (IsSpace(ch))
                {
                    start = offset + 1;
                    remainingWidth = float(regionWidth);
                }
                else
                {
                    start = offset;
                    // This character is not measured again, so its width is charged to the new
                    // line at once: a region of 100 and a glyph of 12 leave 88.
                    remainingWidth = float(regionWidth) - glyphWidth;
                }
                prev = 0;
            }
            else
            {
                // The word began on this line: it moves to the next one and is measured again there.
                remainingWidth = float(regionWidth);
                // Stepping back to just before the word makes the loop read it again. With
                // lineIsEmpty set, a word that is still too wide takes the other branch, so the
                // walk cannot repeat forever.
                offset = start - 1;
                prev = 0;
                ++lineCount;
                if (keepCharCount)
                    ReplaceSpaceWithNewline(sb);
                else
                    EndLine(sb);
                lineIsEmpty = true;
                continue;
            }
        }
        else
            prev = ch;

        if (symbol != nullptr)
        {
            offset += symbol->get_length() - 1;
            prev = 0;
        }
    }

    // Copies the last unfinished run, including the one pending when a newline ended the walk at
    // the line limit.
    if (!stopped && start < offset)
        sb->Append(text, start, std::min(offset, textLength) - start);
    finalText = sb->ToString();
    // Stopping at a newline on the last allowed line still succeeds if maxLines set that limit:
    // with maxLines 2, "a\nb\nc" yields two lines and true. With maxLines 0 the minimum is 0, so
    // only reaching the end counts.
    return fits && (offset == textLength || lineCount <= std::min(maxLines, lineLimit));
}

// Moves the vertices from indexOffset to the end of the list, so it must run before the next
// line's vertices are added. Only x changes, and a line wider than the rectangle is left where it
// is.
void DORUText::Align(BetterList<Vector3>* verts, int32_t indexOffset, float printedWidth)
{
    const float w = float(rectWidth);
    Vector3* v = verts->buffer != nullptr ? verts->buffer->Data() : nullptr;
    switch (alignment)
    {
    case Alignment::Right:
    {
        const float padding = w - printedWidth;
        if (padding < 0.0f)
            return;
        for (int32_t i = indexOffset; i < verts->size; ++i)
            v[i].x += padding;
        return;
    }
    case Alignment::Center:
    {
        float padding = (w - printedWidth) * 0.5f;
        if (padding < 0.0f)
            return;
        // Keeps glyphs on whole pixels when the leftover and the width differ in parity.
        const int32_t diff = Mathf::RoundToInt(w - printedWidth);
        const int32_t intWidth = Mathf::RoundToInt(w);
        // For a width of 100 and a printed width of 61, the leftover 39 is odd and 100 is even, so
        // at scale 1 the padding goes from 19.5 to 20.
        if (((diff & 1) == 1) != ((intWidth & 1) == 1))
            padding += 0.5f * fontScale;
        for (int32_t i = indexOffset; i < verts->size; ++i)
            v[i].x += padding;
        return;
    }
    case Alignment::Justified:
    {
        // A line under 65 percent of the width is not stretched: in a width of 200, anything below
        // 130 stays as it is. The next test skips lines with less than two pixels to spare.
        if (printedWidth < w * 0.65f)
            return;
        if ((w - printedWidth) * 0.5f < 1.0f)
            return;
        const int32_t count = (verts->size - indexOffset) / 4;
        if (count < 1)
            return;
        // For a single glyph this divides by zero, but the loop starts at the second glyph and
        // never reads the value.
        const float progressPerChar = 1.0f / float(count - 1);
        const float scale = w / printedWidth;
        // The first glyph stays in place. The others keep their width and move from their scaled
        // left edge towards their scaled right edge as progress goes to 1. With width 200 and
        // printed width 160, a last glyph at 150 to 160 lands at 190 to 200.
        for (int32_t i = indexOffset + 4, q = 1; i < verts->size; ++q)
        {
            const float x0 = v[i].x;
            const float x1 = v[i + 2].x;
            const float cw = x1 - x0;
            const float x0a = x0 * scale;
            const float x1a = x0a + cw;
            const float x1b = x1 * scale;
            const float x0b = x1b - cw;
            const float progress = float(q) * progressPerChar;
            const float nx0 = std::round(Mathf::Lerp(x0a, x0b, progress));
            const float nx1 = std::round(Mathf::Lerp(x1a, x1b, progress));
            // Four vertices make a glyph, the first two on its left edge and the last two on its
            // right.
            v[i++].x = nx0;
            v[i++].x = nx0;
            v[i++].x = nx1;
            v[i++].x = nx1;
        }
        return;
    }
    // Left and Automatic both end here, as vertices are already placed from the left.
    default:
        return;
    }
}

}
