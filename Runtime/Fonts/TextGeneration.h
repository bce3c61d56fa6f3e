#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Font;
class Mesh;
struct VertexChannelMap;

// The script enumerations TextAnchor and TextAlignment.
enum TextAnchor
{
    kUpperLeft = 0,
    kUpperCenter = 1,
    kUpperRight = 2,
    kMiddleLeft = 3,
    kMiddleCenter = 4,
    kMiddleRight = 5,
    kLowerLeft = 6,
    kLowerCenter = 7,
    kLowerRight = 8,
};

enum TextAlignment
{
    kLeft = 0,
    kCenter = 1,
    kRight = 2,
    // Take the anchor's column.
    kAlignmentFromAnchor = 3,
};

// Texts longer than this are laid out only up to it (16-bit indices, four vertices a character).
constexpr int kMaxTextCharacters = 16382;

// A laid-out text of the geometry cache: a hidden mesh of glyph quads (four vertices per character index, one
// sub-mesh per material), the block's rectangle and the pen position of every character.
class CachedTextGeometry
{
public:
    CachedTextGeometry(const UTF16String& text, int fontInstanceID, int anchor, int alignment, float wrapWidth,
                       float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                       int fontSize, int fontStyle);
    ~CachedTextGeometry();
    CachedTextGeometry(const CachedTextGeometry&) = delete;
    CachedTextGeometry& operator=(const CachedTextGeometry&) = delete;

    // Where the block's origin goes inside a rectangle (x, y, width, height; y down), by the anchor.
    Vector2f GetTextOrigin(const Rectf& rect) const;
    // The origin plus the pen position of a character index (clamped to the text).
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    // Draws the mesh through the device's dynamic buffer with the caller's channel binding.
    void Draw(const VertexChannelMap& channels);

    // The block of the laid-out text in its own coordinates (y down from the first line's top).
    const Rectf& GetRect() const { return m_Rect; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    // The hidden mesh, null before the first generation (or when something destroyed it).
    Mesh* GetMesh() const;
    int GetLastUsedFrame() const { return m_LastUsedFrame; }
    // A hash of the text alone (TextHash), so a search of the cache skips most entries without comparing texts.
    uint32_t GetTextHash() const { return m_TextHash; }
    static uint32_t TextHash(const UTF16String& text);

    bool Matches(const UTF16String& text, int fontInstanceID, int anchor, int alignment, float wrapWidth,
                 float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                 int fontSize, int fontStyle) const;
    void Generate(Font& font);
    void MarkUsed(int frame) { m_LastUsedFrame = frame; }

private:
    UTF16String m_Text;
    int m_FontInstanceID;
    int m_Anchor;
    int m_Alignment;
    float m_WrapWidth;
    float m_TabSize;
    float m_LineSpacing;
    bool m_RichText;
    bool m_PixelCorrect;
    ColorRGBA32 m_Color;
    int m_FontSize;
    int m_FontStyle;
    uint32_t m_TextHash;

    // By reference, not pointer: a clean-up that destroys hidden objects leaves no dangling entry behind.
    PPtr<Mesh> m_Mesh;
    Rectf m_Rect = Rectf(0, 0, 0, 0);
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
};

// The geometry of a text with its settings, made on the first request and reused while the same request comes
// at least every 5 frames. A null font is the built-in font; alignment kAlignmentFromAnchor takes the anchor's
// column; font size 0 is the font's own. The entry belongs to the cache: use it before the next request (a
// font that rebuilds its texture empties the cache).
CachedTextGeometry& GetCachedTextGeometry(const UTF16String& text, Font* font, int anchor, int alignment,
                                          float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                          bool pixelCorrect, ColorRGBA32 color, int fontSize = 0, int fontStyle = 0);

namespace TextGeometryCache
{
// Destroys the entries whose last use is more than 5 frames old; once a frame, early.
void CollectUnused();
// Destroys every entry (scene and shutdown clean-ups, a font texture rebuild).
void Clear();
size_t GetEntryCount();
} // namespace TextGeometryCache

// The engine's frame number, which marks cache use and glyph use.
int GetTextFrameNumber();
