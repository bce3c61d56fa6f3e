#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Image/BlitMode.h"
#include "Runtime/Image/TextureFormat.h"

// CPU-side pixel rectangles in the image formats (Alpha8 to BGR24, RGBA4444, BGRA32, RGBAHalf): a view over
// memory somebody else owns, and an image that owns its buffer. A view with a size that is not positive, a
// format that is no image format or a null pointer has no data; every operation on it does nothing.

class ImageReference
{
public:
    ImageReference() = default;
    ImageReference(int32_t width, int32_t height, int32_t rowBytes, TextureFormat format, void* data);

    TextureFormat GetFormat() const { return m_Format; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Image; }
    uint8_t* GetRowPtr(int32_t y) const { return m_Image + ptrdiff_t(y) * m_RowBytes; }
    bool HasData() const { return m_Image != nullptr; }

    void BlitImage(const ImageReference& source, int blitMode = kBlitCopy);
    // The source with its top-left pixel at (x, y), clipped to this view.
    void BlitImageAt(int32_t x, int32_t y, const ImageReference& source);
    // A view of the part of source inside the rectangle, measured from the rectangle's clamped corner.
    static ImageReference ClipImage(const ImageReference& source, int32_t x, int32_t y, int32_t width,
                                    int32_t height);
    void FlipImageY();

protected:
    TextureFormat m_Format;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Image = nullptr;
};

// Owns a buffer of rowBytes times height plus 16 spare bytes, 16-byte aligned; rows are packed.
class Image : public ImageReference
{
public:
    Image() = default;
    Image(int32_t width, int32_t height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // New size and format; the buffer is kept when large enough (exactSize 0) or of the same size (1). Pixels
    // are never converted.
    void SetImageSize(int32_t width, int32_t height, TextureFormat format, int exactSize = 0);
    // A new buffer of the given size and format, filled by blitting source into it; source may be this image.
    void ReformatFrom(const ImageReference& source, int32_t width, int32_t height, TextureFormat format,
                      int blitMode = kBlitCopy);
    void ReformatImage(int32_t width, int32_t height, TextureFormat format, int blitMode = kBlitCopy);

    // Spare bytes past the last row, so converters may touch a few bytes beyond the last pixel.
    static constexpr int32_t kSlackBytes = 16;

private:
    void Release();
};

// Fills the part outside the used top-left rectangle by repeating edge pixels.
void PadImageEdges(const ImageReference& image, int32_t usedWidth, int32_t usedHeight);
// Fills levels 1 and up of a tightly packed mip chain from level 0 (volumes slice by slice).
void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, TextureFormat format);
