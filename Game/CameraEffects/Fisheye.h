#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"

// A fisheye distortion of the frame, its strength in each direction.

namespace Game
{

class Fisheye : public PostEffectsBase
{
    SCRIPT_CLASS(Fisheye)
public:
    Fisheye()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float strengthX = 0.05f;
    float strengthY = 0.05f;
    OrrinEngine::Shader* fishEyeShader = nullptr;
    OrrinEngine::Material* fisheyeMaterial = nullptr;
};

}
