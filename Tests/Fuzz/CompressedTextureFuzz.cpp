// libFuzzer target for the compressed-format decoders and the pixel reads over them. Input: a format selector,
// a width and a height code, then the block data, which may be shorter than the image needs.
#include <vector>

#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Math/Color.h"
#include "Tests/Fuzz/ImageFuzzSupport.h"

namespace
{
const TextureFormat kFormats[] = {
    TextureFormat::PVRTC_RGB2, TextureFormat::PVRTC_RGBA2, TextureFormat::PVRTC_RGB4, TextureFormat::PVRTC_RGBA4,
    TextureFormat::ETC2_RGB,   TextureFormat::ETC2_RGBA1,  TextureFormat::ETC2_RGBA8, TextureFormat::DXT1,
    TextureFormat::DXT3,       TextureFormat::DXT5,
};

bool IsDXT(TextureFormat f)
{
    return f == TextureFormat::DXT1 || f == TextureFormat::DXT3 || f == TextureFormat::DXT5;
}

// PVRTC sizes are powers of two (others are refused, which is worth reaching too).
int32_t Side(uint8_t code, bool pvrtc)
{
    if (pvrtc && (code & 0x80) == 0)
        return 1 << (code % 8);
    return 1 + code % 96;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImageFuzzSupport::Quiet();
    if (size < 3)
        return 0;
    const TextureFormat format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
    const bool pvrtc = format >= TextureFormat::PVRTC_RGB2 && format <= TextureFormat::PVRTC_RGBA4;
    const int32_t width = Side(data[1], pvrtc), height = Side(data[2], pvrtc);
    const std::vector<uint8_t> blocks = ImageFuzzSupport::Exact(data + 3, size - 3);
    // The destination is exactly the image, or a smaller one that clips.
    const int32_t dw = data[1] & 0x40 ? std::max(1, width / 2) : width;
    const int32_t dh = data[2] & 0x40 ? std::max(1, height / 2) : height;
    std::vector<uint8_t> pixels(size_t(dw) * dh * 4);
    if (!IsDXT(format))
    {
        DecompressNativeTextureFormat(format, width, height, blocks.data(), blocks.size(), dw, dh, pixels.data());
        return 0;
    }
    if (blocks.size() < GetDecompressionSourceSize(format, width, height))
        return 0;
    ImageFuzzSupport::Require(DecompressDXTImage(format, width, height, blocks.data(), dw, dh, pixels.data()));
    // Every pixel read of the same data, at a corner taken from the input.
    const int32_t x = int32_t(blocks.empty() ? 0 : blocks[0] % width);
    const int32_t y = int32_t(blocks.size() < 2 ? 0 : blocks[1] % height);
    ColorRGBA32 one;
    GetImagePixel(one, blocks.data(), width, height, format, false, x - 3, y + 5);
    std::vector<ColorRGBAf> rect(size_t(width - x) * (height - y));
    GetImagePixels(blocks.data(), width, height, format, x, y, width - x, height - y, rect.data());
    ColorRGBAf sample;
    GetImagePixelBilinear(sample, blocks.data(), width, height, format, (x & 1) != 0, float(x) / 7.0f, float(y) / 5.0f);
    return 0;
}
