#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class Transform;
}

// Light shafts from the sun: the sky near the sun's place on screen is marked in a small mask (from the depth
// texture, or from the skybox drawn alone), smeared toward the sun in passes of growing radius, and blended
// tinted over the frame.

namespace Game
{

#define GRUM_ENUM_SunShaftsSunShaftsResolution(ENTRY) \
    ENTRY(Low, 0) \
    ENTRY(Normal, 1) \
    ENTRY(High, 2)
enum class SunShaftsSunShaftsResolution : int32_t
{
    GRUM_ENUM_SunShaftsSunShaftsResolution(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SunShaftsSunShaftsResolution);

#define GRUM_ENUM_SunShaftsShaftsScreenBlendMode(ENTRY) \
    ENTRY(Screen, 0) \
    ENTRY(Add, 1)
enum class SunShaftsShaftsScreenBlendMode : int32_t
{
    GRUM_ENUM_SunShaftsShaftsScreenBlendMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SunShaftsShaftsScreenBlendMode);

class SunShafts : public PostEffectsBase
{
    SCRIPT_CLASS(SunShafts)
public:
    using SunShaftsResolution = SunShaftsSunShaftsResolution;
    using ShaftsScreenBlendMode = SunShaftsShaftsScreenBlendMode;

    SunShafts() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    SunShaftsResolution resolution = SunShaftsResolution::Normal;
    ShaftsScreenBlendMode screenBlendMode = ShaftsScreenBlendMode::Screen;
    OrrinEngine::Transform* sunTransform = nullptr;
    int32_t radialBlurIterations = 2;
    OrrinEngine::Color sunColor = OrrinEngine::Color(1, 1, 1, 1);
    float sunShaftBlurRadius = 2.5f;
    float sunShaftIntensity = 1.15f;
    float useSkyBoxAlpha = 0.75f;
    float maxRadius = 0.75f;
    bool useDepthTexture = true;
    OrrinEngine::Shader* sunShaftsShader = nullptr;
    OrrinEngine::Material* sunShaftsMaterial = nullptr;
    OrrinEngine::Shader* simpleClearShader = nullptr;
    OrrinEngine::Material* simpleClearMaterial = nullptr;
};

}
