#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

struct ColorRGBAf;
struct ColorRGBA32;

// A two-dimensional texture asset (and the base of cube maps): a CPU copy of one or more images, each with its
// whole mip chain, stored bottom row first, and its upload to the device. Where the device cannot take the data
// size (not a power of two, not block-aligned) the upload sends a copy of the GL size, and keeps a second device
// texture, the unscaled one, holding the data at its own size inside a padded canvas.
class Texture2D : public Texture
{
    DECLARE_OBJECT_CLASS(Texture2D, Texture, 28)

    // Bits of InitTexture's flags.
    enum InitFlags
    {
        kMipmapMask = 1,
        kKeepDeviceTextures = 4,
        kUploadOption = 8,
    };

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    bool ReleaseMainThreadResources() override { return ReleaseTextureID(); }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // On the loading thread: queues the texture for the main thread's upload.
    void ThreadAwake() override;
    void Reset() override;
    int GetOwnedMemorySize() const override { return int(sizeof(Texture2D)); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractScaledImage(ImageReference& destination, int imageIndex) const override;
    TextureID GetTextureID() const override { return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool CanUseNonPowerOfTwo() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    virtual void UploadTexture(bool recreate);
    // width, height, format, InitFlags, image count, native texture (0 for none). False, with the previous
    // state kept, for sizes or formats it cannot hold.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    void RebuildMipsAndUpload();
    void UploadOnly() { UploadTexture(false); }
    virtual void RebuildMipMap();

    // Uploads the CPU copy (rebuilding the mip levels first when asked and possible); makeNoLongerReadable
    // frees the copy after the upload for good.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // A view of one level of one image of the CPU copy; false for compressed formats or without a copy.
    bool ExtractImage(ImageReference& view, int imageIndex = 0, int mipLevel = 0) const;
    int CountDataMipmaps() const;

    // Pixel access on the CPU copy; none of these uploads.
    bool CheckReadable() const;
    void SetPixel(int image, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixelBilinear(int image, float u, float v) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int arrayLength, const ColorRGBAf* colors,
                   int mipLevel, int image);
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                   int image) const;
    // Reads a rectangle of the current render target into the CPU copy at (destX, destY).
    void ReadPixels(int image, int sourceX, int sourceY, int width, int height, int destX, int destY, bool flip,
                    bool recalculateMipMaps);
    // kind 0 PNG, 1 JPEG.
    bool EncodeTo(std::vector<uint8_t>& buffer, int kind, int quality = 75) const;
    bool EncodeToPNG(std::vector<uint8_t>& buffer) const { return EncodeTo(buffer, 0); }
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap);
    // The level of image 0 as RGBA32 pixels into the caller's memory.
    bool GetPixels32(int mipLevel, ColorRGBA32* destination) const;

    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    uint8_t* GetRawImageData(int image = 0) const
    {
        return m_TexData != nullptr ? m_TexData + size_t(image) * size_t(m_CompleteImageSize) : nullptr;
    }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    TextureID GetScaledTextureID() const { return m_TexID; }
    TextureID GetUnscaledTextureID() const { return m_UnscaledTexID; }

    // Main thread: uploads the textures the loading threads queued, in queue order.
    static void ProcessPendingUploads();
    static size_t GetPendingUploadCount();
    // True while a drain uploads a large batch with the queue mutex held.
    static bool IsPendingQueueHeldByDrain();

    static void InitializeClass();
    static void CleanupClass();

    // The built-in white and black textures (null before they are made).
    static Texture2D* GetWhiteTexture();
    static Texture2D* GetBlackTexture();

    DECLARE_TRANSFER_FUNCTIONS()

protected:
    bool ReleaseTextureID();
    void DeleteGfxTextures();
    void UpdatePowerOfTwoFlag();
    void FreeTextureData();
    void SetGLSize();
    // A new CPU copy of bytes plus the slack pixel, under the texture-data label; null when memory ran out.
    uint8_t* AllocateTextureData(size_t bytes, TextureFormat format) const;
    // The colour-space value sent with uploads and settings.
    int UploadColorSpace() const { return GetActiveTextureColorSpace(); }

    uint8_t* m_TexData = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    TextureFormat m_TextureFormat = TextureFormat::ARGB32;
    int32_t m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    int32_t m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_CPUCopyDiscarded = false;

private:
    struct UploadImage;
    void PrepareUploadImages(UploadImage& scaled, UploadImage& unscaled);
    void FillUploadLevel(UploadImage& target, int image, int level, bool scale) const;
    bool CopyLevelInto(ImageReference& destination, int imageIndex, bool scale) const;
    void ReleaseUploadImage(UploadImage& image) const;
};

// The device-side size of one side: block-aligned, and a power of two where the device needs one.
int CalculateGLSize(int size, bool mipmapped, TextureFormat format);
// A registered runtime texture, reset and awoken with the mode (the built-in and script textures use it).
Texture2D* NewTexture2DObject(AwakeFromLoadMode mode, MemLabelId label);
