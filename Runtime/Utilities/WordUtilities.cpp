/*
 * Compares, parses, joins, splits and hex-codes byte strings without using the locale. The two
 * view comparisons share one template that differs only in case folding, while the comparison with
 * a C string goes through memcmp and so orders high bytes differently. The parsers stop at the
 * first character that does not fit and keep what they have read so far. Hex decoding reports a
 * short text through the log and its result, and the string form of hex encoding wraps the buffer
 * form.
 */
#include "Runtime/Utilities/WordUtilities.h"

#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Folds to lower case: 'A' (65) becomes 'a' (97). This decides how letters order against the
// characters between the two ranges, so '_' (95) sorts before every letter when case is ignored.
inline char FoldAsciiUpper(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// A position past the end reads as the terminator, as it would in a C string.
inline char ByteAt(std::string_view s, size_t i)
{
    return i < s.size() ? s[i] : '\0';
}

// The shorter text is read as if padded with zero bytes: "ab" against "abc" gives 0 - 99 = -99.
// Since bytes count as signed, those from 0x80 up order before ASCII.
template <bool Fold>
int CompareBytes(std::string_view a, std::string_view b)
{
    for (size_t i = 0;; ++i)
    {
        if (i >= a.size() && i >= b.size())
            return 0;
        char ca = ByteAt(a, i);
        char cb = ByteAt(b, i);
        if (Fold)
        {
            ca = FoldAsciiUpper(ca);
            cb = FoldAsciiUpper(cb);
        }
        if (ca != cb)
            return static_cast<int>(static_cast<signed char>(ca)) - static_cast<int>(static_cast<signed char>(cb));
    }
}

inline bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The tests rely on the ASCII order of digits, capitals, then small letters: 'F' gives 70 - 55 =
// 15 and 'f' gives 102 - 87 = 15.
inline int HexNibble(char c)
{
    // Characters outside 0-9, A-F and a-f are not rejected; they give whatever these rules make of them.
    if (c <= '9')
        return c - 48;
    if (c <= 'Z')
        return c - 55;
    return c - 87;
}
} // namespace

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr shortens to what the text holds, so a text shorter than the prefix simply fails to
    // match, and an empty prefix matches everything.
    return text.substr(0, prefix.size()) == prefix;
}

int CompareStringIgnoreCase(std::string_view a, std::string_view b)
{
    return CompareBytes<true>(a, b);
}

int CompareString(std::string_view a, std::string_view b)
{
    return CompareBytes<false>(a, b);
}

int CompareStringToCString(const std::string& a, const char* b)
{
    // b must be a terminated string, not null. Zero bytes inside a still count, because its stored
    // size is used.
    const size_t bSize = std::strlen(b);
    const int order = std::memcmp(a.data(), b, std::min(a.size(), bSize));
    if (order != 0)
        return order;
    return a.size() < bSize ? -1 : (a.size() > bSize ? 1 : 0);
}

int32_t StringToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulate with headroom so that an overlong number saturates instead of wrapping.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    // The limit is 2147483648, so "-2147483648" converts exactly, while a positive value that
    // reaches the limit comes back as 2147483647.
    if (negative)
        return static_cast<int32_t>(-value);
    return value >= limit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

std::string IntToString(int32_t value)
{
    return FormatToString("%i", static_cast<int>(value));
}

float ParseSimpleFloat(std::string_view text, int* charactersRead)
{
    // Unlike StringToInt, leading whitespace is not skipped: " 5" gives 0 with no characters read.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0.0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10.0 + (text[i] - '0');
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        // Each fraction digit weighs a tenth of the one before: "1.25" adds 2 * 0.1 and 5 * 0.01
        // to 1. The sum stays in double until the return.
        double weight = 0.1;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        {
            value += (text[i] - '0') * weight;
            weight *= 0.1;
        }
    }
    if (negative)
        value = -value;
    if (charactersRead)
        *charactersRead = static_cast<int>(i);
    return static_cast<float>(value);
}

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t la = a ? strlen(a) : 0;
    const size_t lb = b ? strlen(b) : 0;
    std::string result;
    result.reserve(la + lb);
    // A null argument counts as an empty text; the substitute literal keeps append from being
    // handed a null pointer.
    result.append(a ? a : "", la);
    result.append(b ? b : "", lb);
    return result;
}

std::string ConcatStringAndCString(const std::string& a, const char* b)
{
    std::string result;
    const size_t lb = b ? strlen(b) : 0;
    result.reserve(a.size() + lb);
    result.append(a);
    result.append(b ? b : "", lb);
    return result;
}

bool HexStringToBytes(std::string_view hex, size_t count, uint8_t* out)
{
    // Only whole pairs count: "abc" yields one byte, 0xab, and its last digit is ignored.
    const size_t whole = hex.size() / 2;
    const size_t decoded = whole < count ? whole : count;
    for (size_t i = 0; i < decoded; ++i)
    {
        const int high = HexNibble(hex[2 * i]);
        const int low = HexNibble(hex[2 * i + 1]);
        // The masks confine whatever HexNibble returns to one byte; "1f" gives 16 | 15 = 31.
        out[i] = static_cast<uint8_t>(((high * 16) & 0xFF) | (low & 0xFF));
    }
    if (decoded == count)
        return true;
    memset(out + decoded, 0, count - decoded);
    ErrorString(FormatToString("HexStringToBytes: %zu hex digits cannot give %zu bytes; the rest is zero",
                               hex.size(), count));
    return false;
}

void BytesToHex(const void* bytes, size_t count, char* out)
{
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kDigits[p[i] >> 4];
        out[2 * i + 1] = kDigits[p[i] & 0xF];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    // Sized in full beforehand, since BytesToHex writes straight into the buffer and cannot grow
    // it.
    std::string result(2 * count, '\0');
    BytesToHex(bytes, count, result.data());
    return result;
}

std::vector<std::string> SplitString(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size())
    {
        size_t next = text.find(separator, start);
        if (next == std::string_view::npos)
            next = text.size();
        // Adjacent, leading and trailing separators add nothing: "a,,b," gives "a" and "b". After
        // the last piece, start lies past the end and the loop stops.
        if (next > start)
            pieces.emplace_back(text.substr(start, next - start));
        start = next + 1;
    }
    return pieces;
}

std::string ToUpperASCII(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return upper;
}
