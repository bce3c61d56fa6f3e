/*
 * Gives the characters of a text a place in a dynamic font's texture before the text uses them.
 * CacheCharacters walks the text with its format changes, and PackCharacter renders, places,
 * uploads and records a glyph that is not cached yet. When no block has room, the first rebuild
 * keeps only this text and what the current frame has used, and later ones also enlarge the
 * texture; the walk then starts over, because a rebuild empties the records. After a rebuild that
 * worked out, cached geometry is dropped, text meshes are refreshed and listeners are told. The
 * packer's lists describe the current block only.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// The dynamic glyph cache: glyphs rendered on demand and packed into square blocks of the font's texture.
namespace
{
// Nested rebuilds (a text mesh refreshed during a rebuild asks for characters again) notify only at depth 0.
int s_RebuildDepth = 0;
// One slot, not a list: setting an observer replaces the one before, and null means nobody is
// told.
Font::TextureRebuiltObserver s_RebuiltObserver = nullptr;


// Rectangles that only share an edge do not overlap: one at x 0 with width 10 and one at x 10 pass
// the test, so cells may touch.
bool Overlaps(const Font::IntRect& a, const Font::IntRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The data must be tightly packed, one byte per pixel and no gap between rows, since the size
// passed on is width * height. Without a device the upload is skipped and the caller goes on as
// usual.
void UploadAlpha8(Texture2D& texture, const uint8_t* data, int x, int y, int width, int height)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    device->UploadTextureSubData2D(texture.GetTextureID(), data, width * height, 0, x, y, width, height,
                                   TextureFormat::Alpha8, texture.GetActiveTextureColorSpace());
}
} // namespace

// Above 0 while text meshes are being refreshed after a rebuild.
int Font::GetRebuildDepth()
{
    return s_RebuildDepth;
}

void Font::SetTextureRebuiltObserver(TextureRebuiltObserver observer)
{
    s_RebuiltObserver = observer;
}

// Starts an empty block with its corner as the one free position. The block index is left alone,
// so the caller sets it: RebuildTexture to 0, PackCharacter to the next block.
void Font::ResetPacker()
{
    m_PlacedRects.clear();
    m_FreePositions.assign(1, FreePosition{0, 0});
    m_SearchStart = 0;
}

// Coordinates are relative to the current block, as are the placed rectangles it is tested
// against.
bool Font::RectFitsInBlock(const IntRect& rect) const
{
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > m_BlockSize || rect.y + rect.height > m_BlockSize)
        return false;
    for (const IntRect& placed : m_PlacedRects)
        if (Overlaps(rect, placed))
            return false;
    return true;
}

// Only changes the numbers; the texture itself follows in RebuildTexture. The shorter side
// doubles, and the height when both are equal: 256x256 becomes 256x512, then 512x512. Blocks grow
// with the largest glyph size asked for, so size 40 needs 160 and gets 256, but a block is never
// wider than the texture.
void Font::EnlargeTexture(int largestSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, CeilPowerOfTwo(4 * largestSize)));
}

// Empties the cache and its texture at the current size; the caller must pack its characters
// again. The records are gone even when this returns false.
bool Font::RebuildTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterTables();
    int limit = kMaxFontTextureSize;
    if (IsGfxDeviceCreated())
        limit = std::min(limit, GetGraphicsCaps().maxTextureSize);
    // EnlargeTexture doubles without looking at a limit, so the check is made here. The size is
    // put back to the limit, from which a later attempt starts.
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ErrorStringObject("Failed to generate dynamic font texture, because all the needed characters do not fit onto "
                          "a single texture. Try using less text or a smaller font size.",
                          GetInstanceID());
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture* base = GetTexture();
    if (base == nullptr || !base->IsDerivedFrom(Texture2D::kClassID))
        return false;
    Texture2D& texture = *static_cast<Texture2D*>(base);
    texture.SetIsUnreloadable(true);
    // A texture that already has the right size and is on the device is used again; otherwise it
    // is set up anew.
    if (texture.GetDataWidth() != m_TexWidth || texture.GetDataHeight() != m_TexHeight || !texture.IsUploaded())
    {
        if (!texture.InitTexture(m_TexWidth, m_TexHeight, TextureFormat::Alpha8, 0, 1, 0))
            return false;
        // The pixels live on the device only: the upload drops the CPU copy.
        texture.Apply(false, true);
    }
    // Zeros over the whole texture remove the old glyphs. PackCharacter relies on this, as it
    // uploads only a glyph's own pixels and leaves padding and spacing as they are.
    const size_t bytes = size_t(m_TexWidth) * size_t(m_TexHeight);
    uint8_t* zeros = static_cast<uint8_t*>(LabeledMalloc(bytes, 16, kMemTempAlloc));
    std::memset(zeros, 0, bytes);
    UploadAlpha8(texture, zeros, 0, 0, m_TexWidth, m_TexHeight);
    LabeledFree(zeros, kMemTempAlloc);
    ResetPacker();
    m_BlockIndex = 0;
    // A stored font size can be anything: past the largest texture, the block is the texture either way.
    const int blockForSize = CeilPowerOfTwo(8 * std::clamp(m_FontSize, 0, kMaxFontTextureSize));
    // A font size of 20 asks for 160 and gets blocks of 256, cut to the texture's width. Blocks do
    // not shrink back to this value once EnlargeTexture has made them larger.
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, blockForSize));
    return true;
}

// Returns false only when no block has room left; a glyph without pixels still gets a record and
// counts as success. The font's default style is added for rendering, but the record keeps the
// style that was asked for, which is the one CacheCharacters looks up.
bool Font::PackCharacter(int code, int size, uint32_t style)
{
    RenderedGlyph glyph;
    FontBackend::RenderGlyph(*this, size, style | m_DefaultStyle, code, glyph);
    int width = glyph.width, rows = glyph.rows, pitch = glyph.pitch;
    float advance = glyph.advance;
    // A glyph larger than the largest font texture can never be placed (a bitmap face may claim any size):
    // it is kept empty, instead of being rendered again at every texture growth before the text gives up. The
    // back end gives such an outline's size without its bitmap. Stored spacing and padding are taken into what
    // a texture can hold, so no cell size can overflow.
    const int spacing = std::clamp(m_CharacterSpacing, 0, kMaxFontTextureSize / 4);
    const int p = std::clamp(m_CharacterPadding, 0, kMaxFontTextureSize / 4);
    // Each clamp allows a quarter of the largest texture, and padding counts twice, so at least a
    // quarter is left for the glyph.
    const int room = kMaxFontTextureSize - spacing - 2 * p;
    // An oversized glyph loses its pixels but keeps its advance, so the text after it stays in
    // place. The branch for a missing bitmap clears the advance too.
    if (std::max(width, rows) > room)
    {
        ErrorStringObject(FormatToString("Character %d of the font is %dx%d pixels at size %d, larger than a font "
                                         "texture can hold; it is drawn empty.",
                                         code, width, rows, size),
                          GetInstanceID());
        width = rows = 0;
    }
    else if (glyph.bitmap == nullptr && width * rows != 0)
        width = rows = 0, advance = 0;
    const uint8_t* pixels = width * rows != 0 ? glyph.bitmap : nullptr;
    std::vector<uint8_t> shaped;
    bool flipped = false;
    if (pixels != nullptr && width > rows)
    {
        // Wide glyphs are stored transposed, so cells stay taller than wide and pack into columns.
        shaped.resize(size_t(width) * size_t(rows));
        // Source pixel (x, y) moves to row width - 1 - x and column rows - 1 - y. In a 3x2 glyph,
        // (0, 0) lands at 2 * 2 + 1 = 5, the last byte, and (2, 1) at 0. The flipped flag passes
        // this on to the record.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                shaped[size_t(width - 1 - x) * size_t(rows) + size_t(rows - 1 - y)] = pixels[size_t(y) * size_t(pitch) + size_t(x)];
        std::swap(width, rows);
        pitch = width;
        pixels = shaped.data();
        flipped = true;
    }
    else if (pixels != nullptr && pitch > width)
    {
        // The bitmap's rows are longer than the glyph is wide, so they are copied without the
        // extra bytes that UploadAlpha8 cannot skip.
        shaped.resize(size_t(width) * size_t(rows));
        for (int y = 0; y < rows; ++y)
            std::memcpy(&shaped[size_t(y) * size_t(width)], pixels + size_t(y) * size_t(pitch), size_t(width));
        pitch = width;
        pixels = shaped.data();
    }
    else if (pixels == nullptr)
        pitch = width;

    // The quad grows by the padding on every side. The height is expected to be negative, running
    // down from y: with padding 1, y 10 and height -8 become 11 and -10.
    const Rectf vert(glyph.vert.x - float(p), glyph.vert.y + float(p), glyph.vert.width + float(2 * p),
                     glyph.vert.height - float(2 * p));
    // Padding surrounds the glyph, while spacing is added once, on the far sides.
    IntRect cell{0, 0, width + spacing + 2 * p, rows + spacing + 2 * p};

    const int blocks = (m_TexWidth / m_BlockSize) * (m_TexHeight / m_BlockSize);
    size_t used = 0;
    // Looks from the last used position to the end of the list, then once through the whole list,
    // then moves to the next block. A block that has been left is not tried again until a rebuild,
    // and a cell larger than a block runs through them all and fails.
    for (;;)
    {
        bool placed = false;
        for (size_t i = m_SearchStart; i < m_FreePositions.size(); ++i)
        {
            cell.x = m_FreePositions[i].x;
            cell.y = m_FreePositions[i].y;
            if (RectFitsInBlock(cell))
            {
                used = i;
                placed = true;
                break;
            }
        }
        if (placed)
            break;
        if (m_SearchStart != 0)
        {
            m_SearchStart = 0;
            continue;
        }
        if (m_BlockIndex + 1 >= blocks)
            return false;
        ++m_BlockIndex;
        ResetPacker();
    }
    // Slide the cell towards the block's corner; a slide stops at 1, so cells found at 0 stay there.
    while (cell.x - 1 >= 1 && RectFitsInBlock(IntRect{cell.x - 1, cell.y, cell.width, cell.height}))
        --cell.x;
    while (cell.y - 1 >= 1 && RectFitsInBlock(IntRect{cell.x, cell.y - 1, cell.width, cell.height}))
        --cell.y;
    m_PlacedRects.push_back(cell);
    // The index is still valid because the list has not changed since the search. The next search
    // begins with the entry that moves into this place.
    m_FreePositions.erase(m_FreePositions.begin() + std::ptrdiff_t(used));
    m_SearchStart = used;
    for (const FreePosition candidate : {FreePosition{cell.x + cell.width, cell.y}, FreePosition{cell.x, cell.y + cell.height}})
    {
        // The list stays sorted and free of duplicates, which the binary search needs. A cell of
        // no size yields its own position twice, and it is put back once.
        auto at = std::lower_bound(m_FreePositions.begin(), m_FreePositions.end(), candidate);
        if (at != m_FreePositions.end() && *at == candidate)
            continue;
        // An insertion before the search start moves the entries behind it up by one, so the start
        // moves along to keep pointing at the same entry.
        if (size_t(at - m_FreePositions.begin()) < m_SearchStart)
            ++m_SearchStart;
        m_FreePositions.insert(at, candidate);
    }

    // Blocks run left to right, then down. With a width of 256 and blocks of 128, block 3 has
    // offset 384, so its corner is at 384 % 256 = 128 and 128 * (384 / 256) = 128.
    const int offset = m_BlockSize * m_BlockIndex;
    const int X = offset % m_TexWidth + cell.x;
    const int Y = m_BlockSize * (offset / m_TexWidth) + cell.y;
    Texture* texture = GetTexture();
    if (pixels != nullptr && texture != nullptr && texture->IsDerivedFrom(Texture2D::kClassID))
        UploadAlpha8(*static_cast<Texture2D*>(texture), pixels, X + p, Y + p, pitch, rows);
    const float W = float(m_TexWidth), H = float(m_TexHeight);
    // Covers the glyph and its padding but not the spacing. It starts at the far row and has a
    // negative height, matching the direction of the quad.
    const Rectf uv(float(X) / W, float(Y + rows + 2 * p) / H, float(width + 2 * p) / W, -float(rows + 2 * p) / H);
    AddCharacterRecord(uv, vert, advance, code, flipped, size, style);
    return true;
}

// Appends the glyphs other text has used this frame, so that a rebuild keeps them. The characters
// already in the list get size and style -1, meaning that the format stack decides. It has to run
// before RebuildTexture, which clears the records read here.
void Font::CollectUsedCharacters(std::vector<uint16_t>& characters, std::vector<int>& sizes,
                                 std::vector<int>& styles) const
{
    sizes.assign(characters.size(), -1);
    styles.assign(characters.size(), -1);
    const uint32_t frame = uint32_t(GetTextFrameNumber());
    for (const CharacterInfo& record : m_CharacterRects)
        if (record.lastUsedFrame == frame)
        {
            characters.push_back(uint16_t(record.index + uint32_t(m_AsciiStartOffset)));
            sizes.push_back(record.size);
            styles.push_back(int(record.style));
        }
}

// Returns false when the texture cannot be rebuilt, such as when it would pass the size limit.
// Fonts that are not dynamic have nothing to cache and succeed at once.
bool Font::CacheCharacters(const uint16_t* characters, int count, int size, uint32_t style,
                           const std::vector<TextFormatChange>& changes)
{
    if (!IsDynamic())
        return true;
    if (GetTexture() == nullptr && !RebuildTexture())
        return false;
    int largest = 0;
    bool collected = false;
    std::vector<uint16_t> list;
    std::vector<int> sizes, styles;
    const uint16_t* chars = characters;
    int total = count;
    for (bool again = true; again;)
    {
        again = false;
        TextFormatStack stack;
        stack.Init(ColorRGBA32(255, 255, 255, 255), size, style);
        size_t change = 0;
        int p = 0;
        while (p < total)
        {
            // Several changes can stand at one position, and skipping one tag can lead straight to
            // the next, hence the loop. The skip may also reach the end of the text, which is
            // checked again below.
            while (change < changes.size() && p >= changes[change].startPosition)
            {
                stack.Apply(changes[change]);
                p += changes[change].skipCharacters;
                ++change;
            }
            if (p >= total)
                break;
            int glyphSize = stack.Top().size;
            uint32_t glyphStyle = stack.Top().style;
            if (collected && sizes[size_t(p)] != -1)
            {
                glyphSize = sizes[size_t(p)];
                glyphStyle = uint32_t(styles[size_t(p)]);
            }
            // Size 0 stands for the font's own size; it is replaced before the lookup so that both
            // spellings share one record.
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            const int code = chars[p];
            // Control characters, codes up to 31, get no glyph.
            if (code > 31 && !IsCharacterCached(code, glyphSize, glyphStyle) && !PackCharacter(code, glyphSize, glyphStyle))
            {
                // The first failure rebuilds at the same size, since dropping unused glyphs may
                // free enough room. Only a failure after that enlarges the texture.
                if (collected)
                    EnlargeTexture(largest);
                else
                {
                    list.assign(chars, chars + total);
                    CollectUsedCharacters(list, sizes, styles);
                    chars = list.data();
                    total = int(list.size());
                    collected = true;
                }
                if (!RebuildTexture())
                    return false;
                again = true;
                break;
            }
            ++p;
        }
    }
    if (collected)
    {
        // Glyphs have moved, so geometry made before holds old texture coordinates. The geometry
        // cache is emptied before the meshes refresh, or they could pick up those coordinates
        // again. The depth is raised because a refresh may come back into this method.
        ++s_RebuildDepth;
        TextGeometryCache::Clear();
        RefreshTextMeshes();
        --s_RebuildDepth;
        if (s_RebuildDepth == 0)
            NotifyTextureRebuilt();
    }
    return true;
}

// Tells the script side first, then the native observer, which is called even when there is no
// scripting manager or script method.
void Font::NotifyTextureRebuilt()
{
    if (ScriptingManager* manager = GetScriptingManagerPtr())
    {
        (void)manager;
        const ScriptingMethodPtr method = GetCommonScriptingClasses().fontInvokeTextureRebuilt;
        if (method)
            if (ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(this))
            {
                ScriptingInvocation invocation(method);
                invocation.object = wrapper;
                invocation.objectInstanceID = GetInstanceID();
                invocation.Invoke();
            }
    }
    if (s_RebuiltObserver != nullptr)
        s_RebuiltObserver(*this);
}
