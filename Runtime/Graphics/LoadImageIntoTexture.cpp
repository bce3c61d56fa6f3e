/*
 * Decodes a picture file directly into a texture's pixel memory, without an intermediate image.
 * The decoders call back into TextureImageDecodeTarget once they know the size and format, and it
 * returns a view of level 0 for them to fill. If both decoders fail, an error image is blitted in
 * through the same kind of view, and Apply then publishes whichever picture is there.
 */
#include "Runtime/Graphics/LoadImageIntoTexture.h"

#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
// The decoders write straight into level 0 of the texture's CPU copy, which is made anew when the picture's
// size or format differ from the texture's.
class TextureImageDecodeTarget : public ImageDecodeTarget
{
public:
    explicit TextureImageDecodeTarget(Texture2D& texture) : m_Texture(texture) {}

    ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) override
    {
        // Matching storage is reused. A texture without a CPU copy is set up again even when size
        // and format agree, since there would be nothing to write into.
        if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height ||
            m_Texture.GetTextureFormat() != format || m_Texture.GetRawImageData() == nullptr)
        {
            const int flags = m_Texture.HasMipMap() ? Texture2D::kMipmapMask : 0;
            if (!m_Texture.InitTexture(width, height, format, flags, 1))
                return ImageReference();
        }
        ImageReference view;
        if (!m_Texture.ExtractImage(view, 0, 0))
            return ImageReference();
        return view;
    }

private:
    Texture2D& m_Texture;
};

bool IsDXTFormat(TextureFormat format)
{
    return format == TextureFormat::DXT1 || format == TextureFormat::DXT3 || format == TextureFormat::DXT5;
}
} // namespace

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool /*compress*/,
                          bool markNonReadable)
{
    TextureImageDecodeTarget target(texture);
    // PNG is tried only after JPEG has failed, and null data reaches neither decoder.
    const bool decoded = data != nullptr && (DecodeJPEGImage(data, size, target) || DecodePNGImage(data, size, target));
    if (!decoded)
    {
        Image error;
        CreateErrorImage(error);
        texture.InitTexture(kErrorImageSize, kErrorImageSize, TextureFormat::RGB24, 0, 1);
        ImageReference view;
        if (texture.ExtractImage(view, 0, 0))
            view.BlitImage(error);
    }
    if (IsDXTFormat(texture.GetTextureFormat()))
        return false;
    texture.Apply(true, markNonReadable);
    return true;
}
