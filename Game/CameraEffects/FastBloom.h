#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The cheap bloom post effect of the main camera. The zone effects drive it between two frames: they switch it
// on and off and write the threshold and intensity, which the next rendered frame reads as they are: nothing but
// the material is kept between frames.

namespace Game
{

#define GRUM_ENUM_FastBloomResolution(ENTRY) \
    ENTRY(Low, 0) \
    ENTRY(High, 1)
enum class FastBloomResolution : int32_t
{
    GRUM_ENUM_FastBloomResolution(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FastBloomResolution);

#define GRUM_ENUM_FastBloomBlurType(ENTRY) \
    ENTRY(Standard, 0) \
    ENTRY(Sgx, 1)
enum class FastBloomBlurType : int32_t
{
    GRUM_ENUM_FastBloomBlurType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FastBloomBlurType);

class FastBloom : public PostEffectsBase
{
    SCRIPT_CLASS(FastBloom)
public:
    using Resolution = FastBloomResolution;
    using BlurType = FastBloomBlurType;

    FastBloom() {}

    bool CheckResourcesOverride();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    float threshhold = 0.25f;
    float intensity = 0.75f;
    float blurSize = 1.0f;
    Resolution resolution = Resolution::Low;
    int32_t blurIterations = 1;
    BlurType blurType = BlurType::Standard;
    OrrinEngine::Shader* fastBloomShader = nullptr;
    OrrinEngine::Material* fastBloomMaterial = nullptr;
};

}
