/*
 * Sends a compressed image to the software decoder for its format and works out how many source
 * bytes that decoder needs. The overload that takes a source size checks the buffers against
 * GetDecompressionSourceSize and then calls the plain overload, whose switch picks the decoder.
 * PVRTC passes on the decoder's own result, while the ETC2 decoders report nothing and count as
 * success. DXT formats have a size here but no case in that switch, so decompressing them through
 * it returns false.
 */
#include "Runtime/Image/TextureDecompression.h"

#include "Runtime/Image/DecoderPrivate.h"

size_t GetDecompressionSourceSize(TextureFormat format, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Partial blocks count as whole ones: 5x5 needs 2 * 2 = 4 blocks, 32 bytes at 8 per block.
    // Widening before the multiplication keeps large images from overflowing int32_t.
    const size_t blocks = size_t((width + 3) / 4) * size_t((height + 3) / 4);
    switch (format)
    {
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
        return GetPVRTCSourceSize(width, height, true);
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return GetPVRTCSourceSize(width, height, false);
    case TextureFormat::ETC2_RGB:
    case TextureFormat::ETC2_RGBA1:
    case TextureFormat::DXT1:
        return blocks * 8;
    case TextureFormat::ETC2_RGBA8:
    case TextureFormat::DXT3:
    case TextureFormat::DXT5:
        return blocks * 16;
    default:
        return 0;
    }
}

bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    if (width <= 0 || height <= 0)
        return false;
    switch (format)
    {
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
        return DecodePVRTCImage(destination, source, width, height, destinationWidth, destinationHeight, true);
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return DecodePVRTCImage(destination, source, width, height, destinationWidth, destinationHeight, false);
    case TextureFormat::ETC2_RGB:
        DecodeETC2RGBImage(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    case TextureFormat::ETC2_RGBA1:
        DecodeETC2RGBA1Image(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    case TextureFormat::ETC2_RGBA8:
        DecodeETC2RGBA8Image(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    default:
        return false;
    }
}

bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   size_t sourceSize, int32_t destinationWidth, int32_t destinationHeight,
                                   uint8_t* destination)
{
    const size_t needed = GetDecompressionSourceSize(format, width, height);
    // A needed size of 0 covers both empty dimensions and formats without a size, so neither gets
    // as far as a decoder.
    if (needed == 0 || sourceSize < needed || !source || !destination)
        return false;
    return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                         destination);
}

// The mip level is ignored: width, height and source must already describe the level to decode.
// The source length is not checked on this path.
bool DecompressNativeTextureFormatWithMip(TextureFormat format, int32_t width, int32_t height, int32_t,
                                          const uint8_t* source, int32_t destinationWidth, int32_t destinationHeight,
                                          uint8_t* destination)
{
    return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                         destination);
}
