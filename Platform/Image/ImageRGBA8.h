#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit RGBA picture, four bytes per pixel, rows packed. GL reads frames bottom row first, files store
// them top row first; the order travels with the pixels so nobody flips twice.
struct ImageRGBA8
{
    enum RowOrder
    {
        kTopDown,
        kBottomUp,
    };

    uint32_t width = 0;
    uint32_t height = 0;
    RowOrder rowOrder = kTopDown;
    std::vector<uint8_t> pixels;

    void Resize(uint32_t w, uint32_t h, RowOrder order)
    {
        width = w;
        height = h;
        rowOrder = order;
        pixels.assign(size_t(w) * h * 4, 0);
    }
    // Row y counted from the top of the picture, whatever the storage order.
    const uint8_t* RowFromTop(uint32_t y) const
    {
        uint32_t stored = rowOrder == kTopDown ? y : height - 1 - y;
        return pixels.data() + size_t(stored) * width * 4;
    }
    // The pixel at column x, row y from the top, as 0xRRGGBBAA.
    uint32_t PixelFromTop(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = RowFromTop(y) + size_t(x) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};
