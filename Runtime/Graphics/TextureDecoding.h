#pragma once

#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// Decodes one level of a compressed format (DXT, PVRTC, ETC2) into RGBA32 rows of destinationWidth pixels;
// false for formats no software decoder takes.
bool DecodeCompressedImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                           int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
