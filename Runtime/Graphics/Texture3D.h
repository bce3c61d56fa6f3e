#pragma once

#include <cstdint>

#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

struct ColorRGBAf;

// A volume texture: width by height by depth uncompressed pixels with an optional mip chain, uploaded as one 3D
// texture where the device has them. The CPU copy is always kept.
class Texture3D : public Texture
{
    DECLARE_OBJECT_CLASS(Texture3D, Texture, 117)

    Texture3D(MemLabelId label, ObjectCreationMode mode);
    ~Texture3D() override;

    bool ReleaseMainThreadResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetOwnedMemorySize() const override { return int(m_DataSize); }

    int GetDimension() const override { return kTexDim3D; }
    bool ExtractScaledImage(ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetDepth() const { return m_Depth; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override { UploadTexture(true); }

    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    // False (nothing uploaded) where the device has no 3D textures.
    bool UploadTexture(bool recreate);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    // Writes the whole level from the colours, slice after slice.
    bool SetPixels(int arrayLength, const ColorRGBAf* colors, int mipLevel);

    TextureFormat GetTextureFormat() const { return TextureFormat(int32_t(m_Format)); }
    uint8_t* GetImageData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_TextureUploaded; }
    // Byte offset of a level in the CPU copy.
    size_t GetLevelOffset(int level) const;

    DECLARE_TRANSFER_FUNCTIONS()

private:
    void DeleteGfxTexture();
    void FreeData();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    uint32_t m_Format = TextureFormat::ARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_TextureUploaded = false;
};

Texture3D* NewTexture3DObject(AwakeFromLoadMode mode, MemLabelId label);
