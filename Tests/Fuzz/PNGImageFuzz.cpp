// libFuzzer target for the PNG decoder: the input is a file's bytes. A file that decodes is encoded again and
// must decode to the same pixels.
#include <cstring>

#include "Runtime/Image/ImageFileCoding.h"
#include "Tests/Fuzz/ImageFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImageFuzzSupport::Quiet();
    const std::vector<uint8_t> input = ImageFuzzSupport::Exact(data, size);
    Image image;
    ImageDecodeToImage target(image);
    if (!DecodePNGImage(input.data(), input.size(), target))
        return 0;
    ImageFuzzSupport::Require(image.GetFormat() == TextureFormat::ARGB32 && image.HasData());
    std::vector<uint8_t> encoded;
    ImageFuzzSupport::Require(EncodeImageToPNG(image, encoded));
    Image again;
    ImageDecodeToImage againTarget(again);
    ImageFuzzSupport::Require(DecodePNGImage(encoded.data(), encoded.size(), againTarget));
    ImageFuzzSupport::Require(again.GetWidth() == image.GetWidth() && again.GetHeight() == image.GetHeight());
    ImageFuzzSupport::Require(std::memcmp(again.GetImageData(), image.GetImageData(),
                                          size_t(image.GetRowBytes()) * image.GetHeight()) == 0);
    return 0;
}
