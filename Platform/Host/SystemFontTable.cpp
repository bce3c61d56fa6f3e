/*
 * Answers which faces a system font file holds, from a built-in list instead of the file. A
 * version string is mapped to an edition from 1 to 6, and the first lookup copies that edition's
 * rows into the caller's table, keyed by file name and then by face index. Later lookups read the
 * table and do not look at the version again. The table belongs to the caller and is the only
 * state that changes, so a caller that switches versions must empty it first.
 */
#include "Platform/Host/SystemFontTable.h"

#include <algorithm>
#include <cstdio>

namespace
{
// One face of one file in the editions first to last.
struct SystemFontRow
{
    // File base name as the lookup receives it, compared exactly. It may differ between editions
    // for the same family: Menlo is listed under _H_Menlo up to edition 5 and under Menlo in
    // edition 6.
    const char* key;
    // Both ends are inclusive; a row for a single edition has the same number twice.
    int firstEdition;
    int lastEdition;
    int32_t faceIndex;
    // The names must be string literals or live as long: the table keeps these pointers, not
    // copies.
    const char* familyName;
    const char* styleName;
    int32_t styleFlags;
    int32_t faceFlags;
};

// The sets are sums of single bits: 0x819 is 0x800 hinter, 0x10 horizontal metrics, 0x8 SFNT and
// 0x1 scalable. The next three add one bit each: 0x40 for kerning, 0x20 for vertical metrics, 0x4
// for fixed width.
constexpr int32_t kHinted = 0x819;           // scalable, SFNT, horizontal metrics, hinter
constexpr int32_t kHintedKerning = 0x859;    // with kerning
constexpr int32_t kHintedVertical = 0x839;   // with vertical metrics
constexpr int32_t kHintedFixedWidth = 0x81d; // with fixed width
// Has 0x200 for glyph names in place of the hinter bit 0x800, so it is not an extension of
// kHinted.
constexpr int32_t kGlyphNames = 0x219;       // scalable, SFNT, horizontal metrics, glyph names

// Within one edition a key and face index may occur once; a second such row would silently replace
// the first when the table is filled. Indexes of a file must run from 0 without gaps, because the
// face count is taken from the highest one. The same index can mean another face in another
// edition: face 5 of _H_HelveticaNeue is italic in edition 2 and bold from edition 3 on. Row order
// does not matter, since the rows end up in maps.
constexpr SystemFontRow kSystemFontRows[] = {
    {"Arial", 1, 6, 0, "Arial", "Regular", 0, kHintedKerning},
    {"ArialBold", 1, 6, 0, "Arial", "Bold", 2, kHintedKerning},
    {"ArialItalic", 1, 6, 0, "Arial", "Italic", 1, kHintedKerning},
    {"ArialBoldItalic", 1, 6, 0, "Arial", "Bold Italic", 3, kHintedKerning},
    // The face's own flags, whatever its style name says.
    {"GeezaProBold", 1, 4, 0, "Geeza Pro", "Bold", 0, kHinted},
    {"Zapfino", 1, 6, 0, "Zapfino", "Regular", 1, kHinted},
    {"Fallback", 1, 6, 0, ".PhoneFallback", "Regular", 0, kHinted},
    {"LastResort", 1, 6, 0, ".LastResort", "Regular", 0, kHinted},
    {"AppleColorEmoji", 1, 1, 0, "Apple Color Emoji", "Regular", 0, kHintedVertical},
    {"AppleColorEmoji@2x", 2, 5, 0, "Apple Color Emoji", "Regular", 0, kHintedVertical},
    {"AppleColorEmoji_1x", 6, 6, 0, "Apple Color Emoji", "Regular", 0, kHintedVertical},
    {"AppleColorEmoji_2x", 6, 6, 0, "Apple Color Emoji", "Regular", 0, kHintedVertical},
    {"_H_Menlo", 3, 5, 0, "Menlo", "Regular", 0, kHintedFixedWidth},
    {"_H_Menlo", 3, 5, 1, "Menlo", "Bold", 2, kHintedFixedWidth},
    {"_H_Menlo", 3, 5, 2, "Menlo", "Italic", 1, kHintedFixedWidth},
    {"_H_Menlo", 3, 5, 3, "Menlo", "Bold Italic", 3, kHintedFixedWidth},
    {"Menlo", 6, 6, 0, "Menlo", "Regular", 0, kHintedFixedWidth},
    {"Menlo", 6, 6, 1, "Menlo", "Bold", 2, kHintedFixedWidth},
    {"Menlo", 6, 6, 2, "Menlo", "Italic", 1, kHintedFixedWidth},
    {"Menlo", 6, 6, 3, "Menlo", "Bold Italic", 3, kHintedFixedWidth},
    {"SanFranciscoText-Regular", 6, 6, 0, ".San Francisco Text", "Regular", 0, kGlyphNames},

    // The Helvetica Neue collection grows from edition to edition.
    {"_UH_HelveticaNeue", 1, 1, 0, "Helvetica Neue", "Regular", 0, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 1, "Helvetica Neue", "Italic", 1, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 2, "Helvetica Neue", "Bold", 2, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 3, "Helvetica Neue", "Bold Italic", 3, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 4, ".Helvetica NeueUI", "Regular", 0, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 5, ".Helvetica NeueUI", "Italic", 1, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 6, ".Helvetica NeueUI", "Bold", 2, kHinted},
    {"_UH_HelveticaNeue", 1, 1, 7, ".Helvetica NeueUI", "Bold Italic", 3, kHinted},
    {"_H_HelveticaNeue", 2, 2, 0, "Helvetica Neue", "Regular", 0, kHinted},
    {"_H_HelveticaNeue", 2, 2, 1, "Helvetica Neue", "Italic", 1, kHinted},
    {"_H_HelveticaNeue", 2, 2, 2, "Helvetica Neue", "Bold", 2, kHinted},
    {"_H_HelveticaNeue", 2, 2, 3, "Helvetica Neue", "Bold Italic", 3, kHinted},
    {"_H_HelveticaNeue", 2, 2, 4, ".Helvetica NeueUI", "Regular", 0, kHinted},
    {"_H_HelveticaNeue", 2, 2, 5, ".Helvetica NeueUI", "Italic", 1, kHinted},
    {"_H_HelveticaNeue", 2, 2, 6, ".Helvetica NeueUI", "Bold", 2, kHinted},
    {"_H_HelveticaNeue", 2, 2, 7, ".Helvetica NeueUI", "Bold Italic", 3, kHinted},
    {"_H_HelveticaNeue", 3, 5, 0, "Helvetica Neue", "Regular", 0, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 1, "Helvetica Neue", "Italic", 1, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 2, "Helvetica Neue", "Bold", 2, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 3, "Helvetica Neue", "Bold Italic", 3, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 4, ".Helvetica NeueUI", "Regular", 0, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 5, ".Helvetica NeueUI", "Bold", 2, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 6, ".Helvetica NeueUI", "Italic", 1, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 7, ".Helvetica NeueUI", "Bold Italic", 3, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 8, ".Helvetica Neue ATV", "Regular", 0, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 9, "Helvetica Neue", "Medium", 0, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 10, "Helvetica Neue", "Medium Italic", 0, kHintedKerning},
    {"_H_HelveticaNeue", 3, 5, 11, ".Helvetica Neue Interface", "Bold", 2, kHintedKerning},
    {"_H_HelveticaNeue", 4, 5, 12, ".Helvetica Neue Interface", "Bold Italic", 3, kHintedKerning},
    {"HelveticaNeue", 6, 6, 0, "Helvetica Neue", "Regular", 0, kHintedKerning},
    {"HelveticaNeue", 6, 6, 1, "Helvetica Neue", "Italic", 1, kHintedKerning},
    {"HelveticaNeue", 6, 6, 2, "Helvetica Neue", "Bold", 2, kHintedKerning},
    {"HelveticaNeue", 6, 6, 3, "Helvetica Neue", "Bold Italic", 3, kHintedKerning},
    {"HelveticaNeue", 6, 6, 4, ".Helvetica NeueUI", "Regular", 0, kHintedKerning},
    {"HelveticaNeue", 6, 6, 5, ".Helvetica NeueUI", "Bold", 2, kHintedKerning},
    {"HelveticaNeue", 6, 6, 6, ".Helvetica NeueUI", "Italic", 1, kHintedKerning},
    {"HelveticaNeue", 6, 6, 7, ".Helvetica NeueUI", "Bold Italic", 3, kHintedKerning},
    {"HelveticaNeue", 6, 6, 8, ".Helvetica Neue ATV", "Regular", 0, kHintedKerning},
    {"HelveticaNeue", 6, 6, 9, "Helvetica Neue", "Medium", 0, kHintedKerning},
    {"HelveticaNeue", 6, 6, 10, "Helvetica Neue", "Medium Italic", 0, kHintedKerning},
    {"HelveticaNeue", 6, 6, 11, ".Helvetica Neue Interface", "Bold", 2, kHintedKerning},
    {"HelveticaNeue", 6, 6, 12, ".Helvetica Neue Interface", "Bold Italic", 3, kHintedKerning},

    {"STHeiti-Light", 1, 2, 0, "Heiti TC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 1, 2, 1, "Heiti SC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 1, 2, 2, ".Heiti GB18030PUA", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 1, 2, 3, ".Heiti K", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 1, 2, 4, ".Heiti J", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 0, ".HeitiUI TC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 1, ".HeitiUI SC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 2, ".HeitiUI GB18030PUA", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 3, ".HeitiUI K", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 4, ".HeitiUI J", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 5, "Heiti TC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 6, "Heiti SC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 7, ".Heiti GB18030PUA", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 8, ".Heiti K", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 3, 3, 9, ".Heiti J", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 4, 6, 0, "Heiti TC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 4, 6, 1, "Heiti SC", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 4, 6, 2, ".Heiti GB18030PUA", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 4, 6, 3, ".Heiti K", "Light", 0, kHintedVertical},
    {"STHeiti-Light", 4, 6, 4, ".Heiti J", "Light", 0, kHintedVertical},

    {"Keycaps", 3, 3, 0, ".Keycaps", "Keys", 2, kHintedKerning},
    {"Keycaps", 3, 3, 1, ".Keycaps", "Popups", 2, kHintedKerning},
    {"Keycaps", 3, 3, 2, ".Keycaps", "Light", 2, kHintedKerning},
    {"Keycaps", 3, 3, 3, ".Keycaps", "Thin", 2, kHintedKerning},
    {"Keycaps", 4, 4, 0, ".Keycaps", "Keys", 0, kHintedKerning},
    {"Keycaps", 4, 4, 1, ".Keycaps", "Popups", 0, kHintedKerning},
    {"Keycaps", 4, 4, 2, ".Keycaps", "Light", 0, kHintedKerning},
    {"Keycaps", 4, 4, 3, ".Keycaps", "Thin", 0, kHintedKerning},
    {"Keycaps", 5, 6, 0, ".Keycaps", "Keys", 2, kHintedKerning},
    {"Keycaps", 5, 6, 1, ".Keycaps A", "Keys", 2, kHintedKerning},
    {"Keycaps", 5, 6, 2, ".Keycaps B", "Keys", 2, kHintedKerning},
    {"Keycaps", 5, 6, 3, ".Keycaps", "Popups", 2, kHintedKerning},
    {"Keycaps", 5, 6, 4, ".Keycaps A", "Popups", 2, kHintedKerning},
    {"Keycaps", 5, 6, 5, ".Keycaps B", "Popups", 2, kHintedKerning},
    {"Keycaps", 5, 6, 6, ".Keycaps", "Light", 2, kHintedKerning},
    {"Keycaps", 5, 6, 7, ".Keycaps", "Thin", 2, kHintedKerning},
};

// Numeric comparison of dot-separated versions; missing parts count as 0.
bool VersionAtLeast(const std::string& version, int major, int minor)
{
    // The zeros stand for whatever sscanf does not find: 8 reads as 8.0, and an empty or
    // non-numeric text as 0.0. A third part is ignored, so 8.1.3 counts as 8.1.
    int parts[2] = {0, 0};
    std::sscanf(version.c_str(), "%d.%d", &parts[0], &parts[1]);
    // The minor number decides only when the majors are equal. Version 10.0 against 8.2 is settled
    // by 10 > 8, where a comparison of the texts would put 10 first.
    return parts[0] != major ? parts[0] > major : parts[1] >= minor;
}
} // namespace

// Tests the limits in rising order, so the first one the version fails to reach gives its edition.
// 7.1.2 passes 6.0 and 7.0, fails 8.0 and gets 3. A new limit must be put in at its place in the
// order, and the rows' edition ranges renumbered with it.
int SystemFontEdition(const std::string& systemVersion)
{
    if (!VersionAtLeast(systemVersion, 6, 0))
        return 1;
    if (!VersionAtLeast(systemVersion, 7, 0))
        return 2;
    if (!VersionAtLeast(systemVersion, 8, 0))
        return 3;
    // From here on the minor number matters: 8.0.2 gives 4, 8.1.3 gives 5, and 8.2 or 9.3 falls
    // through to 6.
    if (!VersionAtLeast(systemVersion, 8, 1))
        return 4;
    if (!VersionAtLeast(systemVersion, 8, 2))
        return 5;
    return 6;
}

void FillSystemFontTable(SystemFontTable& table, const std::string& systemVersion)
{
    // Makes repeated calls cheap, and also means the first version asked for stays. A face added
    // by hand to an empty table counts as filled and keeps the built-in rows out, so fill first
    // and add afterwards.
    if (!table.empty())
        return;
    const int edition = SystemFontEdition(systemVersion);
    // A plain scan over the rows is enough, as it runs once per table. For edition 3 it takes
    // faces 0 to 11 of _H_HelveticaNeue; face 12 joins from edition 4.
    for (const SystemFontRow& row : kSystemFontRows)
        if (edition >= row.firstEdition && edition <= row.lastEdition)
            AddSystemFontFace(table, row.key, row.faceIndex, row.familyName, row.styleName, row.styleFlags,
                              row.faceFlags);
}

void AddSystemFontFace(SystemFontTable& table, const char* key, int32_t faceIndex, const char* familyName,
                       const char* styleName, int32_t styleFlags, int32_t faceFlags)
{
    // The key is copied into the map, while the two name pointers are stored as they are and must
    // outlive the table.
    table[key][faceIndex] = SystemFontFace{familyName, styleName, styleFlags, faceFlags};
}

// Has three outcomes: file unknown, file known but face not listed, and face found. With version
// 7.1, key _H_HelveticaNeue and face 20 it returns true with faceCount 12 and found false.
bool LookupSystemFontFace(SystemFontTable& table, const std::string& systemVersion, const std::string& key,
                          int32_t faceIndex, SystemFontLookup& out)
{
    FillSystemFontTable(table, systemVersion);
    auto file = table.find(key);
    // The test for an empty list protects rbegin below, which needs at least one face.
    if (file == table.end() || file->second.empty())
        return false;
    // The map is sorted by index, so its last entry has the highest one. If faces added by hand
    // leave a gap, the gap is counted too: indexes 0 and 4 give 5.
    out.faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    if (face == file->second.end())
    {
        // Set explicitly because the caller may reuse out from an earlier question. The names and
        // flags keep their old contents, so they may be read only when found is true.
        out.found = false;
        return true;
    }
    // Assigned to std::string, so the answer stays valid after the table is changed or gone.
    out.familyName = face->second.familyName;
    out.styleName = face->second.styleName;
    out.styleFlags = face->second.styleFlags;
    out.faceFlags = face->second.faceFlags;
    out.found = true;
    return true;
}
