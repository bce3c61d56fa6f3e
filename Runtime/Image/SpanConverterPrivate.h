#pragma once

// Shared by the span converter files only.

#include <cstdint>
#include <cstring>

#include "Runtime/Image/SpanConverter.h"

namespace SpanPixels
{
// A pixel as an unsigned little-endian word of its size; 3-byte pixels are the low three bytes.
template <int Bytes>
inline uint32_t Read(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes>
inline void Write(uint8_t* p, uint32_t v)
{
    if constexpr (Bytes == 1)
        p[0] = uint8_t(v);
    else if constexpr (Bytes == 2)
    {
        uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}
} // namespace SpanPixels

SpanConverter GetGenericSpanConverter(int sourceBytes, int destinationBytes, bool luminanceDestination, bool nearest);
SpanConverter GetSpecialisedSpanConverter(KnownBlitLayout source, KnownBlitLayout destination, bool nearest);
SpanConverter GetNearestSpanCopy(int bytesPerPixel);
// Mode bits 5: a specialised bilinear converter for five known layouts, else the generic one with its setup.
void SelectBilinearSpanConverter(SpanConverterSetup& setup, const PixelFormatDescriptor& layout, bool allowSpecialised);
