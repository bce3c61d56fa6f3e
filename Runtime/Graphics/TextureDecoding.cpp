/*
 * Routes one compressed level to a decoder by its format: the three DXT formats go to the DXT
 * decoder, whatever else arrives goes to the native-format one, and the chosen decoder's result is
 * returned unchanged.
 */
#include "Runtime/Graphics/TextureDecoding.h"

#include "Runtime/Image/TextureDecompression.h"

bool DecodeCompressedImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                           int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    if (format == TextureFormat::DXT1 || format == TextureFormat::DXT3 || format == TextureFormat::DXT5)
        return DecompressDXTImage(format, width, height, source, destinationWidth, destinationHeight, destination);
    return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                         destination);
}
