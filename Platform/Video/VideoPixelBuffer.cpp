/*
 * Creates zeroed BGRA frame buffers within size limits and checks that a buffer's size, stride and
 * storage fit together.
 */
#include "Platform/Video/VideoPixelBuffer.h"

namespace
{
constexpr int kMaxSide = 16384;
}

std::shared_ptr<VideoPixelBuffer> VideoPixelBuffer::Create(int width, int height, int rowPadding)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rowPadding < 0 || rowPadding > 4096)
        return nullptr;
    auto buffer = std::make_shared<VideoPixelBuffer>();
    buffer->width = width;
    buffer->height = height;
    // Four bytes a pixel: width 3 with padding 4 gives 16 bytes a row.
    buffer->bytesPerRow = width * 4 + rowPadding;
    buffer->pixels.assign(size_t(buffer->bytesPerRow) * size_t(height), 0);
    return buffer;
}

bool VideoPixelBuffer::IsConsistent() const
{
    return width > 0 && height > 0 && bytesPerRow >= width * 4 &&
           pixels.size() >= size_t(bytesPerRow) * size_t(height);
}
