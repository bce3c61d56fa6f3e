#pragma once

#include <cstdint>

#include "Platform/Metal/MetalTypes.h"
#include "Runtime/Image/TextureFormat.h"

class MetalDevice;

// The pixel format of a texture format (the sRGB one when asked), 0 when there is none; *converted gets the
// texture format the pixels are handed over in (the format itself when no conversion is needed).
uint32_t TextureFormatToMetal(TextureFormat format, bool sRGB, TextureFormat* converted);
// The pixel format of a render-texture format index (0 to 20), 0 for those without one.
uint32_t RenderTextureFormatToMetal(int format, bool sRGB);
// Depth32Float for any depth; a stencil texture (Stencil8) only for depth with stencil (2).
uint32_t DepthFormatToMetal(int depthFormat);
uint32_t StencilFormatToMetal(int depthFormat);
// The texture format read-back gives for a pixel format: RGBAHalf, RGBA32 or BGRA32.
TextureFormat MetalPixelFormatToTextureFormat(uint32_t pixelFormat);

// How an upload of the format goes to this device: the pixel format and the texture format of the data. The
// compressed formats the GPU cannot sample (ETC2 and PVRTC on the software driver here) are decompressed to
// RGBA32 at upload; a format with neither (EAC here) gets no pixel format, and the upload is refused.
struct MetalUploadFormat
{
    MetalPixelFormat pixelFormat = kMetalPixelFormatInvalid;
    TextureFormat dataFormat;
    bool decompress = false;
};
MetalUploadFormat ResolveMetalUploadFormat(const MetalDevice& device, TextureFormat format, bool sRGB);
