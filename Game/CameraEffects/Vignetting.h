#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// Darkens, and optionally blurs, the frame toward its border, then shifts the colour channels apart toward the
// border (simply, or along the view axis as well).

namespace Game
{

#define GRUM_ENUM_VignettingAberrationMode(ENTRY) \
    ENTRY(Simple, 0) \
    ENTRY(Advanced, 1)
enum class VignettingAberrationMode : int32_t
{
    GRUM_ENUM_VignettingAberrationMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(VignettingAberrationMode);

class Vignetting : public PostEffectsBase
{
    SCRIPT_CLASS(Vignetting)
public:
    using AberrationMode = VignettingAberrationMode;

    Vignetting() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    AberrationMode mode = AberrationMode::Simple;
    float intensity = 0.375f;
    float chromaticAberration = 0.2f;
    float axialAberration = 0.5f;
    float blur = 0.0f;
    float blurSpread = 0.75f;
    float luminanceDependency = 0.25f;
    float blurDistance = 2.5f;
    OrrinEngine::Shader* vignetteShader = nullptr;
    OrrinEngine::Material* vignetteMaterial = nullptr;
    OrrinEngine::Shader* separableBlurShader = nullptr;
    OrrinEngine::Material* separableBlurMaterial = nullptr;
    OrrinEngine::Shader* chromAberrationShader = nullptr;
    OrrinEngine::Material* chromAberrationMaterial = nullptr;
};

}
