#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One frame of 32-bit BGRA pixels, rows top first, each `bytesPerRow` long (at least width × 4). Frames are
// shared: whoever keeps one holds a reference.
struct VideoPixelBuffer
{
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<uint8_t> pixels;

    // A zeroed buffer; null for sizes that are not positive or too large.
    static std::shared_ptr<VideoPixelBuffer> Create(int width, int height, int rowPadding = 0);
    // Size, stride and storage agree (what a reader checks before it trusts the pixels).
    bool IsConsistent() const;
    uint8_t* Row(int y) { return pixels.data() + size_t(y) * size_t(bytesPerRow); }
    const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(bytesPerRow); }
};

using VideoPixelBufferRef = std::shared_ptr<VideoPixelBuffer>;
