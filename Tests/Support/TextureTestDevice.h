/*
 * Lets texture code run without a GPU and shows a test afterwards what reached the device. The
 * overridden calls append records to public vectors in call order, and tests read those directly
 * or through the lookup helpers. Nothing here empties the vectors, so counts cover the device's
 * whole life unless a test clears them. The destructor sets the global device to null, not to an
 * earlier one, so the lifetimes of two instances must not overlap.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Image/Image.h"

// A null device that keeps what textures send it: every upload with a copy of its bytes, every sampler setting
// and deletion, and a read-back source for ReadPixels. Published as the device while alive; the capabilities are
// reset when it goes.
class TextureTestDevice : public NullGfxDevice
{
public:
    // One record serves all three upload calls: 2D and cube uploads store depth 1, cube uploads
    // store their size as both width and height, and only cube uploads carry a faceDataSize other
    // than 0.
    struct Upload
    {
        TextureID texture;
        int dimension = 0;
        std::vector<uint8_t> data;
        int width = 0, height = 0, depth = 0;
        TextureFormat format;
        int mipCount = 0;
        uint32_t flags = 0;
        int skipMipLevels = 0;
        int faceDataSize = 0;
    };
    struct Params
    {
        TextureID texture;
        int dimension, filter, wrap, aniso;
        bool hasMipMap;
        int colorSpace;
    };
    struct Readback
    {
        int left, bottom, width, height, destX, destY;
    };

    TextureTestDevice()
    {
        // Capabilities changed before this device existed are dropped before it is published.
        ResetGraphicsCaps();
        SetGfxDevice(this);
    }
    ~TextureTestDevice() override
    {
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }

    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int, int) override
    {
        // The hook runs before the record is added, so it sees the uploads without the current
        // one. Cube and 3D uploads do not call it.
        if (onUpload)
            onUpload();
        // The bytes are copied, so the record stays valid after the caller frees or reuses its
        // buffer. The two unnamed arguments are not recorded.
        uploads.push_back({texture, dim, std::vector<uint8_t>(data, data + dataSize), width, height, 1, format,
                           mipCount, uploadFlags, skipMipLevels, 0});
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags, int) override
    {
        uploads.push_back({texture, kTexDimCUBE, std::vector<uint8_t>(data, data + dataSize), size, size, 1, format,
                           mipCount, uploadFlags, 0, faceDataSize});
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t uploadFlags) override
    {
        uploads.push_back({texture, kTexDim3D, std::vector<uint8_t>(data, data + dataSize), width, height, depth,
                           format, mipCount, uploadFlags, 0, 0});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int aniso, bool hasMipMap, int colorSpace) override
    {
        params.push_back({texture, dim, filter, wrap, aniso, hasMipMap, colorSpace});
    }
    // Copies from `screen` (RGBA32, bottom row first) when it is set.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override
    {
        // Recorded before the check of the source, so a read-back that fails is listed too.
        readbacks.push_back({left, bottom, width, height, destX, destY});
        if (!screen.HasData())
            return false;
        // Both clips have the same width and height, so pixels map one to one: with left 2, bottom
        // 1 and destination (0, 0), source pixel (2, 1) lands on image pixel (0, 0).
        ImageReference source = ImageReference::ClipImage(screen, left, bottom, width, height);
        ImageReference::ClipImage(image, destX, destY, width, height).BlitImage(source, kBlitCopy);
        return true;
    }

    // Stands in for a device of that renderer (the null device's own is kGfxRendererNull).
    void SetRenderer(int renderer) { m_Renderer = renderer; }

    // Searches from the newest record back. The pointer leads into the vector, so a later upload
    // can invalidate it; null means the texture was not uploaded.
    const Upload* LastUploadOf(TextureID texture) const
    {
        for (auto it = uploads.rbegin(); it != uploads.rend(); ++it)
            if (it->texture == texture)
                return &*it;
        return nullptr;
    }
    int CountUploadsOf(TextureID texture) const
    {
        int count = 0;
        for (const Upload& upload : uploads)
            count += upload.texture == texture ? 1 : 0;
        return count;
    }

    std::vector<Upload> uploads;
    std::vector<Params> params;
    std::vector<TextureID> deleted;
    std::vector<Readback> readbacks;
    Image screen;
    // A plain function pointer, so a lambda put here cannot capture anything.
    void (*onUpload)() = nullptr;
};
