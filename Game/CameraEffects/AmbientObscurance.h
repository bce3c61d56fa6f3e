#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture2D;
}

// Screen-space ambient obscurance from the depth texture: how much nearby geometry hides each pixel, optionally
// at a reduced size, blurred separably and multiplied into the frame after the opaque objects are drawn.

namespace Game
{

class AmbientObscurance : public PostEffectsBase
{
    SCRIPT_CLASS(AmbientObscurance)
public:
    AmbientObscurance()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float intensity = 0.5f;
    float radius = 0.2f;
    int32_t blurIterations = 1;
    float blurFilterDistance = 1.25f;
    int32_t downsample = 0;
    OrrinEngine::Texture2D* rand = nullptr;
    OrrinEngine::Shader* aoShader = nullptr;
    OrrinEngine::Material* aoMaterial = nullptr;
};

}
