/*
 * Lays out a text as one quad per character index, with rich-text formats, word wrap, tabs and
 * alignment, and turns the result into a mesh. Prepare settles tag sizes, caches glyphs and sizes
 * the per-character arrays; Layout then walks the text, and the block rectangle and mesh are read
 * last. Each character is written at the pen as if it stayed on the current line, and its quad is
 * moved later, when its word wraps or its line closes. The placing methods share the pen, the
 * current index and the marks of where the line and word began.
 */
#include "Runtime/Fonts/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
float RoundPixel(float v)
{
    return std::floor(v + 0.5f);
}

// A pixel size from markup or settings as an int; sizes from outside may be any float.
int PixelSizeOf(float size)
{
    // The clamp comes before the cast because converting a float outside int's range is undefined;
    // infinities and NaN become 0.
    return std::isfinite(size) ? int(std::clamp(size, -1.0e6f, 1.0e6f)) : 0;
}
} // namespace

TextLayoutBuilder::TextLayoutBuilder(const UTF16String& text, Font& font, const Settings& settings,
                                     std::vector<UIVertex>& output)
    : m_Text(text), m_Font(font), m_Settings(settings), m_Output(output)
{
    const int size = settings.fontSize != 0 ? settings.fontSize : font.GetFontSize();
    m_BasePixelSize = PixelSizeOf(std::floor(float(size) * settings.sizeMultiplier + 0.5f));
}

float TextLayoutBuilder::Round(float v) const
{
    return m_Settings.pixelCorrect ? RoundPixel(v) : v;
}

float TextLayoutBuilder::CharacterLineHeight(int size) const
{
    return Round(m_Font.LineSpacingForSize(size) * m_Settings.lineSpacing);
}

int TextLayoutBuilder::TopSize() const
{
    return m_Stack.Top().size;
}

void TextLayoutBuilder::ReserveIndices()
{
    m_Indices[0].reserve(size_t(std::max(m_Text.length(), 0)) * 6);
}

// The order matters: tag sizes are settled before characters are cached at those sizes, and the
// space is cached before its advance gives the tab width. Returns whether the first line fits the
// height. The index and line lists are not reset here, so a builder serves one layout.
bool TextLayoutBuilder::Prepare()
{
    if (m_Settings.richText)
        m_Changes = ParseRichTextFormatChanges(m_Text);
    m_SubMeshCount = 1;
    int smallest = INT_MAX;
    for (TextFormatChange& change : m_Changes)
    {
        if (change.flags & kFormatSize)
        {
            // A size of 0 takes the base size, which already contains sizeMultiplier, so scale
            // alone is applied to it.
            change.size = change.size != 0
                              ? PixelSizeOf(float(change.size) * m_Settings.scale * m_Settings.sizeMultiplier)
                              : PixelSizeOf(float(m_BasePixelSize) * m_Settings.scale);
            smallest = std::min(smallest, change.size);
        }
        if ((change.flags & (kFormatMaterial | kFormatImage)) && !change.IsClosing())
        {
            // The unsigned comparison also catches a negative index. Material 3 makes four
            // sub-meshes, even when 1 and 2 have no characters.
            if (uint32_t(change.material) >= uint32_t(kMaxTextMaterials))
            {
                WarningString(FormatToString("Only %d materials are allowed per TextMesh.", kMaxTextMaterials));
                change.material = 0;
            }
            m_SubMeshCount = std::max(m_SubMeshCount, change.material + 1);
        }
    }
    m_Stack.Init(m_Settings.color, m_BasePixelSize, m_Settings.fontStyle);

    const uint16_t space = ' ';
    m_Font.CacheCharacters(&space, 1, m_BasePixelSize, m_Settings.fontStyle, {});
    m_Font.CacheCharacters(m_Text.data(), m_Text.length(), m_BasePixelSize, m_Settings.fontStyle, m_Changes);

    float spaceAdvance = m_Font.GetCharacterAdvance(' ', m_BasePixelSize, m_Settings.fontStyle);
    // A damaged character table may give any advance: the tab stays a width an int holds.
    if (spaceAdvance == 0.0f || !std::isfinite(spaceAdvance))
        spaceAdvance = 4.0f;
    m_TabWidth = int(std::clamp(float(m_Settings.tabSize) * spaceAdvance, -1.0e6f, 1.0e6f));

    m_BaseLineHeight = CharacterLineHeight(std::min(m_BasePixelSize, smallest));
    m_LineHeight = m_FormatLineHeight = m_BaseLineHeight;
    m_PenX = m_PenY = m_PenZ = 0;

    // One quad is kept for the closing line break: 40 vertices hold 9 characters. A limit of 16383
    // would need 65536 vertices, so it drops to kMaxTextCharacters.
    const int outputLimit = (int(m_Output.size()) - 4) / 4;
    m_Limit = std::max(0, std::min(m_Text.length(), outputLimit));
    if (4 * m_Limit + 4 >= 65536)
        m_Limit = kMaxTextCharacters;
    m_Cursor.assign(size_t(m_Limit) + 1, Vector2f(0, 0));
    m_Widths.assign(size_t(m_Limit) + 1, 0.0f);
    m_RecordedLineHeight.assign(size_t(m_Limit) + 1, m_BaseLineHeight);
    m_Fits = m_BaseLineHeight <= m_Settings.maxHeight;
    return m_Fits;
}

// Four equal corners at the pen keep the first vertex at four times the character index, even for
// characters that draw nothing. No triangles are added for them here.
void TextLayoutBuilder::EmptyQuad(int index)
{
    for (int k = 0; k < 4; ++k)
        m_Output[size_t(index) * 4 + size_t(k)].position = Vector3f(m_PenX, m_PenY, m_PenZ);
}

void TextLayoutBuilder::AddQuadIndices(int index, int material)
{
    const uint16_t base = uint16_t(index * 4);
    std::vector<uint16_t>& list = m_Indices[material];
    for (uint16_t offset : {1, 2, 0, 2, 3, 0})
        list.push_back(uint16_t(base + offset));
}

// Moves m_Index past markup, so the caller must read it again afterwards. Tags in a row are
// handled in one call: for "<b><i>x" the index goes from 0 to 3 to 6. Skipped characters get empty
// quads and the pen's position, so the caret stands still inside markup.
void TextLayoutBuilder::ApplyFormatChanges()
{
    while (m_NextChange < m_Changes.size() && m_Changes[m_NextChange].startPosition <= m_Index)
    {
        const TextFormatChange& change = m_Changes[m_NextChange++];
        const int end = m_Index + change.skipCharacters;
        for (int i = m_Index; i < std::min(end, m_Limit); ++i)
        {
            EmptyQuad(i);
            m_Cursor[size_t(i)] = Vector2f(m_PenX, m_PenY);
            m_RecordedLineHeight[size_t(i)] = m_LineHeight;
        }
        if (end > m_Limit)
        {
            m_Index = m_Limit;
            m_RecordedLineHeight[size_t(m_Index)] = m_LineHeight;
            return;
        }
        m_Index = end;
        m_Stack.Apply(change);
        // The image takes over the quad of the tag's last character. Its lower edge lies one
        // ascent below the pen: with font size 16, ascent 14 and current size 32 the height is 28,
        // and an image rectangle twice as wide as high gives a width of 56.
        if ((change.flags & kFormatImage) && !change.IsClosing() && end > 0)
        {
            const TextFormat& top = m_Stack.Top();
            const float ascent = m_Font.GetAscent();
            const float fontSize = float(m_Font.GetFontSize());
            float h = ascent;
            if (fontSize != 0.0f)
                h = float(top.size != 0 ? top.size : m_Font.GetFontSize()) / fontSize * ascent;
            const Rectf& r = top.imageRect;
            const float w = r.height != 0.0f ? h * r.width / r.height : 0.0f;
            const int m = end - 1;
            UIVertex* q = &m_Output[size_t(m) * 4];
            q[0].position = Vector3f(m_PenX, m_PenY + ascent - h, m_PenZ);
            q[0].uv0 = Vector2f(r.x, r.y + r.height);
            q[1].position = Vector3f(m_PenX + w, m_PenY + ascent - h, m_PenZ);
            q[1].uv0 = Vector2f(r.x + r.width, r.y + r.height);
            q[2].position = Vector3f(m_PenX + w, m_PenY + ascent, m_PenZ);
            q[2].uv0 = Vector2f(r.x + r.width, r.y);
            q[3].position = Vector3f(m_PenX, m_PenY + ascent, m_PenZ);
            q[3].uv0 = Vector2f(r.x, r.y);
            for (int k = 0; k < 4; ++k)
                q[k].color = top.color;
            m_PenX += Round(w);
            m_LineWidth = m_PenX;
            m_LineHeight = std::max(m_LineHeight, w);
            AddQuadIndices(m, top.material);
        }
        m_FormatLineHeight = CharacterLineHeight(TopSize());
        m_RecordedLineHeight[size_t(m_Index)] = m_FormatLineHeight;
    }
}

// Both ends are inclusive and are cut to the text, so a line whose end lies before its start moves
// nothing. Cursor positions move with the quads to keep carets on their characters.
void TextLayoutBuilder::OffsetCharacters(int from, int to, float dx, float dy)
{
    if (dx == 0.0f && dy == 0.0f)
        return;
    for (int i = std::max(from, 0); i <= to && i <= m_Limit; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            Vector3f& p = m_Output[size_t(i) * 4 + size_t(k)].position;
            p.x += dx;
            p.y += dy;
        }
        m_Cursor[size_t(i)].x += dx;
        m_Cursor[size_t(i)].y += dy;
    }
}

// Lines are laid out from x = 0. Moving them back by half or all of their width makes x = 0 the
// middle or the right edge, which GetBlockRect and CachedTextGeometry::GetTextOrigin rely on.
void TextLayoutBuilder::AlignLine(int from, int to, float width)
{
    if (m_Settings.alignment == kCenter)
        OffsetCharacters(from, to, -Round(width * 0.5f), 0.0f);
    else if (m_Settings.alignment == kRight)
        OffsetCharacters(from, to, -width, 0.0f);
}

// How far a closing line moves down to make room for its tallest text. Dynamic fonts turn the
// height back into a size: with font size 16 and ascent 12, a line of size 32 moves by 12 * (32 /
// 16 - 1) = 12. Other fonts move by the height beyond the base line.
float TextLayoutBuilder::LineVerticalOffset() const
{
    if (!m_Font.IsDynamic())
        return m_LineHeight - m_BaseLineHeight;
    const float fontSize = float(m_Font.GetFontSize());
    if (fontSize == 0.0f || m_Font.GetLineSpacing() == 0.0f)
        return 0.0f;
    const float height = m_Settings.lineSpacing > 0.0f ? m_LineHeight / m_Settings.lineSpacing : m_LineHeight;
    const float size = m_Font.SizeForLineSpacing(height);
    return Round(m_Font.GetAscent() * (size / fontSize - 1.0f));
}

float TextLayoutBuilder::MaxRecordedHeight(int from, int to, float atLeast) const
{
    float height = atLeast;
    for (int i = std::max(from, 0); i <= to && i <= m_Limit; ++i)
        height = std::max(height, m_RecordedLineHeight[size_t(i)]);
    return height;
}

void TextLayoutBuilder::CloseLine(int lineEnd, float width, float height)
{
    // Set first, because LineVerticalOffset reads m_LineHeight. Moving the pen is left to the
    // caller.
    m_LineHeight = height;
    OffsetCharacters(m_LineStart, lineEnd, 0.0f, LineVerticalOffset());
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(height);
    AlignLine(m_LineStart, lineEnd, width);
}

// Writes the quad at the pen first and checks the width afterwards; on overflow the current word,
// this character included, is moved to the next line.
TextLayoutBuilder::PlaceResult TextLayoutBuilder::PlaceCharacter(int code)
{
    const int i = m_Index;
    const int size = TopSize();
    const TextFormat& top = m_Stack.Top();
    Rectf vert, uv;
    bool flipped = false;
    m_Font.GetCharacterRects(code, size, top.style, vert, uv, flipped);
    float advance = m_Font.GetCharacterAdvance(code, size, top.style);
    if (m_Settings.pixelCorrect)
    {
        advance = RoundPixel(advance);
        vert = Rectf(RoundPixel(vert.x), RoundPixel(vert.y), RoundPixel(vert.width), RoundPixel(vert.height));
    }
    m_Widths[size_t(i)] = advance;

    const KerningValues& kerning = m_Font.GetKerningValues();
    if (!kerning.empty() && m_Previous != -1)
    {
        // The binary search needs the kerning list sorted by pair. Values are scaled to the base
        // size: -2 at font size 16 becomes -4 at 32.
        const std::pair<uint16_t, uint16_t> pair{uint16_t(m_Previous), uint16_t(code)};
        auto found = std::lower_bound(kerning.begin(), kerning.end(), pair,
                                      [](const KerningPair& e, const std::pair<uint16_t, uint16_t>& k) { return e.first < k; });
        if (found != kerning.end() && found->first == pair)
        {
            float value = found->second;
            if (m_BasePixelSize != 0 && m_Font.GetFontSize() != 0)
                value = Round(value * float(m_BasePixelSize) / float(m_Font.GetFontSize()));
            m_PenX += value;
        }
    }

    UIVertex* q = &m_Output[size_t(i) * 4];
    q[0].position = Vector3f(m_PenX + vert.x, m_PenY - vert.y, m_PenZ);
    q[1].position = Vector3f(m_PenX + vert.x + vert.width, m_PenY - vert.y, m_PenZ);
    q[2].position = Vector3f(m_PenX + vert.x + vert.width, m_PenY - (vert.y + vert.height), m_PenZ);
    q[3].position = Vector3f(m_PenX + vert.x, m_PenY - (vert.y + vert.height), m_PenZ);
    q[0].uv0 = Vector2f(uv.x, uv.y + uv.height);
    q[1].uv0 = Vector2f(uv.x + uv.width, uv.y + uv.height);
    q[2].uv0 = Vector2f(uv.x + uv.width, uv.y);
    q[3].uv0 = Vector2f(uv.x, uv.y);
    // Swapping two opposite corners transposes the uv square, so the glyph's horizontal edges run
    // along v in the texture.
    if (flipped)
        std::swap(q[0].uv0, q[2].uv0);
    for (int k = 0; k < 4; ++k)
        q[k].color = top.color;
    AddQuadIndices(i, top.material);
    const int material = top.material;

    m_LineHeight = std::max(m_LineHeight, m_RecordedLineHeight[size_t(i)]);

    if (m_Settings.maxWidth > 0.0f && m_PenX + advance > m_Settings.maxWidth)
    {
        // A word that began the line has no earlier break to go back to, so it is split before
        // this character.
        if (m_WordStart == m_LineStart)
        {
            m_WordStart = i;
            m_WordWidth = 0;
            m_WordStartX = m_NextWordX = m_PenX;
        }
        // The two heights are measured apart, so a tall wrapped word raises the new line and not
        // the one it leaves.
        float finished = MaxRecordedHeight(m_LineStart, m_WordStart - 1, m_RecordedLineHeight[size_t(m_LineStart)]);
        const float next = std::max(m_BaseLineHeight, MaxRecordedHeight(m_WordStart, i, 0.0f));
        if (finished + m_PenY + next > m_Settings.maxHeight)
        {
            m_Fits = false;
            if (!m_Settings.generateOutOfBounds)
            {
                // No line follows, so the part of the word already placed stays here and counts
                // for the height. The overflowing character's two triangles are the last six
                // indices of its material's list and are removed.
                finished = MaxRecordedHeight(m_WordStart, i - 1, finished);
                m_LineHeight = finished;
                OffsetCharacters(m_LineStart, i - 1, 0.0f, LineVerticalOffset());
                m_LineStarts.push_back(m_LineStart);
                m_LineHeights.push_back(finished);
                m_Indices[material].resize(m_Indices[material].size() - 6);
                AlignLine(m_LineStart, i - 1 - m_TrailingSpaceCount, m_PenX - m_TrailingSpaceWidth);
                m_MaxLineWidth = std::max(m_MaxLineWidth, m_PenX);
                m_PenY += finished;
                return kStop;
            }
        }
        // m_WordStartX is the pen before the spaces, m_NextWordX the pen after them. For "aaa bbb"
        // with advances of 10 and a width of 60, the last b would end at 70: the line closes with
        // width 30, the word shifts left by 40 and the pen goes from 60 to 20.
        CloseLine(m_WordStart - 1, m_WordStartX, finished);
        m_MaxLineWidth = std::max(m_MaxLineWidth, m_NextWordX);
        m_PenY += finished;
        OffsetCharacters(m_WordStart, i, -m_NextWordX, finished);
        m_PenX -= m_NextWordX;
        m_LineWidth = m_WordWidth;
        // The spaces before the wrapped word end the finished line; they must not widen the new one.
        m_TrailingSpaceWidth = 0;
        m_TrailingSpaceCount = 0;
        m_LineStart = m_WordStart;
        m_NextWordX = 0;
        m_LineHeight = next;
    }
    m_WordWidth += advance;
    m_PenX += advance;
    // Spaces join the line width once a character follows them: "a b" with advances of 10 gives
    // 10, then 30. Spaces at the end of a line thus do not push its alignment.
    m_LineWidth += advance + m_TrailingSpaceWidth;
    m_TrailingSpaceWidth = 0;
    m_TrailingSpaceCount = 0;
    m_Previous = code;
    return kPlaced;
}

// A space does not test the width, so it may hang past the edge, and the next character decides
// about the wrap. The first space of a run records where the text before it ended.
void TextLayoutBuilder::PlaceSpace()
{
    EmptyQuad(m_Index);
    const float advance = m_Font.GetCharacterAdvance(' ', TopSize(), m_Stack.Top().style);
    m_Widths[size_t(m_Index)] = advance;
    if (m_TrailingSpaceCount == 0)
        m_WordStartX = m_PenX;
    m_TrailingSpaceWidth += advance;
    ++m_TrailingSpaceCount;
    m_WordStart = m_Index + 1;
    m_WordWidth = 0;
    m_NextWordX = m_PenX + advance;
    m_PenX += advance;
}

TextLayoutBuilder::PlaceResult TextLayoutBuilder::PlaceLineBreak()
{
    const int i = m_Index;
    EmptyQuad(i);
    m_Widths[size_t(i)] = 0;
    CloseLine(i, m_LineWidth, m_LineHeight);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_LineWidth);
    m_PenY += m_LineHeight;
    // With generateOutOfBounds the next line is still set up, and kNoRoom tells the caller that
    // the text overflowed. Without it the method leaves early, but m_PenY already includes the
    // finished line.
    const bool noRoom = m_PenY + m_RecordedLineHeight[size_t(i)] > m_Settings.maxHeight;
    if (noRoom && !m_Settings.generateOutOfBounds)
        return kNoRoom;
    m_LineHeight = m_BaseLineHeight;
    m_PenX = 0;
    m_LineWidth = 0;
    m_WordWidth = 0;
    m_WordStartX = m_NextWordX = 0;
    m_TrailingSpaceWidth = 0;
    m_TrailingSpaceCount = 0;
    m_WordStart = m_LineStart = i + 1;
    return noRoom ? kNoRoom : kPlaced;
}

TextLayoutBuilder::PlaceResult TextLayoutBuilder::PlaceTab()
{
    if (m_TrailingSpaceCount == 0)
        m_WordStartX = m_PenX;
    m_TrailingSpaceWidth = 0;
    m_TrailingSpaceCount = 0;
    const float tab = float(std::max(m_TabWidth, 1));
    // The stop lies strictly beyond the pen: with tabs of 20, a pen at 15 goes to 20 and a pen at
    // 20 goes to 40. A stop past the width turns the tab into a line break.
    const float nextStop = tab * (std::floor(m_PenX / tab) + 1.0f);
    if (m_Settings.maxWidth > 0.0f && nextStop > m_Settings.maxWidth)
    {
        if (PlaceLineBreak() == kNoRoom)
        {
            m_Fits = false;
            if (!m_Settings.generateOutOfBounds)
                return kStop;
        }
        return kPlaced;
    }
    m_PenX = m_LineWidth = nextStop;
    EmptyQuad(m_Index);
    m_Widths[size_t(m_Index)] = 0;
    m_WordStart = m_Index + 1;
    m_WordWidth = 0;
    m_NextWordX = m_PenX;
    return kPlaced;
}

bool TextLayoutBuilder::Layout()
{
    // The walk includes m_Limit, where a line break closes the last line, so the arrays have one
    // slot more than there are characters and m_PenY ends as the block's height.
    for (m_Index = 0; m_Index <= m_Limit; ++m_Index)
    {
        // Every character keeps the height of the size it is drawn at, not only the first after a tag: a
        // wrapped word of large text must open a line as tall as itself.
        m_RecordedLineHeight[size_t(m_Index)] = m_FormatLineHeight;
        ApplyFormatChanges();
        m_Cursor[size_t(m_Index)] = Vector2f(m_PenX, m_PenY);
        const int code = m_Index == m_Limit ? '\n' : m_Text[m_Index];
        if (code == '\t')
        {
            if (PlaceTab() == kStop)
                return false;
        }
        else if (code == ' ')
            PlaceSpace();
        else if (code == '\n')
        {
            if (PlaceLineBreak() == kNoRoom)
            {
                // No room after the closing break is no failure, since no text follows it.
                if (m_Index != m_Limit)
                    m_Fits = false;
                if (!m_Settings.generateOutOfBounds)
                    return m_Fits;
            }
        }
        else if (PlaceCharacter(code) == kStop)
            return false;
    }
    return m_Fits;
}

// Needs a finished Layout. x mirrors the shift of AlignLine: a centred block 51 wide with
// pixelCorrect starts at -26 and keeps its width of 51.
Rectf TextLayoutBuilder::GetBlockRect() const
{
    const float width = m_MaxLineWidth;
    switch (m_Settings.alignment)
    {
    case kLeft:
        return Rectf(0, 0, width, m_PenY);
    case kCenter:
        if (m_Settings.pixelCorrect)
            return Rectf(-RoundPixel(width * 0.5f), 0, RoundPixel(width), m_PenY);
        return Rectf(-(width * 0.5f), 0, width, m_PenY);
    case kRight:
        return Rectf(-width, 0, Round(std::fabs(width)), m_PenY);
    default:
        return Rectf(0, 0, 0, m_PenY);
    }
}

void TextLayoutBuilder::BuildMesh(Mesh& mesh) const
{
    const uint32_t count = uint32_t(m_Output.size());
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<float> uvs(size_t(count) * 2);
    for (uint32_t i = 0; i < count; ++i)
    {
        positions[i] = m_Output[i].position;
        colors[i] = m_Output[i].color;
        uvs[2 * i] = m_Output[i].uv0.x;
        uvs[2 * i + 1] = m_Output[i].uv0.y;
    }
    mesh.SetVertices(positions.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUv(0, uvs.data(), count);
    mesh.SetSubMeshCount(uint32_t(m_SubMeshCount), false);
    for (int s = 0; s < m_SubMeshCount; ++s)
        if (!m_Indices[s].empty())
            mesh.SetSubMeshIndices(m_Indices[s].data(), uint32_t(m_Indices[s].size()), uint32_t(s), kTopologyTriangles,
                                   Mesh::kIndices16Bit | Mesh::kSkipBounds);
    // The bounds are a centre and half sizes: a left-aligned block of 100 by 20 gives (50, 10) for
    // both.
    const Rectf block = GetBlockRect();
    mesh.SetBounds(AABB(Vector3f(block.x + block.width * 0.5f, block.y + block.height * 0.5f, 0.0f),
                        Vector3f(block.width * 0.5f, block.height * 0.5f, 0.0f)));
}
