#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ImageRGBA8;

// PNG files of RGBA8 pictures through libpng. Writers honour the picture's row order (a GL read-back is
// stored upright); readers give top-down RGBA8 whatever the file's colour type and depth. Every failure
// returns false with a text naming the file and the reason.

// Largest width or height read or written; bigger pictures are refused before any allocation.
constexpr uint32_t kPngMaxDimension = 16384;
// Largest number of pixels (128 MiB of RGBA8), so a tiny file cannot ask for gigabytes.
constexpr uint64_t kPngMaxPixels = uint64_t(32) << 20;

bool WritePngRGBA8(const std::string& path, const ImageRGBA8& image, std::string* error = nullptr);
bool EncodePngRGBA8(const ImageRGBA8& image, std::vector<uint8_t>& out, std::string* error = nullptr);

bool ReadPngRGBA8(const std::string& path, ImageRGBA8& out, std::string* error = nullptr);
bool DecodePngRGBA8(const uint8_t* data, size_t size, ImageRGBA8& out, std::string* error = nullptr);
