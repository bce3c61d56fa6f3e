/*
 * Reads the tags of a UTF-16 text into a list of format changes and replays such a list on a
 * stack. ParseRichTextFormatChanges scans for opening brackets, ReadTag recognizes a tag and its
 * values, and ChangesNest then accepts or rejects the list as a whole. Positions refer to the text
 * with its tags still in it, so a reader applies a change at its start and skips its length.
 * TextFormatStack trusts that nesting: a closing change just returns to the format before, without
 * looking at its kind.
 */
#include "Runtime/Fonts/RichText.h"

#include <cstdlib>
#include <string>

#include "Runtime/Fonts/UTF16String.h"

namespace
{
// Names must be lower case, since NameAt converts only the text.
struct TagName
{
    const char* name;
    // The flag put into a change for this tag, or 0 for a name that only means something inside a
    // quad.
    uint32_t kind;
};
// Tried in this order; the attribute names of a quad count as closing tags of no kind when used as tags.
constexpr TagName kTagNames[] = {
    {"b", kFormatBold},      {"i", kFormatItalic}, {"color", kFormatColor}, {"size", kFormatSize},
    {"material", kFormatMaterial}, {"quad", kFormatImage}, {"x", 0}, {"y", 0}, {"width", 0}, {"height", 0},
};

// Names are lower case here too, as only the value read from the text is converted.
struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};
// A spelling that is not listed, such as gray, ends up white. Note that green is the half-bright
// 0, 128, 0 and lime the full one.
constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},         {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},    {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},    {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},   {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},         {"orange", {255, 165, 0, 255}},   {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},      {"green", {0, 128, 0, 255}},      {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},        {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

// Changes A to Z only, independent of locale, so other letters must match exactly.
uint16_t LowerAscii(uint16_t c)
{
    return c >= 'A' && c <= 'Z' ? uint16_t(c + 32) : c;
}

// Whether the name stands at `at`, compared without regard to A-Z case; it must not reach the end of the text.
bool NameAt(const uint16_t* text, int32_t length, int32_t at, const char* name, int32_t& nameLength)
{
    nameLength = 0;
    for (const char* p = name; *p != 0; ++p, ++nameLength)
        if (at + nameLength >= length || LowerAscii(text[at + nameLength]) != uint16_t(*p))
            return false;
    // Because a character is sure to follow the name, callers may read it without a bounds check
    // of their own.
    return at + nameLength < length;
}

// Anything that is not a hex digit counts as 0, so a color with a wrong digit is still accepted.
int32_t HexDigit(uint16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Strips one pair of matching quotes from a value of three or more characters.
void Unquote(const uint16_t*& value, int32_t& length)
{
    if (length >= 3 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0])
    {
        ++value;
        length -= 2;
    }
}

// Makes the terminated string that strtol and strtof need. Characters outside ASCII become
// question marks, which end a number, so no digits are made up from them.
std::string AsciiOf(const uint16_t* value, int32_t length)
{
    std::string text;
    for (int32_t i = 0; i < length; ++i)
        text += value[i] < 0x80 ? char(value[i]) : '?';
    return text;
}

// Reads as far as the digits go: 20px gives 20, and a value without a number gives 0.
int32_t ParseRichTextInteger(const uint16_t* value, int32_t length)
{
    const std::string text = AsciiOf(value, length);
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

// Leaves the target as it was when no number can be read, so a bad attribute keeps the rectangle's
// default.
void ParseRichTextFloat(const uint16_t* value, int32_t length, float& out)
{
    const std::string text = AsciiOf(value, length);
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str())
        out = parsed;
}

// A value of an opening tag: from after the '=' to before the next '>' or the end. Returns the end position
// (the '>' or the length).
int32_t ReadTagValue(const uint16_t* text, int32_t length, int32_t from, const uint16_t*& value, int32_t& valueLength)
{
    int32_t end = from;
    while (end < length && text[end] != '>')
        ++end;
    // The value points into the text and is valid only as long as the text is. Removing quotes
    // moves the pointer and length but not the returned end.
    value = text + from;
    valueLength = end - from;
    Unquote(value, valueLength);
    return end;
}

// Kinds without a value, such as bold, fall through, so a value given to them is read past and
// dropped.
void SetValue(TextFormatChange& change, uint32_t kind, const uint16_t* value, int32_t length)
{
    if (kind == kFormatColor)
        change.color = ParseRichTextColor(value, length);
    else if (kind == kFormatSize)
        change.size = ParseRichTextInteger(value, length);
    else if (kind == kFormatMaterial)
        change.material = ParseRichTextInteger(value, length);
}

// The attributes of a quad from `at` to its '>'; returns the position of the '>' or the length.
int32_t ReadQuadAttributes(const uint16_t* text, int32_t length, int32_t at, TextFormatChange& change)
{
    // Tries every attribute name at the current position and moves on by one character when none
    // fits, which is how spaces and unknown words are passed.
    while (at < length && text[at] != '>')
    {
        bool matched = false;
        for (const TagName& attribute : kTagNames)
        {
            int32_t nameLength = 0;
            // A name counts only with an equals sign right behind it.
            if (!NameAt(text, length, at, attribute.name, nameLength) || text[at + nameLength] != '=')
                continue;
            int32_t end = at + nameLength + 1;
            // A space ends the value even inside quotes, unlike the value of an ordinary tag,
            // which runs up to the bracket.
            while (end < length && text[end] != ' ' && text[end] != '>')
                ++end;
            const uint16_t* value = text + at + nameLength + 1;
            int32_t valueLength = end - (at + nameLength + 1);
            Unquote(value, valueLength);
            const std::string name = attribute.name;
            if (attribute.kind == kFormatColor || attribute.kind == kFormatSize || attribute.kind == kFormatMaterial)
            {
                SetValue(change, attribute.kind, value, valueLength);
                // The flag joins the image flag, so that Apply takes over the color, size or
                // material together with the rectangle.
                change.flags |= attribute.kind;
            }
            else if (name == "x")
                ParseRichTextFloat(value, valueLength, change.imageRect.x);
            else if (name == "y")
                ParseRichTextFloat(value, valueLength, change.imageRect.y);
            else if (name == "width")
                ParseRichTextFloat(value, valueLength, change.imageRect.width);
            else if (name == "height")
                ParseRichTextFloat(value, valueLength, change.imageRect.height);
            at = end;
            matched = true;
            break;
        }
        if (!matched)
            ++at;
    }
    return at;
}

// The tag that starts with the '<' at `at`, or false when it is ordinary text. `end` is the tag's last
// position plus one.
bool ReadTag(const uint16_t* text, int32_t length, int32_t at, TextFormatChange& change, int32_t& end)
{
    // For a size tag with value 20 at position 0, the name begins at 1, the equals sign is at 5,
    // the value covers 6 and 7 and the bracket is at 8, so the end is 9 and nine characters are
    // skipped.
    int32_t p = at + 1;
    const bool closing = p < length && text[p] == '/';
    if (closing)
        ++p;
    for (const TagName& tag : kTagNames)
    {
        int32_t nameLength = 0;
        if (!NameAt(text, length, p, tag.name, nameLength))
            continue;
        const uint16_t next = text[p + nameLength];
        const bool isQuad = tag.kind == kFormatImage;
        // The character after the name decides whether this is the tag, so the word bold does not
        // pass as b. An equals sign is refused in a closing tag, and a space is accepted only
        // after quad.
        if (!(next == '>' || (next == '=' && !closing) || (next == ' ' && isQuad)))
            continue;
        change = TextFormatChange();
        change.startPosition = at;
        const int32_t afterName = p + nameLength;
        int32_t close = afterName;
        // A bare attribute name becomes a closing change of kind 0. No opening change has that
        // kind, so ChangesNest rejects the whole list when one appears.
        if (closing || tag.kind == 0)
        {
            change.flags = tag.kind | kFormatClosing;
            const uint16_t* ignored = nullptr;
            int32_t ignoredLength = 0;
            if (next == '=' || next == ' ')
                close = ReadTagValue(text, length, afterName + 1, ignored, ignoredLength);
        }
        else if (isQuad)
        {
            change.flags = kFormatImage;
            close = ReadQuadAttributes(text, length, afterName, change);
        }
        else
        {
            change.flags = tag.kind;
            // A tag without a value still sets its flag, and the change then carries the default
            // of TextFormatChange.
            if (next == '=')
            {
                const uint16_t* value = nullptr;
                int32_t valueLength = 0;
                close = ReadTagValue(text, length, afterName + 1, value, valueLength);
                SetValue(change, tag.kind, value, valueLength);
            }
        }
        // A tag with no closing bracket takes up the rest of the text.
        end = close < length ? close + 1 : length;
        change.skipCharacters = end - at;
        return true;
    }
    return false;
}

// Each closing change must match the kind opened last, and nothing may stay open. Bold, italic,
// end of bold, end of italic fails; the ends in reverse order pass. An empty list passes.
bool ChangesNest(const std::vector<TextFormatChange>& changes)
{
    std::vector<uint32_t> kinds;
    for (const TextFormatChange& change : changes)
    {
        const uint32_t kind = change.flags & ~uint32_t(kFormatClosing);
        if (!change.IsClosing())
            kinds.push_back(kind);
        else if (kinds.empty() || kinds.back() != kind)
            return false;
        else
            kinds.pop_back();
    }
    return kinds.empty();
}
} // namespace

// Takes 3, 4, 6 or 8 hex digits after a number sign, or a listed name in any case. Everything
// else, an empty value included, gives white.
ColorRGBA32 ParseRichTextColor(const uint16_t* value, int32_t length)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    if (length > 0 && value[0] == '#')
    {
        uint16_t digits[8];
        int32_t count = 0;
        // The length includes the number sign. Short forms double each digit, so #f80 is read as
        // ff8800, which is 255, 136, 0.
        if (length == 4 || length == 5)
            for (int32_t i = 1; i < length; ++i)
                digits[count++] = value[i], digits[count++] = value[i];
        else if (length == 7 || length == 9)
            for (int32_t i = 1; i < length; ++i)
                digits[count++] = value[i];
        else
            return white;
        // Alpha starts at 255 and stays so when only three channels are given.
        uint8_t channel[4] = {255, 255, 255, 255};
        for (int32_t c = 0; c * 2 < count; ++c)
            channel[c] = uint8_t(HexDigit(digits[2 * c]) * 16 + HexDigit(digits[2 * c + 1]));
        return ColorRGBA32(channel[0], channel[1], channel[2], channel[3]);
    }
    for (const NamedColor& named : kNamedColors)
    {
        int32_t i = 0;
        while (named.name[i] != 0 && i < length && LowerAscii(value[i]) == uint16_t(named.name[i]))
            ++i;
        // Both must end together, so neither re nor redd is taken for red.
        if (named.name[i] == 0 && i == length)
            return named.color;
    }
    return white;
}

std::vector<TextFormatChange> ParseRichTextFormatChanges(const UTF16String& string)
{
    std::vector<TextFormatChange> changes;
    const uint16_t* text = string.data();
    const int32_t length = string.length();
    int32_t at = 0;
    while (at < length)
    {
        TextFormatChange change;
        int32_t end = 0;
        // Text that only looks like a tag is passed one character at a time, so a real tag right
        // behind it is still found.
        if (text[at] != '<' || at + 1 >= length || !ReadTag(text, length, at, change, end))
        {
            ++at;
            continue;
        }
        changes.push_back(change);
        if ((change.flags & kFormatImage) != 0 && !change.IsClosing())
        {
            // A quad has no content, so it is closed on the spot. The closing half keeps the same
            // flags, as ChangesNest compares them, but skips nothing; otherwise a reader would
            // pass over the tag's length twice.
            TextFormatChange closingHalf = change;
            closingHalf.flags |= kFormatClosing;
            closingHalf.skipCharacters = 0;
            changes.push_back(closingHalf);
        }
        at = end;
    }
    // One tag out of place turns off all markup in the text: with an empty list, the tags are
    // treated as ordinary characters.
    if (!ChangesNest(changes))
        changes.clear();
    return changes;
}

// Must run before Apply, which copies the top entry and needs one to be there.
void TextFormatStack::Init(ColorRGBA32 color, int32_t size, uint32_t style)
{
    m_Stack.clear();
    TextFormat format;
    format.color = color;
    format.size = size;
    format.style = style;
    m_Stack.push_back(format);
}

void TextFormatStack::Apply(const TextFormatChange& change)
{
    if (change.IsClosing())
    {
        // The starting entry stays: validated markup never pops it, and unvalidated callers must not empty it.
        if (m_Stack.size() > 1)
            m_Stack.pop_back();
        return;
    }
    // Starting from a copy of the top lets nested tags add up: italic inside bold has style 3, and
    // a color inside both keeps it. Closing drops the copy and so restores every property at once.
    TextFormat format = m_Stack.back();
    if (change.flags & kFormatBold)
        format.style |= 1;
    if (change.flags & kFormatItalic)
        format.style |= 2;
    if (change.flags & kFormatColor)
        format.color = change.color;
    // A size of 0 is stored as it is; CacheCharacters later reads it as the font's own size.
    if (change.flags & kFormatSize)
        format.size = change.size;
    if (change.flags & kFormatMaterial)
        format.material = change.material;
    if (change.flags & kFormatImage)
        format.imageRect = change.imageRect;
    m_Stack.push_back(format);
}
