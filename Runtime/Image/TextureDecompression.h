#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// Software decoders of compressed formats into RGBA32 pixels (rows of destinationWidth * 4 bytes, row 0 first),
// for devices that cannot sample a format and for pixel reads. The caller owns both buffers; nothing is
// allocated. Every bit pattern decodes to some colour.

// PVRTC (30-33) and ETC2 (45-47); false, with nothing written, for every other format and for PVRTC sizes that
// are not powers of two. Reads GetDecompressionSourceSize bytes; writes at most destinationWidth by
// destinationHeight pixels.
bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
// The same, refusing a source shorter than the decoder reads: the form for data from outside.
bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   size_t sourceSize, int32_t destinationWidth, int32_t destinationHeight,
                                   uint8_t* destination);
bool DecompressNativeTextureFormatWithMip(TextureFormat format, int32_t width, int32_t height, int32_t mipLevel,
                                          const uint8_t* source, int32_t destinationWidth, int32_t destinationHeight,
                                          uint8_t* destination);

// Bytes the decoders read for an image of that size: whole blocks, and at least a 2x2 word grid for PVRTC;
// 0 for formats no decoder here takes.
size_t GetDecompressionSourceSize(TextureFormat format, int32_t width, int32_t height);

// Block-row decoders: ceil(width / 4) by ceil(height / 4) blocks, each clipped to the destination.
void DecodeETC2RGBImage(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        int32_t destinationWidth, int32_t destinationHeight);
void DecodeETC2RGBA1Image(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                          int32_t destinationWidth, int32_t destinationHeight);
void DecodeETC2RGBA8Image(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                          int32_t destinationWidth, int32_t destinationHeight);
// One 8-byte colour block (high and low big-endian words) into 16 pixels of r, g, b in row order, and 16 alpha
// bytes when alpha is not null.
void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool punchThrough);

// DXT1, DXT3 and DXT5 (S3TC) in the same block-row shape; false for other formats.
bool DecompressDXTImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                        int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
