#pragma once

#include <string>
#include <vector>

// The system's font folders and its table of known font files, for the engine's font lookup. On Linux the
// folders are the usual font roots ($XDG_DATA_HOME/fonts, ~/.fonts, /usr/local/share/fonts, /usr/share/fonts)
// and every folder below them, each root's folders in sorted order; the table is the platform's system font table
// (SystemFontTable.h) of the device profile's system version, so a file it does not list is opened once to learn
// its faces.
std::vector<std::string> GetSystemFontFolders();
// Replaces the folder list (tests); ResetHostFontDirectories goes back to the system's.
void SetHostFontDirectories(const std::vector<std::string>& directories);
void ResetHostFontDirectories();

// One face of a font file the platform knows without opening it.
struct HostFontFace
{
    int faceIndex = 0;
    std::string familyName;
    std::string styleName;
    // In the font library's terms: style bits 1 italic, 2 bold; face flag bit 0 scalable.
    long styleFlags = 0;
    long faceFlags = 0;
};
// The faces the platform lists for a file's base name (no folder, no extension); false when it lists none. The
// first question loads the table's edition (unless faces were added before).
bool LookUpHostFontTable(const std::string& baseName, std::vector<HostFontFace>& faces);
// Adds to the table (tests, or a platform that ships one).
void AddHostFontTableEntry(const std::string& baseName, const HostFontFace& face);
void ClearHostFontTable();
