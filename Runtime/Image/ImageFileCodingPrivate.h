#pragma once

// Shared by the PNG and JPEG coders only.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Runtime/Image/ImageFileCoding.h"

inline bool ImageFileFail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Within the decoders' limits; otherwise writes the reason into message.
inline bool ImageFileSizeAllowed(uint32_t width, uint32_t height, char* message, size_t messageSize)
{
    if (width == 0 || height == 0 || width > uint32_t(kImageFileMaxDimension) ||
        height > uint32_t(kImageFileMaxDimension) || int64_t(width) * height > kImageFileMaxPixels)
    {
        std::snprintf(message, messageSize, "the image size %ux%u is out of range", width, height);
        return false;
    }
    return true;
}

struct jpeg_decompress_struct;
// Hands the whole block to the library; asked for more, it warns that the file ended early and supplies an
// end-of-image marker, and skipping past the end does the same.
void SetJPEGMemorySource(jpeg_decompress_struct* info, const uint8_t* data, size_t size);
