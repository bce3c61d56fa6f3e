/*
 * Caches laid-out texts as hidden meshes, so that a text requested again with the same settings is
 * drawn without a new layout. A request settles its font and alignment, searches the shared entry
 * list by text hash and then by full comparison, and on a miss has TextLayoutBuilder fill the new
 * entry's mesh, block rectangle and cursor positions. Drawing reads the mesh back and streams it
 * through the device's dynamic buffer. Requests and draws stamp an entry with the frame number,
 * and the clean-up compares that stamp with the current frame.
 */
#include "Runtime/Fonts/TextGeneration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "Runtime/Core/TimeManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Main thread only, like every user of the cache.
std::vector<std::unique_ptr<CachedTextGeometry>>& CacheEntries()
{
    // Entries sit behind unique_ptr so that a reference handed out by GetCachedTextGeometry keeps
    // its address when the vector grows.
    static std::vector<std::unique_ptr<CachedTextGeometry>> entries;
    return entries;
}

constexpr int kUnusedFramesKept = 5;

float RoundOrigin(float v, bool pixelCorrect)
{
    return pixelCorrect ? std::floor(v + 0.5f) : v;
}

struct TextDrawVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
// Draw writes these structs straight into the chunk: 12 bytes of position, 4 of colour and 8 of
// uv. Padding or a member of another size would shift every vertex after the first.
static_assert(sizeof(TextDrawVertex) == 24);
} // namespace

int GetTextFrameNumber()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

CachedTextGeometry::CachedTextGeometry(const UTF16String& text, int fontInstanceID, int anchor, int alignment,
                                       float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                       bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle)
    : m_Text(text), m_FontInstanceID(fontInstanceID), m_Anchor(anchor), m_Alignment(alignment),
      m_WrapWidth(wrapWidth), m_TabSize(tabSize), m_LineSpacing(lineSpacing), m_RichText(richText),
      m_PixelCorrect(pixelCorrect), m_Color(color), m_FontSize(fontSize), m_FontStyle(fontStyle),
      m_TextHash(TextHash(text))
{
}

// Mixes whole 16-bit units in order, by xor and multiply with unsigned wrap-around. Equal texts
// hash alike, but unequal ones may too, so a hit still needs Matches. Empty text gives the
// starting value.
uint32_t CachedTextGeometry::TextHash(const UTF16String& text)
{
    uint32_t hash = 2166136261u;
    if (text.data() == nullptr)
        return hash;
    for (int32_t i = 0; i < text.length(); ++i)
        hash = (hash ^ text[i]) * 16777619u;
    return hash;
}

CachedTextGeometry::~CachedTextGeometry()
{
    if (Mesh* mesh = m_Mesh.Get())
        DestroySingleObject(mesh);
}

Mesh* CachedTextGeometry::GetMesh() const
{
    return m_Mesh.Get();
}

bool CachedTextGeometry::Matches(const UTF16String& text, int fontInstanceID, int anchor, int alignment,
                                 float wrapWidth, float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                 ColorRGBA32 color, int fontSize, int fontStyle) const
{
    // Floats are compared exactly, so a wrap width that changes by a fraction needs its own entry.
    // The lengths are compared before memcmp, which then reads no further than both texts reach.
    return m_FontInstanceID == fontInstanceID && m_Anchor == anchor && m_Alignment == alignment &&
           m_WrapWidth == wrapWidth && m_TabSize == tabSize && m_LineSpacing == lineSpacing &&
           m_RichText == richText && m_PixelCorrect == pixelCorrect && m_Color == color &&
           m_FontSize == fontSize && m_FontStyle == fontStyle && m_Text.length() == text.length() &&
           (text.length() == 0 ||
            std::memcmp(m_Text.data(), text.data(), size_t(text.length()) * sizeof(uint16_t)) == 0);
}

void CachedTextGeometry::Generate(Font& font)
{
    const int length = std::min(m_Text.length(), kMaxTextCharacters);
    // The extra quad belongs to the line break that Layout adds after the last character: 3
    // characters need 16 vertices, from which Prepare works back to a limit of 3.
    std::vector<UIVertex> output(size_t(length + 1) * 4);
    TextLayoutBuilder::Settings settings;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.maxWidth = m_WrapWidth;
    settings.maxHeight = FLT_MAX;
    settings.richText = m_RichText;
    settings.fontStyle = uint32_t(m_FontStyle);
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    settings.tabSize = int(m_TabSize);
    settings.pixelCorrect = m_PixelCorrect;
    TextLayoutBuilder builder(m_Text, font, settings, output);
    builder.ReserveIndices();
    builder.Prepare();
    builder.Layout();
    m_Rect = builder.GetBlockRect();
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
    {
        mesh = CreateObjectFromCode<Mesh>();
        mesh->SetHideFlags(kHideAndDontSave);
        m_Mesh = mesh;
    }
    else
        mesh->Clear(true);
    builder.BuildMesh(*mesh);
    m_CursorPositions = builder.GetCursorPositions();
}

// The layout puts x = 0 at the left edge, middle or right edge of the lines, so with alignment
// taken from the anchor x needs no block width. y does need the block height: for a rectangle at y
// 10 of height 100 and a block of 20, the middle row gives (10 + 110 - 20) / 2 = 50 and the lower
// row 90. An anchor outside the nine gives (0, 0).
Vector2f CachedTextGeometry::GetTextOrigin(const Rectf& rect) const
{
    const float height = m_Rect.height;
    float x = 0, y = 0;
    const int column = m_Anchor % 3;
    switch (m_Anchor)
    {
    case kUpperLeft:
    case kUpperCenter:
    case kUpperRight:
        y = rect.y;
        break;
    case kMiddleLeft:
    case kMiddleCenter:
    case kMiddleRight:
        y = (rect.y + (rect.y + rect.height) - height) * 0.5f;
        break;
    case kLowerLeft:
    case kLowerCenter:
    case kLowerRight:
        y = rect.y + rect.height - height;
        break;
    default:
        return Vector2f(0, 0);
    }
    if (column == 0)
        x = rect.x;
    else if (column == 2)
        x = rect.x + rect.width;
    else
        x = m_Anchor == kLowerCenter ? (rect.x + (rect.x + rect.width)) * 0.5f : rect.x + rect.width * 0.5f;
    return Vector2f(RoundOrigin(x, m_PixelCorrect), RoundOrigin(y, m_PixelCorrect));
}

Vector2f CachedTextGeometry::GetCursorPosition(const Rectf& rect, int index) const
{
    const Vector2f origin = GetTextOrigin(rect);
    if (m_CursorPositions.empty())
        return origin;
    // An index equal to the length is valid and stands for the caret after the last character.
    index = std::clamp(index, 0, std::min(m_Text.length(), kMaxTextCharacters));
    index = std::min(index, int(m_CursorPositions.size()) - 1);
    return Vector2f(origin.x + m_CursorPositions[size_t(index)].x, origin.y + m_CursorPositions[size_t(index)].y);
}

void CachedTextGeometry::Draw(const VertexChannelMap& channels)
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
        return;
    const uint32_t vertexCount = mesh->GetVertexCount();
    std::vector<int32_t> indices;
    for (uint32_t s = 0; s < mesh->GetSubMeshCount(); ++s)
        mesh->AppendTriangles(indices, s);
    // Text of spaces alone has vertices but no triangles. It still counts as used, so it is kept
    // while it is drawn.
    if (vertexCount == 0 || indices.empty())
    {
        m_LastUsedFrame = GetTextFrameNumber();
        return;
    }
    std::vector<Vector3f> positions(vertexCount);
    std::vector<ColorRGBA32> colors(vertexCount);
    std::vector<float> uvs(size_t(vertexCount) * 2);
    mesh->GetVertices(positions.data());
    mesh->GetColors32(colors.data());
    mesh->GetUv(0, uvs.data());
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    if (vbo.GetChunk(kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0, vertexCount,
                     uint32_t(indices.size()), DynamicVBO::kDrawIndexedTriangles, &vertexOut, &indexOut))
    {
        TextDrawVertex* out = static_cast<TextDrawVertex*>(vertexOut);
        for (uint32_t i = 0; i < vertexCount; ++i)
            out[i] = TextDrawVertex{positions[i], colors[i], Vector2f(uvs[2 * i], uvs[2 * i + 1])};
        uint16_t* indexTarget = static_cast<uint16_t*>(indexOut);
        // The cap of 16382 characters plus the closing quad gives 65532 vertices, so the highest
        // index, 65531, fits 16 bits.
        for (size_t i = 0; i < indices.size(); ++i)
            indexTarget[i] = uint16_t(indices[i]);
        vbo.ReleaseChunk(vertexCount, uint32_t(indices.size()));
        vbo.DrawChunk(channels);
    }
    m_LastUsedFrame = GetTextFrameNumber();
}

CachedTextGeometry& GetCachedTextGeometry(const UTF16String& text, Font* font, int anchor, int alignment,
                                          float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                          bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    bool overridden = false;
    if (font == nullptr || !font->IsDynamic())
    {
        // Size and style are zeroed before the search, so requests for sizes 20 and 30 of a font
        // that is not dynamic share one entry.
        overridden = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }
    // Resolved before the search, so kLowerCenter with kAlignmentFromAnchor (7 % 3 = 1) finds the
    // entry made for the same anchor with kCenter.
    if (alignment == kAlignmentFromAnchor)
        alignment = anchor % 3;
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    const int frame = GetTextFrameNumber();
    auto& entries = CacheEntries();
    const uint32_t hash = CachedTextGeometry::TextHash(text);
    for (const auto& entry : entries)
        if (entry->GetTextHash() == hash &&
            entry->Matches(text, fontID, anchor, alignment, wrapWidth, tabSize, lineSpacing, richText, pixelCorrect,
                           color, fontSize, fontStyle))
        {
            entry->MarkUsed(frame);
            return *entry;
        }
    // Warned on a miss, so a text reused from frame to frame does not repeat the message.
    if (overridden)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    auto entry = std::make_unique<CachedTextGeometry>(text, fontID, anchor, alignment, wrapWidth, tabSize,
                                                      lineSpacing, richText, pixelCorrect, color, fontSize, fontStyle);
    entry->MarkUsed(frame);
    // Without any font (no built-in font in the data) the entry stays empty: nothing to draw, zero size.
    if (font != nullptr)
        entry->Generate(*font);
    // Added after Generate because laying out can make the font rebuild its texture, which empties
    // the cache; an entry already in the list would be destroyed in the middle of its own layout.
    entries.push_back(std::move(entry));
    return *entries.back();
}

namespace TextGeometryCache
{
void CollectUnused()
{
    auto& entries = CacheEntries();
    const int frame = GetTextFrameNumber();
    // Going backwards, an erase shifts only entries already checked. The age test is strict: an
    // entry last used in frame 10 survives frame 15 and goes in frame 16.
    for (size_t i = entries.size(); i-- > 0;)
        if (frame - entries[i]->GetLastUsedFrame() > kUnusedFramesKept)
            entries.erase(entries.begin() + std::ptrdiff_t(i));
}

void Clear()
{
    // Destroying an entry destroys its mesh, which must not find itself in a half-cleared list.
    std::vector<std::unique_ptr<CachedTextGeometry>> doomed;
    doomed.swap(CacheEntries());
}

size_t GetEntryCount()
{
    return CacheEntries().size();
}
} // namespace TextGeometryCache
