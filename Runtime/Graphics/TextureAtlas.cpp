/*
 * Packs several 2D textures into one by placing rectangles in a binary tree and then copying
 * pixels. BuildTextureAtlas drops null and repeated entries, hands the distinct textures to
 * FillTextureAtlas and spreads the resulting rectangles back over the original entries.
 * FillTextureAtlas settles sizes and a copy mode, then repeats the packing with a larger atlas or
 * smaller textures until AtlasNode::Insert finds a leaf for each one. Only then does it create the
 * atlas and copy. The leaves belong to the tree, so the tree has to live until the last copy is
 * done.
 */
#include "Runtime/Graphics/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Rounds up to a power of two: 5 gives 8, 8 stays 8, and 0 or less gives 0. The stop at 1 << 30
// keeps the shift from overflowing an int.
int AtlasNextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return v <= 0 ? 0 : p;
}

// Adding 3 and clearing the two low bits gives the next multiple of 4: 30 becomes 32, and 32
// stays.
int AtlasRoundUpTo4(int v)
{
    return (v + 3) & ~3;
}

void AtlasReportUnreadable(const Texture2D& texture)
{
    LogMessage(FormatToString("Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                              "enabled in the texture importer advanced settings\n",
                              texture.GetName()),
               0, "", 590, kLogError, 0);
}

// The size in pixels at which a texture is placed, which can be smaller than the texture itself
// after FillTextureAtlas has reduced it.
struct AtlasSize
{
    int width;
    int height;
};

// Copies whole 4x4 blocks level by level without decoding to pixels. Mode 1 is a DXT1 atlas, mode
// 2 a DXT5 one. In mode 2 the sources may be either, and DXT1 blocks are expanded on the way.
void AtlasCopyCompressed(Texture2D& atlas, Texture2D& texture, const AtlasNode& leaf, int mode)
{
    const TextureFormat atlasFormat = atlas.GetTextureFormat();
    const TextureFormat sourceFormat = texture.GetTextureFormat();
    const uint8_t* source = texture.GetRawImageData();
    if (source == nullptr)
    {
        AtlasReportUnreadable(texture);
        return;
    }
    // A DXT1 block takes 8 bytes, a DXT5 block 16.
    const int blockBytes = mode == 1 ? 8 : 16;
    uint8_t* target = atlas.GetRawImageData();
    const int mips = std::min(texture.CountDataMipmaps(), atlas.CountDataMipmaps());
    int x = int(leaf.x), y = int(leaf.y), nodeW = int(leaf.width), nodeH = int(leaf.height);
    int srcW = texture.GetDataWidth(), srcH = texture.GetDataHeight();
    int dstW = atlas.GetDataWidth(), dstH = atlas.GetDataHeight();
    for (int m = 0; m < mips; ++m)
    {
        // Counts the blocks in the rows above plus those to the left. With a 256 wide DXT5 atlas
        // and a leaf at (64, 32) that is 256 * 8 / 4 + 16 = 528 blocks, or 8448 bytes.
        uint8_t* destination = target + size_t((dstW * (y / 4)) / 4 + x / 4) * size_t(blockBytes);
        if (sourceFormat == atlasFormat)
            CopyCompressedBlockRows(atlasFormat, source, srcW, srcH, destination, dstW, dstH, 0);
        else
            ExpandDXT1ToDXT5(source, srcW, srcH, destination, dstW);
        // The next level is copied only if the halved position still falls on a block edge and the
        // halved node still holds a full block. A leaf at x = 8 moves on to 4, while one at x = 4
        // would land on 2 and stops here.
        if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nodeW < 8 || nodeH < 8)
            break;
        // Both pointers step over the current level, so this has to use the sizes from before they
        // are halved.
        source += TextureFormat::CalculateImageSize(srcW, srcH, sourceFormat);
        target += TextureFormat::CalculateImageSize(dstW, dstH, atlasFormat);
        x /= 2;
        y /= 2;
        nodeW /= 2;
        nodeH /= 2;
        // Level sizes stop at 4 because a block is the smallest unit stored.
        srcW = std::max(srcW / 2, 4);
        srcH = std::max(srcH / 2, 4);
        dstW = std::max(dstW / 2, 4);
        dstH = std::max(dstH / 2, 4);
    }
}

// Copies pixels level by level, scaling where the stored level and the placed size differ. The
// scratch image belongs to the caller and is created on first need, then resized and reused for
// later levels and textures.
void AtlasCopyUncompressed(Texture2D& atlas, Texture2D& texture, const AtlasNode& leaf, AtlasSize size, int padding,
                           std::unique_ptr<Image>& scratch)
{
    // The padding is taken off the leaf again, and the copy never exceeds the size chosen for the
    // texture, so the gap to the neighbours keeps the zeros of the cleared atlas.
    int copyW = std::min(std::max(int(leaf.width) - padding, 1), size.width);
    int copyH = std::min(std::max(int(leaf.height) - padding, 1), size.height);
    int x = int(leaf.x), y = int(leaf.y);
    int width = size.width, height = size.height;
    const int levels = std::min(atlas.CountDataMipmaps(), texture.CountDataMipmaps());
    for (int m = 0; m < levels; ++m)
    {
        ImageReference level;
        if (!atlas.ExtractImage(level, 0, m))
            return;
        ImageReference target = ImageReference::ClipImage(level, x, y, copyW, copyH);
        ImageReference source;
        if (!texture.ExtractImage(source, 0, m))
        {
            if (!scratch)
                scratch = std::make_unique<Image>(width, height, TextureFormat::RGBA32);
            else
                scratch->SetImageSize(width, height, TextureFormat::RGBA32, 0);
            // Picks a stored level near the scratch size, decompressing and scaling; it reports its own failure.
            texture.ExtractScaledImage(*scratch, 0);
            source = *scratch;
        }
        const bool sameSize = source.GetWidth() == copyW && source.GetHeight() == copyH;
        // Sizes differ when FillTextureAtlas has reduced the texture, and then the blit filters.
        target.BlitImage(source, sameSize ? kBlitCopy : kBlitBilinear);
        copyW /= 2;
        copyH /= 2;
        x /= 2;
        y /= 2;
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}
} // namespace

// Deleting a child runs its destructor, which comes back here, so the whole subtree goes. The null
// pointers turn this node into a leaf again for Insert.
void AtlasNode::ReleaseChildren()
{
    for (AtlasNode*& child : children)
    {
        delete child;
        child = nullptr;
    }
}

void AtlasNode::Reset()
{
    ReleaseChildren();
    taken = false;
}

// Searches existing children recursively, first child before second, and cuts a free leaf until
// one piece fits closely. For a 32x32 texture in an empty 64x64 node without padding, the first
// cut leaves a 64x32 strip, the second a 32x32 piece, and that piece is taken. Null means no room
// below this node; the tree is then unchanged.
AtlasNode* AtlasNode::Insert(float w, float h, int padding, bool blockAligned)
{
    AtlasNode* node = this;
    for (;;)
    {
        if (node->children[0] != nullptr)
        {
            if (AtlasNode* leaf = node->children[0]->Insert(w, h, padding, blockAligned))
                return leaf;
            return node->children[1]->Insert(w, h, padding, blockAligned);
        }
        if (node->taken)
            return nullptr;
        const float pad = float(padding);
        // The half pixel absorbs float rounding in the node sizes.
        if (node->width - pad + 0.5f < w || node->height - pad + 0.5f < h)
            return nullptr;
        const float dw = node->width - w, dh = node->height - h;
        // A node is taken whole when the space left over is too small to be worth another cut: up
        // to twice the padding, or under one block in aligned mode.
        if ((dw <= 2.0f * pad && dh <= 2.0f * pad) || (blockAligned && dw < 4.0f && dh < 4.0f))
        {
            node->taken = true;
            return node;
        }
        // Cuts across the side with more space left, which keeps the remaining piece as large as
        // possible.
        if (dw > dh)
        {
            int s = int(w + pad);
            if (blockAligned)
                s = AtlasRoundUpTo4(s);
            // The first child gets the exact size and the second starts at the rounded position.
            // With w = 28 and padding 2 the first is 30 wide and the second begins at 32.
            node->children[0] = new AtlasNode(node->x, node->y, w + pad, node->height);
            node->children[1] = new AtlasNode(node->x + float(s), node->y, node->width - float(s), node->height);
        }
        else
        {
            int s = int(h + pad);
            if (blockAligned)
                s = AtlasRoundUpTo4(s);
            node->children[0] = new AtlasNode(node->x, node->y, node->width, h + pad);
            node->children[1] = new AtlasNode(node->x, node->y + float(s), node->width, node->height - float(s));
        }
        node = node->children[0];
    }
}

bool FillTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* rects,
                      int padding, int initFlags)
{
    const int maxSize = std::max(maximumSize, 8);
    std::vector<AtlasSize> sizes(static_cast<size_t>(count));
    // The mode starts at 1 (all DXT1), moves to 2 once a DXT5 texture appears, and drops to 0
    // (uncompressed) for any other format or a reduced size. Once 0 it stays 0.
    int mode = 1;
    bool all4444 = true, anyMips = false, anyNoMips = false;
    for (int i = 0; i < count; ++i)
    {
        const Texture2D& texture = *textures[i];
        int w = texture.GetDataWidth(), h = texture.GetDataHeight();
        bool reduced = false;
        // Each side is halved by itself until it fits, so the aspect ratio can change: 4096x512
        // with a limit of 1024 becomes 1024x512.
        while (w > maxSize && w >= 5)
        {
            w /= 2;
            reduced = true;
        }
        while (h > maxSize && h >= 5)
        {
            h /= 2;
            reduced = true;
        }
        if (reduced)
            mode = 0;
        sizes[size_t(i)] = {w, h};
        const TextureFormat format = texture.GetTextureFormat();
        if (format != TextureFormat::ARGB4444 && format != TextureFormat::RGBA4444)
            all4444 = false;
        if (format == TextureFormat::DXT5)
            mode = mode == 1 ? 2 : mode;
        else if (format != TextureFormat::DXT1)
            mode = 0;
        anyMips |= texture.HasMipMap();
        anyNoMips |= !texture.HasMipMap();
    }
    // Sources without mip levels could not fill the lower levels of a compressed atlas, and
    // BuildTextureAtlas rebuilds levels only for uncompressed ones.
    if (anyMips && anyNoMips)
        mode = 0;

    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Largest area first, since big pieces are hard to place once the space is cut up. Only
    // indices are sorted, so sizes, leaves and rects stay in input order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return int64_t(sizes[size_t(a)].width) * sizes[size_t(a)].height >
               int64_t(sizes[size_t(b)].width) * sizes[size_t(b)].height;
    });

    int64_t total = 0;
    for (const AtlasSize& s : sizes)
        total += int64_t(s.width) * s.height;
    // Nothing of any size to place: the smallest atlas holds the empty places.
    int width = std::max(1, std::min(maxSize, AtlasNextPowerOfTwo(int(std::sqrt(double(total))))));
    // Three 64x64 textures cover 12288 pixels: the root is about 110, giving a width of 128, and
    // 12288 / 128 = 96 gives a height of 128.
    int height = std::max(1, std::min(maxSize, AtlasNextPowerOfTwo(int(std::min<int64_t>(total / width, 1 << 30)))));

    AtlasNode root;
    std::vector<AtlasNode*> leaves(static_cast<size_t>(count), nullptr);
    int shrinks = 0;
    for (;;)
    {
        // Each attempt starts from an empty tree, which frees the leaves of the one before; all
        // entries are placed again.
        root.Reset();
        root.x = root.y = 0.0f;
        root.width = float(width);
        root.height = float(height);
        bool placed = true;
        for (int index : order)
        {
            const AtlasSize& s = sizes[size_t(index)];
            leaves[size_t(index)] = root.Insert(float(s.width), float(s.height), padding, mode != 0);
            if (leaves[size_t(index)] == nullptr)
            {
                placed = false;
                break;
            }
        }
        if (placed)
            break;
        // With no room left to grow, textures with both sides of at least 5 shrink to three
        // quarters (100 to 75 to 56) and block copying is given up. The hundredth shrink ends in
        // failure. Below the limit the shorter side doubles, or the height if both are equal.
        if (width == maxSize && height == maxSize)
        {
            for (AtlasSize& s : sizes)
                if (s.width >= 5 && s.height >= 5)
                    s = {s.width * 3 / 4, s.height * 3 / 4};
            mode = 0;
            if (++shrinks == 100)
                return false;
        }
        else if (width == maxSize)
            height = std::min(height * 2, maxSize);
        else if (height == maxSize)
            width = std::min(width * 2, maxSize);
        else if (width < height)
            width = std::min(width * 2, maxSize);
        else
            height = std::min(height * 2, maxSize);
    }
    for (int i = 0; i < count; ++i)
    {
        const AtlasNode& leaf = *leaves[size_t(i)];
        const float w = float(width), h = float(height);
        const float x = leaf.x, y = leaf.y;
        // The rectangle covers the texture without its padding. A 64x32 texture at (64, 0) in a
        // 128x128 atlas gets (0.5, 0, 0.5, 0.25).
        rects[i] = Rectf(x / w, y / h, (float(sizes[size_t(i)].width) + x) / w - x / w,
                         (float(sizes[size_t(i)].height) + y) / h - y / h);
    }

    TextureFormat format = TextureFormat::ARGB32;
    if (mode == 1)
        format = TextureFormat::DXT1;
    else if (mode == 2)
        format = TextureFormat::DXT5;
    else if (all4444)
    {
        // A 4444 atlas is made only if the device supports one of the two layouts; otherwise
        // ARGB32 stays.
        const GraphicsCaps& caps = GetGraphicsCaps();
        if (caps.supportsTextureFormat[TextureFormat::ARGB4444])
            format = TextureFormat::ARGB4444;
        else if (caps.supportsTextureFormat[TextureFormat::RGBA4444])
            format = TextureFormat::RGBA4444;
    }
    if (!atlas.InitTexture(width, height, format, initFlags | (anyMips ? Texture2D::kMipmapMask : 0), 1))
        return false;
    // Cleared so that padding and unused space hold zeros.
    if (uint8_t* data = atlas.GetRawImageData())
        std::memset(data, 0, size_t(atlas.GetCompleteImageSize()));

    std::unique_ptr<Image> scratch;
    for (int index : order)
    {
        Texture2D& texture = *textures[index];
        const AtlasNode& leaf = *leaves[size_t(index)];
        if (mode != 0)
            AtlasCopyCompressed(atlas, texture, leaf, mode);
        else
            AtlasCopyUncompressed(atlas, texture, leaf, sizes[size_t(index)], padding, scratch);
    }
    return true;
}

bool BuildTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                       int padding, int upload, int makeNoLongerReadable)
{
    const int maxSize = std::min(maximumSize, GetGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> distinct;
    // Maps each entry to its index in distinct, with -1 for null. The textures A, null, A, B give
    // 0, -1, 0, 1.
    std::vector<int> slot(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i)
    {
        if (textures[i] == nullptr)
        {
            outRects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        auto found = std::find(distinct.begin(), distinct.end(), textures[i]);
        // For a new texture the search ends at end(), whose index is the one push_back is about to
        // fill, so the slot has to be computed before the push.
        slot[size_t(i)] = int(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(textures[i]);
    }
    if (!distinct.empty())
    {
        std::vector<Rectf> rects(distinct.size(), Rectf(0, 0, 0, 0));
        const int initFlags = upload != 0 ? 0 : Texture2D::kKeepDeviceTextures;
        if (!FillTextureAtlas(atlas, maxSize, int(distinct.size()), distinct.data(), rects.data(), padding, initFlags))
            return false;
        for (int i = 0; i < count; ++i)
            if (slot[size_t(i)] >= 0)
                outRects[i] = rects[size_t(slot[size_t(i)])];
    }
    if (upload == 1)
    {
        // Compressed atlases keep the levels that were copied block by block.
        if (!IsCompressedTextureFormat(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        // Set before AwakeFromLoad, so that call already sees the texture as unreadable.
        if (makeNoLongerReadable == 1)
            atlas.SetIsReadable(false);
        atlas.AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    return true;
}
