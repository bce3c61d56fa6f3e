#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class UTF16String;

// One parsed rich-text tag. Opening tags carry exactly one kind bit (a quad may add colour, size and material);
// closing tags their kind bit with kFormatClosing.
enum TextFormatFlags : uint32_t
{
    kFormatBold = 0x1,
    kFormatItalic = 0x2,
    kFormatColor = 0x4,
    kFormatSize = 0x8,
    kFormatMaterial = 0x10,
    kFormatImage = 0x20,
    kFormatClosing = 0x8000,
};

struct TextFormatChange
{
    int32_t startPosition = 0;
    // Characters the markup occupies, '<' through '>' (0 for the closing half of a quad).
    int32_t skipCharacters = 0;
    uint32_t flags = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    Rectf imageRect = Rectf(0, 0, 1, 1);

    bool IsClosing() const { return (flags & kFormatClosing) != 0; }
};

// The format of a run of characters: style bits (1 bold, 2 italic), colour, pixel size and material index.
struct TextFormat
{
    uint32_t style = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    Rectf imageRect = Rectf(0, 0, 1, 1);
};

// The formats in force while a text is walked; the top entry is the current one.
class TextFormatStack
{
public:
    TextFormatStack() { Init(ColorRGBA32(255, 255, 255, 255), 0, 0); }
    void Init(ColorRGBA32 color, int32_t size, uint32_t style);
    // A closing change pops, any other pushes a copy of the top changed by the change's kinds.
    void Apply(const TextFormatChange& change);
    const TextFormat& Top() const { return m_Stack.back(); }
    size_t Depth() const { return m_Stack.size(); }

private:
    std::vector<TextFormat> m_Stack;
};

// The tags of a text in text order; empty when the markup does not nest.
std::vector<TextFormatChange> ParseRichTextFormatChanges(const UTF16String& text);
// A colour value: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; white for anything else.
ColorRGBA32 ParseRichTextColor(const uint16_t* value, int32_t length);
