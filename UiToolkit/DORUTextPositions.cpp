/*
 * Lays text out without drawing it, to find where characters stand, which one lies under a point,
 * and where the caret and selection quads go. The three layout passes share one walk: a pen x and
 * a downward line offset y, with line breaks, tags, symbols, kerning and wrapping handled per
 * character, and each finished line aligned before the next begins. They append to the caller's
 * lists in the y-up space of the label, hence the negated y. The two lookups read those lists
 * back, each understanding only the layout of its own pass: one point per index for approximate,
 * two corners per index for exact.
 */
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cfloat>
#include <cmath>

// Character positions laid out as printing lays characters out, the character under a point, and the caret and
// selection geometry of input fields.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// Swapping empty text for one space makes the layout loops run once, so even an empty label yields
// a position to find.
System::String* TextOrSpace(System::String* text)
{
    return IsEmpty(text) ? ScriptRuntime::Literal<" ">() : text;
}

// Shifts only the entries added since offset, then moves offset to the end so that the next line's
// shift leaves them alone. The spacing after the last character is taken off x, as it is not part
// of the visible width.
void AlignLine(BetterList<Vector3>* list, int32_t& offset, float x)
{
    if (DORUText::alignment != DORUText::Alignment::Left && offset < list->size)
    {
        DORUText::Align(list, offset, x - DORUText::finalSpacingX);
        offset = list->size;
    }
}

// The width of the symbol or glyph at i, before spacing; 0 passes the character over.
float CharacterWidth(System::String* text, int32_t i, int32_t prev, BMSymbol*& symbol)
{
    symbol = DORUText::useSymbols ? DORUText::GetSymbol(text, i, text->get_Length()) : nullptr;
    if (symbol != nullptr)
        return float(symbol->get_advance()) * DORUText::fontScale;
    return DORUText::GetGlyphWidth(text->GetChars()[i], prev);
}
}

// Gives each measured character a point at both its left and right edge, so a lookup picks the
// nearer side. The point for i is added before the wrap test: with 10 wide characters, no spacing
// and a region of 25, character 2 puts its left point at x 20 on the first line and its right
// point at x 10 on the second.
void DORUText::PrintApproximateCharacterPositions(System::String* text, BetterList<Vector3>* verts,
                                                  BetterList<int32_t>* indices)
{
    text = TextOrSpace(text);
    Prepare(text);
    float x = 0.0f;
    float y = 0.0f;
    int32_t prev = 0;
    // Points sit at mid-height of the line, so vertical distance in the lookup favours the line
    // the position is in.
    const float halfSize = float(fontSize) * fontScale * 0.5f;
    const int32_t length = text->get_Length();
    int32_t indexOffset = verts->size;
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t ch = chars[i];
        verts->Add(Vector3(x, -y - halfSize, 0.0f));
        indices->Add(i);
        if (ch == '\n')
        {
            AlignLine(verts, indexOffset, x);
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < ' ')
        {
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t at = i;
            if (ParseSymbol(text, at))
            {
                // One short of the tag's end, because the loop's own increment follows.
                i = at - 1;
                continue;
            }
        }
        BMSymbol* symbol = nullptr;
        float w = CharacterWidth(text, i, prev, symbol);
        if (w == 0.0f)
            continue;
        w += finalSpacingX;
        // Rounding lets a line exceed the region by a fraction: 100.4 still fits in 100.
        if (float(Mathf::RoundToInt(x + w)) > float(regionWidth))
        {
            // Already at the start of a line, so another wrap could not make room; layout stops
            // here.
            if (x == 0.0f)
                return;
            AlignLine(verts, indexOffset, x);
            x = w;
            y += finalLineHeight;
        }
        else
            x += w;
        verts->Add(Vector3(x, -y - halfSize, 0.0f));
        indices->Add(i + 1);
        if (symbol != nullptr)
        {
            // A symbol of 3 characters at 4 moves i to 6, and the loop goes on at 7.
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    AlignLine(verts, indexOffset, x);
}

// Stores one index and two opposite corners per measured character, so verts grows twice as fast
// as indices. Line breaks, control characters and tags get no box.
void DORUText::PrintExactCharacterPositions(System::String* text, BetterList<Vector3>* verts,
                                            BetterList<int32_t>* indices)
{
    text = TextOrSpace(text);
    Prepare(text);
    const float fullSize = float(fontSize) * fontScale;
    float x = 0.0f;
    float y = 0.0f;
    int32_t prev = 0;
    const int32_t length = text->get_Length();
    int32_t indexOffset = verts->size;
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t ch = chars[i];
        if (ch == '\n')
        {
            AlignLine(verts, indexOffset, x);
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < ' ')
        {
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t at = i;
            if (ParseSymbol(text, at))
            {
                i = at - 1;
                continue;
            }
        }
        BMSymbol* symbol = nullptr;
        float w = CharacterWidth(text, i, prev, symbol);
        if (w == 0.0f)
            continue;
        w += finalSpacingX;
        const float x2 = x + w;
        if (float(Mathf::RoundToInt(x2)) > float(regionWidth))
        {
            if (x == 0.0f)
                return;
            AlignLine(verts, indexOffset, x);
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            // Steps back so the same character is measured again on the new line, now without
            // kerning. This cannot loop forever: if it still does not fit, x is 0 and the pass
            // returns.
            --i;
            continue;
        }
        indices->Add(i);
        // Bottom left first, then top right; the lookup's range tests depend on this order.
        verts->Add(Vector3(x, -y - fullSize, 0.0f));
        verts->Add(Vector3(x2, -y, 0.0f));
        x = x2;
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    AlignLine(verts, indexOffset, x);
}

// Expects lists that hold only the exact pass's output, since entry 3 is taken to own corners 6
// and 7. Edges count as inside, so a point on a shared edge goes to the earlier character.
int32_t DORUText::GetExactCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices, Vector2 pos)
{
    for (int32_t i = 0; i < indices->size; ++i)
    {
        const int32_t i0 = i << 1;
        const int32_t i1 = i0 + 1;
        if (i1 >= verts->size)
            break;
        const Vector3 a = (*verts)[i0];
        const Vector3 b = (*verts)[i1];
        if (pos.x >= a.x && pos.x <= b.x && pos.y >= a.y && pos.y <= b.y)
            return (*indices)[i];
    }
    // A miss gives 0, which a caller cannot tell from a hit on the first character.
    return 0;
}

// Chooses the nearest line first and only then the nearest point on it. For (48, -12) among (0,
// -10), (50, -10) and (48, -30), the second wins, although the third matches x exactly. Both lists
// need at least one entry, because one is read even if the loop never runs.
int32_t DORUText::GetApproximateCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices,
                                               Vector2 pos)
{
    float bestX = FLT_MAX;
    float bestY = FLT_MAX;
    int32_t best = 0;
    for (int32_t i = 0; i < verts->size; ++i)
    {
        const float dy = std::fabs(pos.y - (*verts)[i].y);
        if (dy > bestY)
            continue;
        const float dx = std::fabs(pos.x - (*verts)[i].x);
        if (dy < bestY)
        {
            // A closer line replaces the best x distance too, even with a larger one, since
            // distances on the former line no longer count.
            bestY = dy;
            bestX = dx;
            best = i;
        }
        else if (dx < bestX)
        {
            bestX = dx;
            best = i;
        }
    }
    return (*indices)[best];
}

namespace
{
// The caret: two units wide around x, one font size high from the line's top at y.
void AddCaretQuad(BetterList<Vector3>* caret, float x, float y, float fontHeight)
{
    caret->Add(Vector3(x - 1.0f, -y - fontHeight, 0.0f));
    caret->Add(Vector3(x - 1.0f, -y, 0.0f));
    caret->Add(Vector3(x + 1.0f, -y, 0.0f));
    caret->Add(Vector3(x + 1.0f, -y - fontHeight, 0.0f));
}

// A selected line end shows as a block two units wide after the line's last character.
void AddSelectedLineEnd(BetterList<Vector3>* highlight, float x, float y, float fontHeight)
{
    highlight->Add(Vector3(x, -y - fontHeight, 0.0f));
    highlight->Add(Vector3(x, -y, 0.0f));
    highlight->Add(Vector3(x + 2.0f, -y, 0.0f));
    highlight->Add(Vector3(x + 2.0f, -y - fontHeight, 0.0f));
}
} // namespace

void DORUText::PrintCaretAndSelection(System::String* text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                      BetterList<Vector3>* highlight)
{
    text = TextOrSpace(text);
    Prepare(text);
    // Taken before the swap so the caret stays at the end the caller passed: start 7 and end 3
    // select 3 to 6 with the caret at 3.
    int32_t caretPos = end;
    if (start > end)
        std::swap(start, end);
    const int32_t selStart = start;
    const int32_t selEnd = end;

    float x = 0.0f;
    float y = 0.0f;
    const float fs = float(fontSize) * fontScale;
    int32_t caretOffset = caret != nullptr ? caret->size : 0;
    int32_t highlightOffset = highlight != nullptr ? highlight->size : 0;
    const int32_t textLength = text->get_Length();
    const char16_t* chars = text->GetChars();
    int32_t index = 0;
    int32_t prev = 0;
    bool highlighting = false;
    bool caretSet = false;
    Vector2 last0;
    Vector2 last1;

    auto selected = [&](int32_t i) { return i >= selStart && i < selEnd; };
    // Adds the top right and bottom right corners from the last measured character, completing a
    // quad whose left corners are already in the list.
    auto closeQuad = [&]() {
        highlight->Add(Vector3(last1.x, last1.y, 0.0f));
        highlight->Add(Vector3(last0.x, last0.y, 0.0f));
    };
    // Ends the line at i: the caret keeps to its line, an open highlight closes, a selected line end gets a block.
    auto breakLine = [&](int32_t i) {
        if (caret != nullptr && caretSet)
        {
            if (alignment != Alignment::Left)
                Align(caret, caretOffset, x - finalSpacingX);
            // Clears only the local pointer, so later lines neither place nor shift the caret
            // again.
            caret = nullptr;
        }
        if (highlight != nullptr)
        {
            // Must run before y moves on. A line break inside an open highlight just closes it;
            // the block is for a selection that has nothing open on this line.
            if (highlighting)
                closeQuad();
            else if (selected(i))
            {
                AddSelectedLineEnd(highlight, x, y, fs);
            }
            highlighting = false;
            AlignLine(highlight, highlightOffset, x);
        }
        x = 0.0f;
        y += finalLineHeight;
    };

    for (; index < textLength; ++index)
    {
        // Tests with <= because index jumps over tags and symbols: a caret at 5 inside a tag
        // spanning 4 to 6 is placed when index reaches 7.
        if (caret != nullptr && !caretSet && caretPos <= index)
        {
            caretSet = true;
            AddCaretQuad(caret, x, y, fs);
        }
        const int32_t ch = chars[index];
        if (ch == '\n')
        {
            breakLine(index);
            prev = 0;
            continue;
        }
        if (ch < ' ')
        {
            prev = 0;
            continue;
        }
        if (encoding)
        {
            int32_t at = index;
            if (ParseSymbol(text, at))
            {
                index = at - 1;
                continue;
            }
        }
        BMSymbol* symbol = nullptr;
        const float w = CharacterWidth(text, index, prev, symbol);
        if (w == 0.0f)
            continue;
        float v0x = x;
        float v1x = x + w;
        if (float(Mathf::RoundToInt(v1x + finalSpacingX)) > float(regionWidth))
        {
            // Leaves the loop rather than the method, so the caret and highlight are still
            // finished below.
            if (x == 0.0f)
                break;
            breakLine(index);
            v0x = 0.0f;
            v1x = w;
        }
        if (highlight != nullptr)
        {
            // After a wrap highlighting is false again, so a continuing selection opens a new quad
            // at the start of the new line.
            if (selected(index) && !highlighting)
            {
                highlighting = true;
                highlight->Add(Vector3(v0x, -y - fs, 0.0f));
                highlight->Add(Vector3(v0x, -y, 0.0f));
            }
            else if (!selected(index) && highlighting)
            {
                highlighting = false;
                closeQuad();
            }
        }
        // Updated after the highlight step, so a quad closed there ends at the previous
        // character's right edge, without its spacing.
        last0 = Vector2(v1x, -y - fs);
        last1 = Vector2(v1x, -y);
        x = v1x + finalSpacingX;
        if (symbol != nullptr)
        {
            index += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }

    if (caret != nullptr)
    {
        // The caret lies at or beyond the end of the text, or layout stopped before reaching it;
        // it goes where the pen is.
        if (!caretSet)
        {
            AddCaretQuad(caret, x, y, fs);
        }
        if (alignment != Alignment::Left)
            Align(caret, caretOffset, x - finalSpacingX);
    }
    if (highlight != nullptr)
    {
        // An early stop may leave a quad open; closing it keeps the list in whole quads.
        if (highlighting)
            closeQuad();
        else if (selStart < textLength && selEnd == textLength)
        {
            AddSelectedLineEnd(highlight, x, y, fs);
        }
        AlignLine(highlight, highlightOffset, x);
    }
}

}
