#pragma once

#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/TextureFormat.h"

// A texture whose pixels change every frame: the video size, a GPU texture of that size (or the next powers of
// two where the device needs them), an optional CPU image with one row and one column of edge padding, and the
// play state. Every live one is in one list, which the audio module updates once a frame.
class BaseVideoTexture : public Texture
{
public:
    // An intermediate class: it has no class ID of its own.
    using Super = Texture;

    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    int GetRuntimeMemorySize() const { return m_TextureWidth * m_TextureHeight * 4; }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractScaledImage(ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Sizes the texture for frames of width × height and makes its GPU texture (and, when readable, its image).
    virtual void InitVideoMemory(int width, int height);
    virtual void ReleaseVideoMemory();
    virtual uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    virtual void UpdateFrame() = 0;
    virtual bool Play();
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual TextureFormat GetBufferTextureFormat() const { return TextureFormat::ARGB32; }
    virtual bool CanSetReadable(bool readable) const { return readable; }

    // The padded image and the buffer to the GPU texture; with uploadImage the image's own pixels as well.
    void CreateGfxTextureAndUploadData(bool uploadImage);
    // Copies the edge row and column into the padding, then uploads the padded image.
    void UploadTextureData();

    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }
    bool IsReadable() const { return m_IsReadable; }
    void SetReadable(bool readable) { m_IsReadable = readable; }
    bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }
    // Where the image buffer's memory starts (tests of the padded layout).
    const void* GetImageBlock() const { return m_ImageBlock; }

    // The passes over every live video texture, in creation order.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();

protected:
    void UploadGfxTexture(const uint8_t* pixels);

    uint32_t* m_ImageBuffer = nullptr;
    // Where the image buffer's block starts: one padded row before the buffer for a video texture's own layout.
    void* m_ImageBlock = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_DidUpdateThisFrame = false;
    bool m_IsReadable = true;
};
