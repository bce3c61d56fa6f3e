#pragma once

#include "Runtime/Graphics/Texture.h"

// Stands for a GPU texture the shell made itself (the lower-resolution image it shows on the full-resolution
// back buffer), so the texture blit can take it as its source. No pixel data and no device work of its own: the
// shell sets its size before each blit and binds its native texture to the texture ID. Not a class of its own
// in the registry; it answers the texture base's class ID.
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractScaledImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    // The shell sets the sampler state on the device itself.
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

// Made with a new runtime instance ID, reset and woken with the mode; null when memory runs out.
LowerResBlitTexture* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemLabelId label);
