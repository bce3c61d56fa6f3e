#pragma once

#include <cstddef>
#include <cstdint>

// PVRTC version 1 at 4 bits per pixel, the compressed form the kit's outputs can take. Sides are powers of two;
// the word grid is at least 2 by 2 words, so levels under 8 pixels still take 32 bytes.
namespace prockit
{
// Bytes of one level of width by height pixels.
size_t PVRTC4ImageSize(uint32_t width, uint32_t height);

// Compresses width by height RGBA8 pixels into PVRTC4ImageSize bytes at destination. False (nothing written)
// when a side is not a power of two.
bool CompressPVRTC4(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* destination);
} // namespace prockit
