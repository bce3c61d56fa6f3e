#pragma once

// Shared by the decoder files only.

#include <cstddef>
#include <cstdint>

// Bytes of the word grid, at least 2 by 2 words.
size_t GetPVRTCSourceSize(int32_t width, int32_t height, bool twoBits);
// False for sizes that are not powers of two: the wrapping and the word order assume them.
bool DecodePVRTCImage(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                      int32_t destinationWidth, int32_t destinationHeight, bool twoBits);
