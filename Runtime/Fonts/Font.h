#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializedRectf.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Texture;
class Texture2D;
class FontFaceMap;
struct TextFormatChange;
namespace Orrin
{
class Material;
}

// Style bits of a glyph request: the script enumeration FontStyle (0 Normal, 1 Bold, 2 Italic, 3 BoldAndItalic).
enum FontStyle
{
    kStyleDefault = 0,
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleBoldAndItalic = 3,
};

// One glyph of a font: where it lies in the font texture and where its quad goes relative to the pen (x right of
// the pen, y up from the line's top, height negative). size, style and the last-used frame are run-time only.
struct CharacterInfo
{
    // The table index (code minus the font's start offset); all bits set means "the record's list position".
    uint32_t index = 0xFFFFFFFFu;
    SerializedRectf uv = Rectf(0, 0, 0, 0);
    SerializedRectf vert = Rectf(0, 0, 0, 0);
    float width = 0.0f;
    int32_t size = 0;
    uint32_t style = 0;
    uint32_t lastUsedFrame = 0;
    // Stored transposed in the texture: the renderer swaps the texture axes.
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A kerning offset for an ordered pair of character codes, as the serialized map stores it.
using KerningPair = std::pair<std::pair<uint16_t, uint16_t>, float>;
// The font's kerning pairs in file order (ordered by first, then second code); serialized as a "map".
struct KerningValues : std::vector<KerningPair>
{
};
template <>
struct SerializeTraits<KerningValues>
{
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(KerningValues& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(static_cast<std::vector<KerningPair>&>(data));
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

// The asset every text renderer draws with: metrics, character table, texture and material, and for a dynamic
// font (m_ConvertCase -2) the font file whose glyphs are rendered on demand into the texture.
class Font : public NamedObject
{
    DECLARE_OBJECT_CLASS(Font, NamedObject, 128)
    DECLARE_TRANSFER_FUNCTIONS()

    static constexpr int kDynamicFont = -2;

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // Character queries. Size 0 (or the font's own size) and style 0 are the font's own; a bitmap font logs an
    // error for any other and answers for its own.
    int MapCharacterToIndex(int code) const;
    // A hit marks the record used in the current frame.
    bool IsCharacterCached(int code, int size, uint32_t style);
    bool HasCharacter(int code);
    // Zero rectangles and false when the record is missing; does not mark it used.
    void GetCharacterRects(int code, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped);
    // The advance times m_Kerning; 0 when missing.
    float GetCharacterAdvance(int code, int size, uint32_t style);
    float LineSpacingForSize(int size) const;
    // The font size whose line height is that.
    float SizeForLineSpacing(float lineHeight) const;
    void RebuildCharacterTables();
    void AddCharacterRecord(const Rectf& uv, const Rectf& vert, float advance, int code, bool flipped, int size,
                            uint32_t style);
    // Asks every loaded text mesh to rebuild, through the rebuild the text mesh component registers.
    static void RefreshTextMeshes();
    using TextMeshRefresher = void (*)();
    static void SetTextMeshRefresher(TextMeshRefresher refresher);
    // Called after the script font heard of a texture rebuild (tests observe rebuilds through it).
    using TextureRebuiltObserver = void (*)(Font& font);
    static void SetTextureRebuiltObserver(TextureRebuiltObserver observer);

    // Dynamic glyph cache. Makes every character at or above 32 of the run available in the texture at the
    // size and style the format changes give; false when the texture is missing or cannot be made large enough.
    bool CacheCharacters(const uint16_t* characters, int count, int size, uint32_t style,
                         const std::vector<TextFormatChange>& changes);
    // Renders, places, uploads and records one glyph; false when no block has room.
    bool PackCharacter(int code, int size, uint32_t style);
    // Clears every record and the texture; always true for a bitmap font.
    bool RebuildTexture();
    void EnlargeTexture(int largestSize);
    void ResetPacker();
    struct IntRect
    {
        int x, y, width, height;
    };
    bool RectFitsInBlock(const IntRect& rect) const;
    // Tells the script font (its texture-rebuilt callback) that every earlier glyph rectangle is stale.
    void NotifyTextureRebuilt();

    Texture* GetTexture() const;
    Orrin::Material* GetMaterial() const;
    void SetTexture(Texture* texture);
    void SetMaterial(Orrin::Material* material);
    int GetTextureWidth() const { return m_TexWidth; }
    int GetTextureHeight() const { return m_TexHeight; }
    int GetBlockSize() const { return m_BlockSize; }
    int GetBlockIndex() const { return m_BlockIndex; }

    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetKerning() const { return m_Kerning; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int convertCase) { m_ConvertCase = convertCase; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int spacing) { m_CharacterSpacing = spacing; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int padding) { m_CharacterPadding = padding; }
    uint32_t GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(uint32_t style) { m_DefaultStyle = style; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int mode) { m_FontRenderingMode = mode; }
    float GetPixelScale() const { return m_PixelScale; }

    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    std::vector<CharacterInfo>& GetCharacterRectsForWrite() { return m_CharacterRects; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    KerningValues& GetKerningValuesForWrite() { return m_KerningValues; }
    // The names, the data and the faces of a font whose file is not read yet read it first (see
    // LoadDeferredFontData): the family its face names is among the names once it is open.
    const std::vector<std::string>& GetFontNames() const;
    std::vector<std::string>& GetFontNamesForWrite();
    const std::vector<PPtr<Font>>& GetFallbackFonts() const { return m_FallbackFonts; }
    std::vector<PPtr<Font>>& GetFallbackFontsForWrite() { return m_FallbackFonts; }
    const std::vector<char>& GetFontData() const;
    std::vector<char>& GetFontDataForWrite();

    // The faces opened for this font: its own font file's and the system's it used (the font back end's).
    FontFaceMap& GetFaceMap();
    // Closes the faces without reading a font file not read yet (the back end's shutdown).
    void CloseFaces();
    // A dynamic font loaded from a data file on disk reads its font file from there when a glyph, its data or
    // its names are first wanted, not at load: a fallback font that only some languages need then costs
    // nothing in a run that never draws them. False when nothing was waiting to be read.
    bool LoadDeferredFontData() const;
    bool HasDeferredFontData() const { return !m_DeferredFontData.path.empty(); }

    // The depth of nested texture rebuilds, shared by all fonts (tests).
    static int GetRebuildDepth();

private:
    const CharacterInfo* FindRecord(int index, int size, uint32_t style) const;
    CharacterInfo* FindRecordForUse(int index, int size, uint32_t style);
    void FileRecord(const CharacterInfo& record);
    int NormaliseSize(int size) const { return size == m_FontSize ? 0 : size; }
    void ApplyOverrideRule(int& size, uint32_t& style) const;
    void ConvertOldMetrics();
    void CollectUsedCharacters(std::vector<uint16_t>& characters, std::vector<int>& sizes,
                               std::vector<int>& styles) const;
    template <class TransferFunction>
    void TransferFontData(TransferFunction& transfer);
    void ReadDeferredFontData();

    int32_t m_AsciiStartOffset = 0;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Orrin::Material> m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_PixelScale = 0.1f;
    std::vector<char> m_FontData;
    int32_t m_FontSize = 0;
    float m_Ascent = 0.0f;
    uint32_t m_DefaultStyle = 0;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int32_t m_FontRenderingMode = 0;

    // Records of index below 256 at the font's own size and style; empty slots have index all bits set.
    std::vector<CharacterInfo> m_DirectTable;
    // Every other record, sorted by (index as unsigned, size, style).
    std::vector<CharacterInfo> m_SortedRecords;

    // Glyph packing of a dynamic font.
    int32_t m_TexWidth = 256;
    int32_t m_TexHeight = 256;
    int32_t m_BlockSize = 1;
    int32_t m_BlockIndex = 0;
    std::vector<IntRect> m_PlacedRects;
    struct FreePosition
    {
        int x, y;
        bool operator<(const FreePosition& o) const
        {
            return x + y != o.x + o.y ? x + y < o.x + o.y : x < o.x;
        }
        bool operator==(const FreePosition& o) const { return x == o.x && y == o.y; }
    };
    std::vector<FreePosition> m_FreePositions;
    size_t m_SearchStart = 0;

    FontFaceMap* m_FaceMap = nullptr;

    // Where the font file's bytes lie in the data file until they are read; an empty path when none wait.
    struct DeferredFontData
    {
        std::string path;
        uint32_t position = 0;
        uint32_t size = 0;
    };
    DeferredFontData m_DeferredFontData;
};

// The engine's built-in font ("Arial.ttf"), looked up once and kept; null when the resources hold none.
Font* GetBuiltinFont();
// Forgets the remembered built-in font (tests, shutdown).
void ResetBuiltinFont();
