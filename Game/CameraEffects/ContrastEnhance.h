#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"

// An unsharp mask: the frame compared with a blurred quarter-size copy of itself, its local contrast raised.

namespace Game
{

class ContrastEnhance : public PostEffectsBase
{
    SCRIPT_CLASS(ContrastEnhance)
public:
    ContrastEnhance()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float intensity = 0.5f;
    float threshhold = 0.0f;
    OrrinEngine::Material* separableBlurMaterial = nullptr;
    OrrinEngine::Material* contrastCompositeMaterial = nullptr;
    float blurSpread = 1.0f;
    OrrinEngine::Shader* separableBlurShader = nullptr;
    OrrinEngine::Shader* contrastCompositeShader = nullptr;
};

}
