#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Texture2D;
}

// Remaps each colour channel through its curve and scales the saturation. The curves are baked into 256-texel rows
// of small textures the shaders look up; the depth-based form mixes in a second set of curves by the depth curve,
// and the selective step turns one chosen colour into another.

namespace Game
{

#define GRUM_ENUM_ColorCorrectionMode(ENTRY) \
    ENTRY(Simple, 0) \
    ENTRY(Advanced, 1)
enum class ColorCorrectionMode : int32_t
{
    GRUM_ENUM_ColorCorrectionMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ColorCorrectionMode);

class ColorCorrectionCurves : public PostEffectsBase
{
    SCRIPT_CLASS(ColorCorrectionCurves)
public:
    ColorCorrectionCurves()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    void Awake() {}
    void StartOverride();
    bool CheckResourcesOverride();
    void UpdateParameters() { ScriptRuntime::CallVirtual<&ColorCorrectionCurves::BaseUpdateParameters>(this); }
    void UpdateTextures() { ScriptRuntime::CallVirtual<&ColorCorrectionCurves::BaseUpdateTextures>(this); }
    void BaseUpdateParameters();
    void BaseUpdateTextures() { UpdateParameters(); }
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OrrinEngine::AnimationCurve* redChannel = nullptr;
    OrrinEngine::AnimationCurve* greenChannel = nullptr;
    OrrinEngine::AnimationCurve* blueChannel = nullptr;
    bool useDepthCorrection = false;
    OrrinEngine::AnimationCurve* zCurve = nullptr;
    OrrinEngine::AnimationCurve* depthRedChannel = nullptr;
    OrrinEngine::AnimationCurve* depthGreenChannel = nullptr;
    OrrinEngine::AnimationCurve* depthBlueChannel = nullptr;
    OrrinEngine::Material* ccMaterial = nullptr;
    OrrinEngine::Material* ccDepthMaterial = nullptr;
    OrrinEngine::Material* selectiveCcMaterial = nullptr;
    OrrinEngine::Texture2D* rgbChannelTex = nullptr;
    OrrinEngine::Texture2D* rgbDepthChannelTex = nullptr;
    OrrinEngine::Texture2D* zCurveTex = nullptr;
    float saturation = 1.0f;
    bool selectiveCc = false;
    OrrinEngine::Color selectiveFromColor = OrrinEngine::Color(1, 1, 1, 1);
    OrrinEngine::Color selectiveToColor = OrrinEngine::Color(1, 1, 1, 1);
    ColorCorrectionMode mode = ColorCorrectionMode::Simple;
    bool updateTextures = true;
    OrrinEngine::Shader* colorCorrectionCurvesShader = nullptr;
    OrrinEngine::Shader* simpleColorCorrectionCurvesShader = nullptr;
    OrrinEngine::Shader* colorCorrectionSelectiveShader = nullptr;
    bool updateTexturesOnStartup = true;
};

}
