/*
 * Converts between UTF-8 bytes and UTF-16 units. One decoder serves both the counting pass and the
 * writing pass, so the two agree on where an invalid sequence ends and how many units it yields; a
 * caller counts first, sizes the buffer, then decodes. The encoder works in a single pass that
 * appends to a string, and it lets unpaired surrogates through in a form that the decoder refuses.
 */
#include "Platform/ScriptRuntime/Utf.h"

namespace ScriptRuntime
{

namespace
{
// Decodes one sequence at `p`; returns its byte length, or 0 when it is invalid (then `consumed` says how many
// bytes form the invalid part).
size_t DecodeOne(const unsigned char* p, const unsigned char* end, uint32_t& codePoint, size_t& consumed)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    size_t length;
    uint32_t minimum;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above: one byte is given
        // up and decoding resumes at the next.
        consumed = 1;
        return 0;
    }
    size_t i = 1;
    for (; i < length; ++i)
    {
        if (p + i >= end || (p[i] & 0xC0) != 0x80)
        {
            // The byte that breaks the sequence is not consumed, since it may start a character:
            // E2 82 41 gives up two bytes, and 41 is then decoded as "A".
            consumed = i;
            return 0;
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and encoded surrogates are invalid as a whole: C0 80
    // decodes to 0, below the minimum of 0x80, so both bytes count as one bad sequence.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        consumed = length;
        return 0;
    }
    return length;
}
}

size_t Utf16LengthOfUtf8(const char* utf8, size_t byteCount, bool lenient, size_t* badOffset)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = p + byteCount;
    size_t units = 0;
    while (p < end)
    {
        uint32_t codePoint;
        size_t consumed = 0;
        size_t length = DecodeOne(p, end, codePoint, consumed);
        if (length == 0)
        {
            if (!lenient)
            {
                if (badOffset)
                    *badOffset = size_t(p - reinterpret_cast<const unsigned char*>(utf8));
                return kUtfInvalid;
            }
            units += 1;
            p += consumed;
            continue;
        }
        units += codePoint >= 0x10000 ? 2 : 1;
        p += length;
    }
    return units;
}

// Nothing here checks the room in `out`; the bytes must be the same ones that were measured.
void DecodeUtf8(const char* utf8, size_t byteCount, char16_t* out)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = p + byteCount;
    while (p < end)
    {
        uint32_t codePoint;
        size_t consumed = 0;
        size_t length = DecodeOne(p, end, codePoint, consumed);
        if (length == 0)
        {
            *out++ = 0xFFFD;
            p += consumed;
            continue;
        }
        p += length;
        if (codePoint >= 0x10000)
        {
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give D83D and its low ten bits, 0x200,
            // give DE00.
            codePoint -= 0x10000;
            *out++ = char16_t(0xD800 + (codePoint >> 10));
            *out++ = char16_t(0xDC00 + (codePoint & 0x3FF));
        }
        else
            *out++ = char16_t(codePoint);
    }
}

void AppendUtf8(std::string& out, const char16_t* utf16, size_t length)
{
    // Three bytes per unit is the upper bound, since a surrogate pair turns two units into four
    // bytes.
    out.reserve(out.size() + length * 3);
    for (size_t i = 0; i < length; ++i)
    {
        uint32_t unit = utf16[i];
        uint32_t codePoint = unit;
        // The bounds test comes before the look at the next unit, so a high surrogate in last
        // place reads nothing past the input.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (uint32_t(utf16[i + 1]) - 0xDC00);
            ++i;
        }
        if (codePoint < 0x80)
            out.push_back(char(codePoint));
        else if (codePoint < 0x800)
        {
            out.push_back(char(0xC0 | (codePoint >> 6)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        }
        else if (codePoint < 0x10000)
        {
            out.push_back(char(0xE0 | (codePoint >> 12)));
            out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        }
        else
        {
            out.push_back(char(0xF0 | (codePoint >> 18)));
            out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        }
    }
}

std::string Utf16ToUtf8(const char16_t* utf16, size_t length)
{
    std::string out;
    AppendUtf8(out, utf16, length);
    return out;
}

}
