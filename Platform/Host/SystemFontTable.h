#pragma once

#include <cstdint>
#include <map>
#include <string>

// What the platform's own font files hold, known without opening them: per file base name (no folder, no
// extension; case-sensitive, whole) the faces by index with their family and style names and the font library's
// style and face flags. One edition per range of system versions; only the running version's is loaded.
struct SystemFontFace
{
    // Constant texts of static lifetime: the table refers to them and never copies them.
    const char* familyName = "";
    const char* styleName = "";
    int32_t styleFlags = 0; // bit 0 italic, bit 1 bold
    int32_t faceFlags = 0;  // bit 0 scalable, bit 3 SFNT, bit 4 horizontal metrics, ...
};

using SystemFontFaceList = std::map<int32_t, SystemFontFace>;
using SystemFontTable = std::map<std::string, SystemFontFaceList>;

// 1 below 6.0, 2 below 7.0, 3 below 8.0, 4 below 8.1, 5 below 8.2, 6 from 8.2 on, comparing numerically.
int SystemFontEdition(const std::string& systemVersion);
// Loads the edition of that system version into an empty table; a table holding any key is left unchanged.
void FillSystemFontTable(SystemFontTable& table, const std::string& systemVersion);
// Creates the file's list and the face slot as needed; a face already there is replaced.
void AddSystemFontFace(SystemFontTable& table, const char* key, int32_t faceIndex, const char* familyName,
                       const char* styleName, int32_t styleFlags, int32_t faceFlags);

struct SystemFontLookup
{
    bool found = false;
    int32_t faceCount = 0;
    std::string familyName;
    std::string styleName;
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
};
// Fills the table on its first question. False (nothing written) for a key it does not list; otherwise the file's
// face count, and the face's record with found = true when the face is listed (only found = false when not).
bool LookupSystemFontFace(SystemFontTable& table, const std::string& systemVersion, const std::string& key,
                          int32_t faceIndex, SystemFontLookup& out);
