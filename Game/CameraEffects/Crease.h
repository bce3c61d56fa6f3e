#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"

#include <cstdint>

// Crease shading: the scene's depth compared with a blurred half-size copy of it darkens the creases.

namespace Game
{

class Crease : public PostEffectsBase
{
    SCRIPT_CLASS(Crease)
public:
    Crease()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float intensity = 0.5f;
    int32_t softness = 1;
    float spread = 1.0f;
    OrrinEngine::Shader* blurShader = nullptr;
    OrrinEngine::Material* blurMaterial = nullptr;
    OrrinEngine::Shader* depthFetchShader = nullptr;
    OrrinEngine::Material* depthFetchMaterial = nullptr;
    OrrinEngine::Shader* creaseApplyShader = nullptr;
    OrrinEngine::Material* creaseApplyMaterial = nullptr;
};

}
