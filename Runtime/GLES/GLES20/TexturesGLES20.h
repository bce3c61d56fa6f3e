#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class GfxDeviceGLES20;

// How a texture format reaches GL: formats (linear and sRGB) and pixel type, 0 or less for "no native upload",
// and the format converted to when there is none (0 or less for RGBA32).
struct GLTextureFormatRow
{
    int32_t glFormat;
    int32_t glSRGBFormat;
    int32_t glType;
    int32_t fallback;
};

// Row of the table for format numbers 0 to 59; the row of 0 (nothing native) for any other number.
const GLTextureFormatRow& GetGLTextureFormatRow(TextureFormat format);
// The linear or sRGB column (colour spaces 1 and 2 are sRGB).
int32_t GetGLTextureFormat(TextureFormat format, int colorSpace);

// The format the data goes to GL in: the format itself when the GPU samples it, else its fallback; compressed
// formats the GPU lacks are decoded in software first (decompress), with a notice for the known families.
TextureFormat ChooseUploadFormat(TextureFormat format, bool& compressed, bool& decompress);
// Internal format and byte size of one compressed level; internal format 0 when GL has no such format.
void CompressedImageSize(TextureFormat uploadFormat, bool sRGB, int width, int height, int& internalFormat,
                         int& byteSize);

// Uploads with the mip chain into the texture's GL name, made when the texture has none. dataSize bounds what
// is read: levels the data does not hold are refused with an error.
void UploadTexture2DGLES(GfxDeviceGLES20& device, TextureID texture, TextureDimension dim, const uint8_t* data,
                         size_t dataSize, int width, int height, TextureFormat format, int mipCount, int skipLevels,
                         int colorSpace);
void UploadTextureSubData2DGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, size_t dataSize,
                                int mipLevel, int x, int y, int width, int height, TextureFormat format,
                                int colorSpace);
// Six faces of bytesPerFace each, in the order +X, -X, +Y, -Y, +Z, -Z.
void UploadTextureCubeGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, size_t dataSize,
                           size_t bytesPerFace, int edge, TextureFormat format, int mipCount, int colorSpace);
