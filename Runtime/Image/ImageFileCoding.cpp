/*
 * Sizes an owned image for a decoder to fill, and paints the small fallback picture from one bit
 * mask per row.
 */
#include "Runtime/Image/ImageFileCoding.h"

#include <cstring>

ImageReference ImageDecodeToImage::PrepareImage(int32_t width, int32_t height, TextureFormat format)
{
    m_Image.SetImageSize(width, height, format, 0);
    return m_Image;
}

void CreateErrorImage(Image& image)
{
    // Red columns of each stored row, bottom row first, as bit masks.
    static const uint8_t kRedColumns[kErrorImageSize] = {
        0x18, 0x18, 0x00, 0x18, 0x30, 0x66, 0x66, 0x3C,
    };
    image.SetImageSize(kErrorImageSize, kErrorImageSize, TextureFormat::RGB24, 0);
    for (int32_t y = 0; y < kErrorImageSize; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int32_t x = 0; x < kErrorImageSize; ++x)
        {
            // Bit x stands for column x, so the lowest bit is the leftmost pixel: 0x3C in row 7
            // reddens columns 2 to 5.
            const bool red = (kRedColumns[y] >> x) & 1;
            row[x * 3 + 0] = 255;
            row[x * 3 + 1] = red ? 0 : 255;
            row[x * 3 + 2] = red ? 0 : 255;
        }
    }
}
