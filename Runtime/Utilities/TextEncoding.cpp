/*
 * Converts text between UTF-8 and UTF-16 and answers a few platform queries. The two Transcode
 * functions do the conversion and move source and target past whole characters only, so after an
 * early stop the pointers show how far they got. The Buffer functions call them with an output
 * bound that cannot run out, and Utf8StringToUtf16Array also sizes the vector.
 */
#include "Runtime/Utilities/TextEncoding.h"

namespace
{
// Judges by the lead byte alone. A stray continuation byte counts as 0 and leads from 0xF8 up as 4
// or 5; IsWellFormedUtf8 rejects them.
int TrailingBytes(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The well-formed sequences of the Unicode Standard's table: the second byte's range depends on the lead.
bool IsWellFormedUtf8(const uint8_t* s, int trailing)
{
    const uint8_t lead = s[0];
    if (trailing == 0)
        return lead < 0x80;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 lie beyond
    // U+10FFFF.
    if (trailing > 3 || lead < 0xC2 || lead > 0xF4)
        return false;
    // The raised lower bounds refuse overlong forms, 0xED's upper bound refuses surrogates, and
    // 0xF4's refuses values above U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    if (s[1] < low || s[1] > high)
        return false;
    for (int i = 2; i <= trailing; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF)
            return false;
    return true;
}

int Utf8Length(uint32_t value)
{
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}
} // namespace

// Ignores its last parameter: malformed input stops it either way, with source left at the start
// of the offending sequence.
TranscodeResult TranscodeUtf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd, uint16_t*& target,
                                     uint16_t* targetEnd, bool)
{
    while (source < sourceEnd)
    {
        const int trailing = TrailingBytes(*source);
        // The length test comes first: a cut-off sequence is truncated even when it could never be legal.
        if (sourceEnd - source <= trailing)
            return TranscodeResult::InputTruncated;
        if (!IsWellFormedUtf8(source, trailing))
            return TranscodeResult::InputIllegal;
        // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, leaving 2, and the loop
        // then builds 0x20AC.
        uint32_t value = trailing == 0 ? source[0] : source[0] & (0x3F >> trailing);
        for (int i = 1; i <= trailing; ++i)
            value = (value << 6) | (source[i] & 0x3F);
        // Room for both halves is checked before either is written, so a full output never ends in
        // half a pair.
        const ptrdiff_t units = value >= 0x10000 ? 2 : 1;
        if (targetEnd - target < units)
            return TranscodeResult::OutputFull;
        if (units == 2)
        {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            value -= 0x10000;
            *target++ = uint16_t(0xD800 + (value >> 10));
            *target++ = uint16_t(0xDC00 + (value & 0x3FF));
        }
        else
            *target++ = uint16_t(value);
        source += trailing + 1;
    }
    return TranscodeResult::Done;
}

// With lenient set, an unpaired surrogate is encoded by itself as three bytes; otherwise it stops
// the conversion, except for a high one at the very end.
TranscodeResult TranscodeUtf16ToUtf8(const uint16_t*& source, const uint16_t* sourceEnd, uint8_t*& target,
                                     uint8_t* targetEnd, bool lenient)
{
    while (source < sourceEnd)
    {
        uint32_t value = source[0];
        int consumed = 1;
        if (value >= 0xD800 && value <= 0xDBFF)
        {
            // A high surrogate last in the input goes through alone in both modes.
            if (source + 1 < sourceEnd)
            {
                // In lenient mode a high surrogate without its partner consumes one unit, so the
                // unit after it is read afresh in the next round.
                const uint32_t low = source[1];
                if (low >= 0xDC00 && low <= 0xDFFF)
                {
                    value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                    consumed = 2;
                }
                else if (!lenient)
                    return TranscodeResult::InputIllegal;
            }
        }
        else if (value >= 0xDC00 && value <= 0xDFFF && !lenient)
            return TranscodeResult::InputIllegal;
        const int length = Utf8Length(value);
        if (targetEnd - target < length)
            return TranscodeResult::OutputFull;
        // Indexed by sequence length; a single byte needs no mark.
        static const uint8_t kLeadMarks[5] = {0, 0, 0xC0, 0xE0, 0xF0};
        // Fills from the back, six bits at a time, until value holds just the lead's payload.
        for (int i = length - 1; i > 0; --i)
        {
            target[i] = uint8_t(0x80 | (value & 0x3F));
            value >>= 6;
        }
        target[0] = uint8_t(value | kLeadMarks[length]);
        target += length;
        source += consumed;
    }
    return TranscodeResult::Done;
}

// The buffer must hold byteCount units, which is enough because no sequence yields more units than
// it has bytes. A cut-off sequence at the end is dropped and still counts as success.
bool Utf8BufferToUtf16(const char* utf8, size_t byteCount, uint16_t* out, size_t& unitCount)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(utf8);
    uint16_t* target = out;
    const TranscodeResult result = TranscodeUtf8ToUtf16(source, source + byteCount, target, out + byteCount, true);
    if (result == TranscodeResult::InputIllegal)
    {
        unitCount = 0;
        return false;
    }
    unitCount = size_t(target - out);
    return true;
}

// The buffer must hold unitCount * 4 bytes. Lenient conversion with that much room always runs to
// the end, so the result is not examined.
bool Utf16BufferToUtf8(const uint16_t* utf16, size_t unitCount, char* out, size_t& byteCount)
{
    const uint16_t* source = utf16;
    uint8_t* start = reinterpret_cast<uint8_t*>(out);
    uint8_t* target = start;
    TranscodeUtf16ToUtf8(source, utf16 + unitCount, target, start + unitCount * 4, true);
    byteCount = size_t(target - start);
    return true;
}

bool Utf8StringToUtf16Array(const std::string& utf8, std::vector<uint16_t>& out)
{
    // Sized first for one unit per byte, then cut to the real count, which is 0 for illegal input.
    out.resize(utf8.size());
    size_t units = 0;
    const bool ok = Utf8BufferToUtf16(utf8.data(), utf8.size(), out.data(), units);
    out.resize(units);
    return ok;
}

namespace
{
int32_t s_RuntimePlatform = 8;
}

int32_t GetRuntimePlatform()
{
    return s_RuntimePlatform;
}

// Stores the number unchecked; GetRuntimePlatform returns it from then on.
void SetRuntimePlatform(int32_t platform)
{
    s_RuntimePlatform = platform;
}

bool GetSupportsAccelerometer()
{
    return true;
}

int32_t GetDeviceType()
{
    return 1;
}
