/*
 * Declares the antialiasing effect and the enum that selects its method. The fields hold the mode,
 * the values tuned for particular modes, and shader and material pairs. CheckResourcesOverride
 * fills the materials from the shaders, and OnRenderImage uses the one that belongs to the mode.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// Smooths jagged edges of the frame with one of seven shader methods (four FXAA forms, NFAA, SSAA, DLAA), each
// with its own material, made for all methods together.

namespace Game
{

// One list feeds both the enum below and the script-side name table in the .cpp, so the two cannot
// drift apart.
#define GRUM_ENUM_AntialiasingAsPostEffectAAMode(ENTRY) \
    ENTRY(FXAA2, 0) \
    ENTRY(FXAA3Console, 1) \
    ENTRY(FXAA1PresetA, 2) \
    ENTRY(FXAA1PresetB, 3) \
    ENTRY(NFAA, 4) \
    ENTRY(SSAA, 5) \
    ENTRY(DLAA, 6)
enum class AntialiasingAsPostEffectAAMode : int32_t
{
    GRUM_ENUM_AntialiasingAsPostEffectAAMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AntialiasingAsPostEffectAAMode);

class AntialiasingAsPostEffect : public PostEffectsBase
{
    SCRIPT_CLASS(AntialiasingAsPostEffect)
public:
    using AAMode = AntialiasingAsPostEffectAAMode;

    // The effect starts out as supported; CheckResourcesOverride can withdraw that later.
    AntialiasingAsPostEffect()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    // Goes through virtual dispatch, so an override is reached; calling BaseCurrentAAMaterial
    // directly bypasses it.
    OrrinEngine::Material* CurrentAAMaterial()
    {
        return ScriptRuntime::CallVirtual<&AntialiasingAsPostEffect::BaseCurrentAAMaterial>(this);
    }
    OrrinEngine::Material* BaseCurrentAAMaterial();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    AAMode mode = AAMode::FXAA3Console;
    bool showGeneratedNormals = false;
    // OnRenderImage hands this and blurRadius to the shader in NFAA mode only.
    float offsetScale = 0.2f;
    float blurRadius = 18.0f;
    // OnRenderImage hands the three edge values to the shader in FXAA3Console mode only.
    float edgeThresholdMin = 0.05f;
    float edgeThreshold = 0.2f;
    float edgeSharpness = 4.0f;
    bool dlaaSharp = false;
    OrrinEngine::Shader* ssaaShader = nullptr;
    OrrinEngine::Material* ssaa = nullptr;
    OrrinEngine::Shader* dlaaShader = nullptr;
    OrrinEngine::Material* dlaa = nullptr;
    OrrinEngine::Shader* nfaaShader = nullptr;
    OrrinEngine::Material* nfaa = nullptr;
    OrrinEngine::Shader* shaderFXAAPreset2 = nullptr;
    OrrinEngine::Material* materialFXAAPreset2 = nullptr;
    OrrinEngine::Shader* shaderFXAAPreset3 = nullptr;
    OrrinEngine::Material* materialFXAAPreset3 = nullptr;
    OrrinEngine::Shader* shaderFXAAII = nullptr;
    OrrinEngine::Material* materialFXAAII = nullptr;
    OrrinEngine::Shader* shaderFXAAIII = nullptr;
    OrrinEngine::Material* materialFXAAIII = nullptr;
};

}
