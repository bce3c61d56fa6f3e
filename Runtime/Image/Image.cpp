/*
 * Manages image memory and the operations that resize, convert, clip, pad and mipmap it.
 * ImageReference is a view that never frees its pixels, while Image owns its buffer and hands it
 * over on a move. Blits and flips go to the blitter functions through surfaces made by SurfaceOf.
 * A null pixel pointer marks an image that holds nothing, even if it still states a size, and
 * pixel operations check for it first.
 */
#include "Runtime/Image/Image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Image/PixelBlitter.h"

namespace
{
// Image buffers live under the texture label: they are texture pixels on their way somewhere.
constexpr MemLabelId kMemImageData = kMemTexture;

// Decides for views and owning images alike whether pixels may exist, so both agree on what counts
// as empty.
bool HoldsPixels(int32_t width, int32_t height, TextureFormat format)
{
    return width > 0 && height > 0 && IsImageTextureFormat(format);
}

// Both factors are widened before multiplying, so large images do not overflow 32 bits. The slack
// bytes lie behind the last row.
uint8_t* AllocateImageBuffer(int32_t rowBytes, int32_t height)
{
    return static_cast<uint8_t*>(LabeledMalloc(size_t(rowBytes) * size_t(height) + Image::kSlackBytes, 16,
                                               kMemImageData, 0, __FILE__, __LINE__));
}

// The surface refers to the view's own pixels, so a blit into it changes the image.
BlitSurface SurfaceOf(const ImageReference& view)
{
    PixelFormatDescriptor descriptor;
    GetPixelFormatDescriptor(descriptor, view.GetFormat());
    return BlitSurface::MakeView(view.GetWidth(), view.GetHeight(), view.GetRowBytes(), descriptor,
                                 view.GetImageData());
}
} // namespace

// An unusable size or format drops the pointer but keeps the stated values. The memory stays the
// caller's, who has to keep it alive as long as the view.
ImageReference::ImageReference(int32_t width, int32_t height, int32_t rowBytes, TextureFormat format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes),
      m_Image(data && HoldsPixels(width, height, format) ? static_cast<uint8_t*>(data) : nullptr)
{
}

// Does nothing when either side is empty. The leading :: in the call is needed because this member
// hides the global function of the same name.
void ImageReference::BlitImage(const ImageReference& source, int blitMode)
{
    if (!m_Image || !source.m_Image)
        return;
    ::BlitImage(SurfaceOf(*this), SurfaceOf(source), blitMode);
}

void ImageReference::BlitImageAt(int32_t x, int32_t y, const ImageReference& source)
{
    if (!m_Image || !source.m_Image)
        return;
    ::BlitImageAt(SurfaceOf(*this), x, y, SurfaceOf(source));
}

// The result shares the source's memory and row step, so writing to it changes the source, and it
// is valid only as long as those pixels are.
ImageReference ImageReference::ClipImage(const ImageReference& source, int32_t x, int32_t y, int32_t width,
                                         int32_t height)
{
    if (!source.m_Image)
        return ImageReference(0, 0, 0, source.m_Format, nullptr);
    const int32_t x0 = x < 0 ? 0 : std::min(x, source.m_Width);
    const int32_t y0 = y < 0 ? 0 : std::min(y, source.m_Height);
    // Computed in 64 bits so that a huge width cannot overflow: with a source 64 wide and x = 48,
    // the largest int32_t gives 16. A negative width ends as 0.
    const int32_t clippedWidth = std::max(std::min(int64_t(width) + x0, int64_t(source.m_Width)) - x0, int64_t(0));
    const int32_t clippedHeight =
        std::max(std::min(int64_t(height) + y0, int64_t(source.m_Height)) - y0, int64_t(0));
    // For an empty result this may point just past the pixels; the constructor then replaces it
    // with null.
    uint8_t* data = source.m_Image + ptrdiff_t(x0) * GetBytesPerPixel(source.m_Format) +
                    ptrdiff_t(y0) * source.m_RowBytes;
    return ImageReference(clippedWidth, clippedHeight, source.m_RowBytes, source.m_Format, data);
}

void ImageReference::FlipImageY()
{
    if (m_Image)
        ::FlipImageY(SurfaceOf(*this));
}

Image::Image(int32_t width, int32_t height, TextureFormat format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    if (HoldsPixels(width, height, format))
        m_Image = AllocateImageBuffer(m_RowBytes, height);
}

Image::~Image()
{
    Release();
}

// Copies the view and then clears the other pointer, so that only one of the two destructors frees
// the buffer.
Image::Image(Image&& other) noexcept : ImageReference(other)
{
    other.m_Image = nullptr;
}

Image& Image::operator=(Image&& other) noexcept
{
    // Without this test a self-move would release the buffer and then lose the pointer to it.
    if (this != &other)
    {
        Release();
        ImageReference::operator=(other);
        other.m_Image = nullptr;
    }
    return *this;
}

// Clearing the pointer keeps a later Release or the destructor from freeing the same buffer again.
void Image::Release()
{
    LabeledFree(m_Image, kMemImageData);
    m_Image = nullptr;
}

// Changes the size or format without converting pixels: afterwards the buffer holds stale or
// uninitialised bytes, which the caller must overwrite.
void Image::SetImageSize(int32_t width, int32_t height, TextureFormat format, int exactSize)
{
    // Must be computed before the fields change. It reflects the current size, not the true
    // capacity, so an image that shrank in place may be reallocated when it grows back.
    const int64_t oldSize = int64_t(m_Height) * m_RowBytes + GetBytesPerPixel(m_Format);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const int64_t newSize = int64_t(m_Height) * m_RowBytes + GetBytesPerPixel(m_Format);
    // Kept only when there is a buffer and the new size may hold pixels at all, so that no image claims
    // pixels it has no buffer for.
    const bool holds = HoldsPixels(width, height, format);
    // With exactSize zero any buffer that is large enough stays. Going from 64 rows of 256 bytes
    // to 32 rows of 128 then keeps the old memory; a non-zero exactSize would replace it.
    const bool keep = exactSize == 0 ? oldSize >= newSize : oldSize == newSize;
    if (keep && m_Image && holds)
        return;
    Release();
    if (holds)
        m_Image = AllocateImageBuffer(m_RowBytes, height);
}

// The source may be this image or a view into it, so the new buffer is filled before the old one
// is released. Views into the old buffer are invalid afterwards.
void Image::ReformatFrom(const ImageReference& source, int32_t width, int32_t height, TextureFormat format,
                         int blitMode)
{
    const int32_t rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    // Null if the new size holds no pixels; the blit below then does nothing and the image ends up
    // empty.
    uint8_t* buffer = HoldsPixels(width, height, format) ? AllocateImageBuffer(rowBytes, height) : nullptr;
    ImageReference target(width, height, rowBytes, format, buffer);
    target.BlitImage(source, blitMode);
    Release();
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    m_Image = buffer;
}

// An image that already matches keeps its buffer, so pointers into it stay valid.
void Image::ReformatImage(int32_t width, int32_t height, TextureFormat format, int blitMode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatFrom(*this, width, height, format, blitMode);
}

// Repeats the border of the used top-left area over the rest. With 5 by 3 pixels used in an 8 by 4
// image, columns 5 to 7 repeat column 4 and row 3 repeats row 2.
void PadImageEdges(const ImageReference& image, int32_t usedWidth, int32_t usedHeight)
{
    if (!image.HasData())
        return;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    // Without at least one used pixel there is no edge to copy, and the index of the last one
    // would be negative.
    if (usedWidth < 1 || usedHeight < 1)
        return;
    const size_t bpp = size_t(GetBytesPerPixel(image.GetFormat()));
    for (int32_t y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* edge = row + size_t(usedWidth - 1) * bpp;
        for (int32_t x = usedWidth; x < width; ++x)
            std::memcpy(row + size_t(x) * bpp, edge, bpp);
    }
    // Taken from the last used row, so the lower right area is filled with the corner pixel.
    const uint8_t* lastRow = image.GetRowPtr(usedHeight - 1);
    const uint8_t* corner = lastRow + size_t(usedWidth - 1) * bpp;
    for (int32_t y = usedHeight; y < height; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        std::memcpy(row, lastRow, size_t(usedWidth) * bpp);
        for (int32_t x = usedWidth; x < width; ++x)
            std::memcpy(row + size_t(x) * bpp, corner, bpp);
    }
}

// Fills in all smaller levels behind the first one. data must have room for the whole chain,
// stored without gaps between rows, slices or levels.
void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format)
{
    const int32_t bpp = GetBytesPerPixel(format);
    if (bpp == 0)
        return;
    const int32_t levels = CalculateMipMapCount(width, height, depth);
    uint8_t* scratch = nullptr;
    uint8_t* current = data;
    for (int32_t level = 1; level < levels; ++level)
    {
        // Sizes are halved rounding down but never below 1, so a width of 5 goes to 2 and then 1.
        const int32_t nextWidth = std::max(width / 2, 1);
        const int32_t nextHeight = std::max(height / 2, 1);
        const int32_t nextDepth = std::max(depth / 2, 1);
        uint8_t* next = current + size_t(width) * height * depth * bpp;
        const size_t sliceBytes = size_t(width) * height * bpp;
        const size_t nextSliceBytes = size_t(nextWidth) * nextHeight * bpp;
        if (depth < 2)
        {
            ImageReference to(nextWidth, nextHeight, nextWidth * bpp, format, next);
            to.BlitImage(ImageReference(width, height, width * bpp, format, current), kBlitBilinear);
        }
        else
        {
            // Allocated at the first level with depth, where the reduced slice is largest, so the
            // later levels can reuse it.
            if (!scratch)
                scratch = static_cast<uint8_t*>(LabeledMalloc(size_t(bpp) * (size_t(nextWidth) * nextHeight + 1), 16,
                                                              kMemTempAlloc, 0, __FILE__, __LINE__));
            ImageReference average(nextWidth, nextHeight, nextWidth * bpp, format, scratch);
            // Each new slice averages old slices 2s and 2s + 1, both already reduced in width and
            // height. With an odd depth the last slice is not used: depth 5 gives two slices made
            // from 0 to 3.
            for (int32_t s = 0; s < nextDepth; ++s)
            {
                uint8_t* slice = next + nextSliceBytes * s;
                ImageReference to(nextWidth, nextHeight, nextWidth * bpp, format, slice);
                to.BlitImage(ImageReference(width, height, width * bpp, format, current + sliceBytes * (2 * s)),
                             kBlitBilinear);
                average.BlitImage(
                    ImageReference(width, height, width * bpp, format, current + sliceBytes * (2 * s + 1)),
                    kBlitBilinear);
                // Byte by byte, whatever the channel layout.
                for (size_t i = 0; i < nextSliceBytes; ++i)
                    slice[i] = uint8_t((slice[i] + scratch[i]) / 2);
            }
        }
        // The next level is made from this one, not from the first, so rounding losses add up
        // along the chain.
        current = next;
        width = nextWidth;
        height = nextHeight;
        depth = nextDepth;
    }
    LabeledFree(scratch, kMemTempAlloc);
}
