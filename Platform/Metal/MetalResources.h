#pragma once

#include "Platform/Metal/MetalTypes.h"

// Memory the CPU and the GPU share: the CPU writes through Contents() at any time; writing bytes a queued command
// still reads is the caller's fault, as on the platform.
class MetalBuffer : public MetalObject
{
public:
    virtual void* Contents() = 0;
    virtual size_t Length() const = 0;
    virtual void SetLabel(const std::string& label) = 0;
    virtual const std::string& GetLabel() const = 0;
};

class MetalTexture : public MetalObject
{
public:
    virtual MetalTextureType GetTextureType() const = 0;
    virtual MetalPixelFormat GetPixelFormat() const = 0;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual uint32_t GetDepth() const = 0;
    virtual uint32_t GetMipmapLevelCount() const = 0;
    // The samples the texture really has (the driver may offer more than were asked for).
    virtual uint32_t GetSampleCount() const = 0;
    virtual uint32_t GetArrayLength() const = 0;
    virtual void SetLabel(const std::string& label) = 0;
    virtual const std::string& GetLabel() const = 0;

    // Writes a region of one level and slice (a cube face) from rows of `bytesPerRow` bytes, and for 3D textures
    // images of `bytesPerImage`; 0 means tightly packed. Returns false with a message for a region outside the
    // level or a texture that cannot be written (multisampled).
    virtual bool ReplaceRegion(const MetalRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                               size_t bytesPerRow, size_t bytesPerImage, std::string* error = nullptr) = 0;
    // Reads a region into rows of `bytesPerRow` bytes (0: tightly packed), waiting for the GPU. Multisampled
    // textures cannot be read (resolve them first).
    virtual bool GetBytes(void* bytes, size_t bytesPerRow, const MetalRegion& region, uint32_t level, uint32_t slice,
                          std::string* error = nullptr) = 0;
};

class MetalSamplerState : public MetalObject
{
public:
    virtual const MetalSamplerDescriptor& GetDescriptor() const = 0;
};
