#pragma once

#include "Game/CameraEffects/ImageEffectBase.h"

// Motion trails by accumulation: a full-size buffer keeps a running blend of past frames, each new frame is
// blended in with a fixed weight, and the blend is shown.

namespace Game
{

class MotionBlur : public ImageEffectBase
{
    SCRIPT_CLASS(MotionBlur)
public:
    MotionBlur() {}

    void StartOverride();
    void OnDisableOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float blurAmount = 0.8f;
    bool extraBlur = false;

private:
    OrrinEngine::RenderTexture* accumTexture = nullptr;
};

}
