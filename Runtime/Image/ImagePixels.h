#pragma once

#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

class ImageReference;
struct ColorRGBAf;
struct ColorRGBA32;

// Per-pixel and per-rectangle access to one level of pixel data (rows of GetRowBytesFromWidthAndFormat bytes,
// row 0 first; DXT as rows of 4x4 blocks). Refusals are logged as errors and leave the data unchanged.
// Single-pixel coordinates outside the image are clamped to the edge or wrapped (repeat).

// Alpha8 (alpha only), RGB24, RGBA32, ARGB32 and RGB565.
void SetImagePixel(const ImageReference& image, int32_t x, int32_t y, bool clamp, const ColorRGBAf& colour);
// Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, RGBA4444, BGRA32 and DXT1/3/5; opaque white otherwise.
void GetImagePixel(ColorRGBA32& out, const uint8_t* data, int32_t width, int32_t height, TextureFormat format,
                   bool clamp, int32_t x, int32_t y);
// Bilinear sample at normalised (u, v), texel (i, j) fully at i / width; Alpha8, RGB24, RGBA32, ARGB32,
// BGRA32 and DXT; (1, 1, 1, 1) otherwise.
void GetImagePixelBilinear(ColorRGBAf& out, const uint8_t* data, int32_t width, int32_t height, TextureFormat format,
                           bool clamp, float u, float v);
// A rectangle row by row into blockWidth * blockHeight colours: Alpha8, RGB24, RGBA32, ARGB32, RGB565, BGRA32 and
// DXT.
bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, ColorRGBAf* out);
// A rectangle from colours read row by row: Alpha8 (alpha only), RGB24, RGBA32, ARGB32 and RGB565.
bool SetImagePixels(uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, int32_t arraySize, const ColorRGBAf* colours);
