#pragma once

#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

// A cube texture: six square, power-of-two faces as the six images of a 2D texture's CPU copy, uploaded as one
// cube texture with clamped wrapping.
class Cubemap : public Texture2D
{
    DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89)

    Cubemap(MemLabelId label, ObjectCreationMode mode);
    ~Cubemap() override;

    int GetDimension() const override { return kTexDimCUBE; }
    void UploadTexture(bool recreate) override;
    // Always six faces, whatever image count is passed.
    bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void RebuildMipMap() override;

    std::vector<PPtr<Texture2D>> m_SourceTextures;

    DECLARE_TRANSFER_FUNCTIONS()
};

Cubemap* NewCubemapObject(AwakeFromLoadMode mode, MemLabelId label);
