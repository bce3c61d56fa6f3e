#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Image/Image.h"

// PNG and JPEG files to and from image views. Images are stored bottom row first and files top row first, so
// file row i is image row height - 1 - i both ways. Every decoder refuses damaged, truncated or oversized files
// with a reason and never reads past the data.

// Sides and pixel counts beyond these are refused before any pixel memory is taken, so a small file cannot
// ask for gigabytes.
constexpr int32_t kImageFileMaxDimension = 16384;
constexpr int64_t kImageFileMaxPixels = int64_t(32) << 20;

// Where a decoder puts the pixels, asked once the file's size is known: answers the view to fill (at least
// width by height of the format), or a view without data to refuse.
class ImageDecodeTarget
{
public:
    virtual ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) = 0;

protected:
    ~ImageDecodeTarget() = default;
};

// Decodes into an owned image of the file's size.
class ImageDecodeToImage : public ImageDecodeTarget
{
public:
    explicit ImageDecodeToImage(Image& image) : m_Image(image) {}
    ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) override;

private:
    Image& m_Image;
};

// ARGB32 pixels: every colour type, depth and interlacing is brought to 8-bit ARGB; tRNS becomes alpha; a gAMA
// chunk is corrected for a screen gamma of 2.0 unless correctGamma is false (pictures read as stored).
bool DecodePNGImage(const uint8_t* data, size_t size, ImageDecodeTarget& target, std::string* error = nullptr,
                    bool correctGamma = true);
// The grey levels of a PNG at 16 bits, top row first (element y * width + x): 16-bit grey files as stored, 8-bit
// and narrower grey ones scaled to the full range; colour files are refused. For height samples, which eight bits
// would coarsen.
bool DecodePNGGrey16(const uint8_t* data, size_t size, int32_t& width, int32_t& height, std::vector<uint16_t>& out,
                     std::string* error = nullptr);
// RGB24 pixels from one- or three-component files.
bool DecodeJPEGImage(const uint8_t* data, size_t size, ImageDecodeTarget& target, std::string* error = nullptr);

// An RGB PNG for RGB24, RGB565 and BGR24 views, an RGBA PNG for every other format, in place of what out held;
// true when bytes came out.
bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out, std::string* error = nullptr);
bool EncodeImageToJPEG(const ImageReference& image, std::vector<uint8_t>& out, int quality,
                       std::string* error = nullptr);
bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path, std::string* error = nullptr);

// The 8x8 RGB24 stand-in for an image that could not be decoded: a red question mark on white, bottom row first.
constexpr int32_t kErrorImageSize = 8;
void CreateErrorImage(Image& image);
