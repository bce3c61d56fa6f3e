#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Image/ImageFileCoding.h"

struct ImageRGBA8;

// PNG files of the shell's RGBA8 pictures (GL read-backs, splash images), through the engine's PNG coder.
// Writers honour the picture's row order (a GL read-back is stored upright); readers give top-down RGBA8
// whatever the file's colour type and depth. Every failure returns false with a text naming the file and the
// reason.

constexpr uint32_t kPngMaxDimension = uint32_t(kImageFileMaxDimension);
constexpr uint64_t kPngMaxPixels = uint64_t(kImageFileMaxPixels);

bool WritePngRGBA8(const std::string& path, const ImageRGBA8& image, std::string* error = nullptr);
bool EncodePngRGBA8(const ImageRGBA8& image, std::vector<uint8_t>& out, std::string* error = nullptr);

bool ReadPngRGBA8(const std::string& path, ImageRGBA8& out, std::string* error = nullptr);
bool DecodePngRGBA8(const uint8_t* data, size_t size, ImageRGBA8& out, std::string* error = nullptr);
