/*
 * Sends a texture's CPU copy to the device, making converted copies first when the device can't
 * take its size. UploadTexture asks PrepareUploadImages for two images, scaled and unscaled, which
 * either borrow the CPU copy or are allocated and filled level by level through FillUploadLevel
 * and CopyLevelInto. The scaled image goes to the main device texture; the unscaled one goes to a
 * second texture when the data size differs from the GL size. The temporary buffers are then
 * released, and the CPU copy too if the texture is not readable.
 */
#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureDecoding.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kLightmapFormatPadded = 6;

// Returns the smallest power of two not below x: 100 gives 128, 128 stays 128, and zero or less
// gives 0.
int NextPowerOfTwo(int x)
{
    if (x <= 0)
        return 0;
    int p = 1;
    while (p < x)
        p <<= 1;
    return p;
}

// Position of the highest set bit: 300 gives 8 and 64 gives 6. Values of 1 or less give 0, so the
// loop ends for empty sizes too.
int FloorLog2(int x)
{
    int log = 0;
    while (x > 1)
    {
        x >>= 1;
        ++log;
    }
    return log;
}

int UploadRoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

// One set of pixels ready for upload. When owned is false the pixels are borrowed from the CPU
// copy and must not be freed through this struct; copying the struct copies the pointer, so only
// one copy may keep owned set.
struct Texture2D::UploadImage
{
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    TextureFormat format;
    int imageSize = 0;
    bool owned = false;
};

// Block alignment comes first, then the power-of-two rule. With restricted support, a side of 100
// in an uncompressed format stays 100 without mips but becomes 128 with them.
int CalculateGLSize(int size, bool mipmapped, TextureFormat format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    int x = UploadRoundUp(size, GetSizeMultipleForFormat(format));
    // Some devices with restricted support exclude compressed formats from it, so these are
    // rounded even without mips: 10 with a block multiple of 4 goes to 12, then 16.
    if (caps.restrictedNPOTExcludesCompressed && IsCompressedTextureFormat(format) && caps.npotSupport != kNPOTFull)
        x = NextPowerOfTwo(x);
    const bool allowed = mipmapped ? caps.npotSupport == kNPOTFull : caps.npotSupport != kNPOTNone;
    return allowed ? x : NextPowerOfTwo(x);
}

bool Texture2D::CanUseNonPowerOfTwo() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotSupport == kNPOTNone)
        return false;
    if (caps.npotSupport == kNPOTRestricted && caps.restrictedNPOTExcludesCompressed &&
        IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return HasNPOTSupport(m_MipMap);
}

bool Texture2D::ExtractScaledImage(ImageReference& destination, int imageIndex) const
{
    return CopyLevelInto(destination, imageIndex, true);
}

// Fills destination from the mip level nearest its size, either resampled to fit or copied at its
// own size with the remainder padded. Compressed data is decoded first, as the blits need plain
// pixels.
bool Texture2D::CopyLevelInto(ImageReference& destination, int imageIndex, bool scale) const
{
    if (m_TexData == nullptr)
    {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (!destination.HasData())
        return false;
    // The larger of the two level differences wins. A 300x200 texture into 64x64 gives max(8 - 6,
    // 7 - 6) = 2, so the 75x50 level is used. A destination larger than the texture gives a
    // negative number, which the clamp turns into level 0.
    int level = std::max(FloorLog2(m_Width) - FloorLog2(destination.GetWidth()),
                         FloorLog2(m_Height) - FloorLog2(destination.GetHeight()));
    level = std::clamp(level, 0, CountDataMipmaps() - 1);
    const int sw = std::max(1, m_Width >> level);
    const int sh = std::max(1, m_Height >> level);
    uint8_t* pixels = GetRawImageData(imageIndex) + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);

    ImageReference source;
    Image decoded;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // Decoding writes whole 4x4 blocks, so the scratch image is rounded up and the clip below
        // hides the extra pixels: a 6x2 level decodes into 8x4.
        decoded = Image(std::max(4, UploadRoundUp(sw, 4)), std::max(4, UploadRoundUp(sh, 4)), TextureFormat::RGBA32);
        if (!DecodeCompressedImage(m_TextureFormat, sw, sh, pixels, decoded.GetWidth(), decoded.GetHeight(),
                                   decoded.GetImageData()))
            return false;
        source = ImageReference::ClipImage(decoded, 0, 0, sw, sh);
    }
    else
        source = ImageReference(sw, sh, sw * GetBytesPerPixel(m_TextureFormat), m_TextureFormat, pixels);

    if (scale)
        destination.BlitImage(source, kBlitBilinear);
    else
    {
        destination.BlitImage(source, kBlitCopy);
        // The canvas may be larger than the source, and its memory starts uninitialised, so the
        // area beyond sw by sh has to be filled as well.
        PadImageEdges(destination, sw, sh);
    }
    return true;
}

// Frees only owned pixels and then resets the struct, so a borrowed CPU copy survives and a second
// call does nothing.
void Texture2D::ReleaseUploadImage(UploadImage& image) const
{
    if (image.owned && image.pixels != nullptr)
        LabeledFree(image.pixels, kMemTexture);
    image = UploadImage();
}

// Writes one level of one image into the target buffer. Plain formats and scaling go through
// CopyLevelInto; an unscaled compressed target keeps its format and has its block rows copied
// without decoding.
void Texture2D::FillUploadLevel(UploadImage& target, int image, int level, bool scale) const
{
    if (target.width == 0 || target.height == 0)
        return;
    // A target smaller than the GL size has fewer levels than the device chain; its buffer ends with them.
    if (m_MipMap && level >= CalculateMipMapCount(target.width, target.height, 1))
        return;
    const int lw = std::max(1, target.width >> level);
    const int lh = std::max(1, target.height >> level);
    // Images lie one after another, each with its whole chain, so the address is the image offset
    // plus the size of the levels before this one.
    uint8_t* base = target.pixels + size_t(image) * size_t(target.imageSize) +
                    size_t(CalculateMipChainSize(target.width, target.height, target.format, level));
    if (scale || !IsCompressedTextureFormat(target.format))
    {
        ImageReference view(lw, lh, lw * GetBytesPerPixel(target.format), target.format, base);
        CopyLevelInto(view, image, scale);
        return;
    }
    if (m_TexData == nullptr)
    {
        ErrorString("Texture data can not be accessed");
        return;
    }
    int sourceLevel = std::max(FloorLog2(m_Width) - FloorLog2(lw), FloorLog2(m_Height) - FloorLog2(lh));
    sourceLevel = std::clamp(sourceLevel, 0, CountDataMipmaps() - 1);
    const uint8_t* source = GetRawImageData(image) + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, sourceLevel);
    CopyCompressedBlockRows(m_TextureFormat, source, std::max(1, m_Width >> sourceLevel),
                            std::max(1, m_Height >> sourceLevel), base, lw, lh, 1);
}

// Decides what is uploaded. If the size suits the device, both outputs borrow the CPU copy.
// Otherwise buffers are allocated and filled for every image and level. An output whose allocation
// failed has null pixels, which the caller must check.
void Texture2D::PrepareUploadImages(UploadImage& scaled, UploadImage& unscaled)
{
    // Done before the upload reads the dimension, so the device is given the 2D value.
    if (m_TextureDimension == kTexDimDeprecated1D)
        m_TextureDimension = kTexDim2D;
    UploadImage own;
    own.pixels = m_TexData;
    own.width = m_Width;
    own.height = m_Height;
    own.format = m_TextureFormat;
    own.imageSize = m_CompleteImageSize;

    const int multiple = GetSizeMultipleForFormat(m_TextureFormat);
    // Both sides must be whole blocks, and also powers of two unless the device accepts other
    // sizes for this format and mip setting.
    if (m_Width % multiple == 0 && m_Height % multiple == 0 && (m_PowerOfTwo || CanUseNonPowerOfTwo()))
    {
        scaled = own;
        unscaled = own;
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        return;
    }

    const bool padded = m_LightmapFormat == kLightmapFormatPadded;
    auto allocate = [&](UploadImage& image, int width, int height, TextureFormat format) {
        image.width = width;
        image.height = height;
        image.format = format;
        image.imageSize = m_MipMap ? CalculateFullMipChainSize(width, height, format)
                                   : TextureFormat::CalculateImageSize(width, height, format);
        const size_t slack = IsCompressedTextureFormat(format) ? 0 : size_t(GetBytesPerPixel(format));
        image.pixels = static_cast<uint8_t*>(LabeledMalloc(size_t(image.imageSize) * size_t(m_ImageCount) + slack,
                                                           32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory,
                                                           __FILE__, __LINE__));
        // Running out of memory returns null here, and the struct is reset so that no size is left
        // without pixels.
        image.owned = image.pixels != nullptr;
        if (!image.owned)
            image = UploadImage();
    };
    if (!padded)
    {
        // Block data can't be filtered, so a compressed texture is resampled as RGBA32. The GL
        // size is worked out for that format, as it is the one the device receives.
        const TextureFormat format = IsCompressedTextureFormat(m_TextureFormat) ? TextureFormat(TextureFormat::RGBA32)
                                                                                : m_TextureFormat;
        allocate(scaled, CalculateGLSize(m_Width, m_MipMap, format), CalculateGLSize(m_Height, m_MipMap, format),
                 format);
    }
    allocate(unscaled, m_GLWidth, m_GLHeight, m_TextureFormat);

    const int levels = CountMipmaps();
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level < levels; ++level)
        {
            if (!padded && scaled.pixels != nullptr)
                FillUploadLevel(scaled, image, level, true);
            if (unscaled.pixels != nullptr)
                FillUploadLevel(unscaled, image, level, false);
        }
    if (padded)
    {
        // The padded canvas takes the place of the scaled image and carries its ownership along.
        // Overwriting unscaled with the borrowed copy leaves a single owner, so the buffer is
        // freed once.
        scaled = unscaled;
        unscaled = own;
    }
}

// Uploads to the main texture and, where sizes differ, to the unscaled one. The early returns
// leave the CPU copy in place, so the upload can be tried again.
void Texture2D::UploadTexture(bool recreate)
{
    if (m_TexData == nullptr)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    // Tools read textures without a device; they are uploaded when one exists.
    if (device == nullptr)
        return;
    EnsureTextureID(m_TexID);
    EnsureTextureID(m_UnscaledTexID);

    UploadImage scaled, unscaled;
    PrepareUploadImages(scaled, unscaled);
    // Without the scaled image there is nothing for the main texture, but the unscaled buffer may
    // have been allocated and has to be released.
    if (scaled.pixels == nullptr)
    {
        ReleaseUploadImage(unscaled);
        return;
    }
    // The padded canvas is what gets sampled here, so the GL size and texel size follow it and not
    // the data size.
    if (m_LightmapFormat == kLightmapFormatPadded)
    {
        m_GLWidth = scaled.width;
        m_GLHeight = scaled.height;
        SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
    }
    const int mipCount = CountMipmaps();
    // Leaves at least one level to upload: a limit of 2 on a texture with a single level skips 0.
    const int skip = std::min(GetMasterTextureLimit(), mipCount - 1);
    const uint32_t option = (m_InitFlags & kUploadOption) != 0 ? 2u : 0u;
    const int colorSpace = UploadColorSpace();

    // Bit 1 is set on a forced recreate and on the first upload; later uploads reuse the existing
    // device texture.
    uint32_t flags = (recreate || !m_TextureUploaded ? 1u : 0u) | option;
    device->UploadTexture2D(m_TexID, TextureDimension(GetDimension()), scaled.pixels, scaled.imageSize, scaled.width,
                            scaled.height, scaled.format, mipCount, flags, skip, m_LightmapFormat, colorSpace);
    EnterTextureID(m_TexID, this);
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    m_TextureUploaded = true;

    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && m_LightmapFormat != kLightmapFormatPadded &&
        unscaled.pixels != nullptr)
    {
        flags = (recreate || !m_UnscaledTextureUploaded ? 1u : 0u) | option;
        // Must be set after the flags are computed, which need the old value, and before
        // GetTextureID is called, because that returns the unscaled ID only once this is true.
        // Otherwise the data would go to the main texture.
        m_UnscaledTextureUploaded = true;
        device->UploadTexture2D(GetTextureID(), TextureDimension(GetDimension()), unscaled.pixels, unscaled.imageSize,
                                unscaled.width, unscaled.height, unscaled.format, mipCount, flags, skip,
                                m_LightmapFormat, colorSpace);
        EnterTextureID(GetTextureID(), this);
        m_TextureSettings.Apply(GetTextureID(), GetDimension(), m_MipMap, colorSpace);
    }

    ReleaseUploadImage(scaled);
    ReleaseUploadImage(unscaled);
    // Comes last because the upload images may point into the CPU copy. After this, another upload
    // needs the data to be supplied again.
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}
