/*
 * Reads a version text in one left-to-right pass, each part starting where the last one ended, and
 * shifts the results into the nibbles of one number.
 */
#include "Runtime/Utilities/VersionUtilities.h"

#include <initializer_list>

namespace
{
int KindCode(char c)
{
    switch (c)
    {
        case 'd': case 'D': return 2;
        case 'a': case 'A': return 4;
        case 'b': case 'B': return 6;
        case 'f': case 'F': return 8;
        case 'r': case 'R': return 8;
        case 'p': case 'P': return 10;
        default: return 0;
    }
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Any character becomes a digit 0-9, so stray input can never spill into a neighbouring field.
inline uint32_t Digit(int value) { return static_cast<uint32_t>(((value % 10) + 10) % 10); }
} // namespace

uint32_t VersionStringToNumber(std::string_view s)
{
    if (s.empty())
        return 0;

    size_t i = 0;
    int major = s[i++] - '0';
    if (i < s.size() && IsDigit(s[i]))
        major = 10 * major + (s[i++] - '0');

    int minor = 0;
    int fix = 0;
    int kind = 8; // a text that ends before its kind counts as a release
    int build = 0;
    bool stopped = false;

    // Minor and fix take one character each after their dot; a field without a dot stays 0.
    for (int* field : {&minor, &fix})
    {
        if (i < s.size() && s[i] == '.')
        {
            // A trailing dot ends the parse, so "4." keeps kind 8 instead of reading the dot as a
            // kind.
            if (i + 1 >= s.size())
            {
                stopped = true;
                break;
            }
            *field = s[i + 1] - '0';
            i += 2;
        }
    }

    if (!stopped && i < s.size())
    {
        kind = KindCode(s[i++]);
        for (int n = 0; n < 3 && i < s.size(); ++n)
            build = build * 10 + (s[i++] - '0');
    }

    // "4.3.1f1" gives major 4, minor 3, fix 1, kind 8 and build 1, packed as 0x04318001.
    const int tens = major / 10;
    return (Digit(tens) << 28) | (Digit(major) << 24) | (Digit(minor) << 20) | (Digit(fix) << 16) |
           (static_cast<uint32_t>(kind) << 12) | (Digit(build / 100) << 8) | (Digit(build / 10) << 4) |
           Digit(build);
}
