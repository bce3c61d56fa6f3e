#pragma once

// Shared by the decoder files only.

#include <cstddef>
#include <cstdint>
#include <cstring>

// Bytes of the word grid, at least 2 by 2 words.
size_t GetPVRTCSourceSize(int32_t width, int32_t height, bool twoBits);
// False for sizes that are not powers of two: the wrapping and the word order assume them.
bool DecodePVRTCImage(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                      int32_t destinationWidth, int32_t destinationHeight, bool twoBits);

// Walks ceil(width / 4) by ceil(height / 4) blocks of blockBytes, row by row; decode(block, tile) fills a 4x4
// tile of RGBA32 in row order, which lands at its place clipped to the destination.
template <class DecodeTile>
void DecodeBlockImage(uint8_t* destination, const uint8_t* source, int blockBytes, int32_t width, int32_t height,
                      int32_t destinationWidth, int32_t destinationHeight, DecodeTile decode)
{
    uint8_t tile[16][4];
    for (int32_t by = 0; by < (height + 3) / 4; ++by)
        for (int32_t bx = 0; bx < (width + 3) / 4; ++bx, source += blockBytes)
        {
            decode(source, tile);
            for (int y = 0; y < 4 && by * 4 + y < destinationHeight; ++y)
                for (int x = 0; x < 4 && bx * 4 + x < destinationWidth; ++x)
                    std::memcpy(destination + (size_t(by * 4 + y) * destinationWidth + bx * 4 + x) * 4,
                                tile[y * 4 + x], 4);
        }
}
