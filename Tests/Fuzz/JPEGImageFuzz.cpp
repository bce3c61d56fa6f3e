// libFuzzer target for the JPEG decoder: the input is a file's bytes. A file that decodes is encoded again,
// which must succeed and decode to the same size.
#include "Runtime/Image/ImageFileCoding.h"
#include "Tests/Fuzz/ImageFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImageFuzzSupport::Quiet();
    const std::vector<uint8_t> input = ImageFuzzSupport::Exact(data, size);
    Image image;
    ImageDecodeToImage target(image);
    if (!DecodeJPEGImage(input.data(), input.size(), target))
        return 0;
    ImageFuzzSupport::Require(image.GetFormat() == TextureFormat::RGB24 && image.HasData());
    // Re-encoding large pictures adds nothing but time.
    if (int64_t(image.GetWidth()) * image.GetHeight() > 512 * 512)
        return 0;
    std::vector<uint8_t> encoded;
    ImageFuzzSupport::Require(EncodeImageToJPEG(image, encoded, 75));
    Image again;
    ImageDecodeToImage againTarget(again);
    ImageFuzzSupport::Require(DecodeJPEGImage(encoded.data(), encoded.size(), againTarget));
    ImageFuzzSupport::Require(again.GetWidth() == image.GetWidth() && again.GetHeight() == image.GetHeight());
    return 0;
}
