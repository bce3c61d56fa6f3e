#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Rect.h"

class Font;
typedef struct FT_FaceRec_* FT_Face;

// (family name, engine style bits), ordered by name (byte-wise), then style.
struct FontFaceKey
{
    std::string family;
    uint32_t style = 0;
    bool operator<(const FontFaceKey& o) const { return family != o.family ? family < o.family : style < o.style; }
    bool operator==(const FontFaceKey& o) const { return family == o.family && style == o.style; }
};

// The faces a font opened, by key; a null face remembers that opening failed. Owns and closes its faces.
class FontFaceMap
{
public:
    FontFaceMap() = default;
    ~FontFaceMap();
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;

    // Null for a missing key; found tells whether the key is there (its face may be null).
    FT_Face Find(const FontFaceKey& key, bool& found) const;
    // Replaces (and closes) an earlier face under the key.
    void Store(const FontFaceKey& key, FT_Face face);
    void Clear();
    size_t GetCount() const { return m_Entries.size(); }
    std::vector<FontFaceKey> GetKeys() const;

private:
    struct Entry
    {
        FontFaceKey key;
        FT_Face face;
    };
    std::vector<Entry> m_Entries;
};

// The side of the largest font texture. A glyph larger than it is drawn empty; the back end gives its size only.
constexpr int kMaxFontTextureSize = 4096;

// A rendered glyph: coverage bytes (rows of pitch bytes, owned by the back end until the next glyph), the quad
// relative to the pen and the advance in pixels.
struct RenderedGlyph
{
    const uint8_t* bitmap = nullptr;
    int width = 0;
    int rows = 0;
    int pitch = 0;
    Rectf vert = Rectf(0, 0, 0, 0);
    float advance = 0;
};

// The font back end over FreeType: one library for the process, faces by family name from a font's own data,
// its fallback fonts, the system's font files and the built-in font.
namespace FontBackend
{
// The Font class's start-up and clean-up hooks.
void Initialize();
void Shutdown();
bool IsInitialized();

// Opens the faces of the font's m_FontData into its face map.
void LoadFacesFromFontData(Font& font);
// Size 0 is the font's own. False (glyph zeroed) when no face covers the character. An outline larger than
// the largest font texture is not rendered: its size, quad and advance come without a bitmap.
bool RenderGlyph(Font& font, int size, uint32_t style, int code, RenderedGlyph& out);

FT_Face FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<Font>>& fallbacks, uint32_t style, int code);
FT_Face FindFaceWithGlyph(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                          int code);
FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks);

// The system's faces by key: (file path, face index).
struct SystemFontLocation
{
    std::string path;
    int faceIndex = 0;
};
using SystemFontMap = std::map<FontFaceKey, SystemFontLocation>;
void BuildSystemFontMap();
// Null before BuildSystemFontMap.
const SystemFontLocation* FindSystemFont(const FontFaceKey& key);
size_t GetSystemFontCount();
// The font files of the system's font directories, directory by directory, each sorted.
void ListSystemFontFiles(std::vector<std::string>& paths);
struct FaceInfo
{
    std::string family;
    std::string styleName;
    long styleFlags = 0;
    long faceFlags = 0;
};
// Whether the platform's table knows the file (by base name); then faceCount is its largest listed face index plus
// one, and `listed` tells whether it lists this face, whose names and flags fill info.
bool LookUpSystemFontTable(const std::string& baseName, int faceIndex, FaceInfo& info, int& faceCount, bool& listed);
// True when the face's names were found; faceCount is updated from the file or the platform's table.
bool ReadFaceInfo(const std::string& path, int faceIndex, FaceInfo& info, int& faceCount);
const std::vector<std::string>& GetFallbackFamilyList();
// FreeType load flags of a rendering mode 0 to 3; others log an error and take mode 0's.
int32_t LoadFlagsForRenderingMode(int mode);
// Engine style bits (1 bold, 2 italic) of FreeType's style flags (1 italic, 2 bold).
uint32_t EngineStyleOfFace(long freeTypeStyleFlags);
} // namespace FontBackend
