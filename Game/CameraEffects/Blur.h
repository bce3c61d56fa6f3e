#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The optimized blur: the frame shrunk by a power of two, a few iterations of a separable blur whose spread grows
// by a texel each, and the result stretched back over the destination.

namespace Game
{

#define GRUM_ENUM_BlurBlurType(ENTRY) \
    ENTRY(StandardGauss, 0) \
    ENTRY(SgxGauss, 1)
enum class BlurBlurType : int32_t
{
    GRUM_ENUM_BlurBlurType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BlurBlurType);

class Blur : public PostEffectsBase
{
    SCRIPT_CLASS(Blur)
public:
    using BlurType = BlurBlurType;

    Blur() {}

    bool CheckResourcesOverride();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    int32_t downsample = 1;
    float blurSize = 3.0f;
    int32_t blurIterations = 2;
    BlurType blurType = BlurType::StandardGauss;
    OrrinEngine::Shader* blurShader = nullptr;
    OrrinEngine::Material* blurMaterial = nullptr;
};

}
