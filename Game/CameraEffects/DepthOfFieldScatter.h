#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace OrrinEngine
{
class ComputeBuffer;
class Texture2D;
class Transform;
}

// Blurs what lies before and behind the focal plane as a lens does: each pixel's circle of confusion is written
// into the frame's alpha from the depth texture, then the frame is blurred by it, with a disc at half (or full)
// size and laid back over the sharp frame. Compute-class devices could instead append a bokeh point per bright,
// blurred pixel and draw them as sprites; no device here has that, so the disc blur always runs.

namespace Game
{

#define GRUM_ENUM_DepthOfFieldScatterBlurType(ENTRY) \
    ENTRY(DiscBlur, 0) \
    ENTRY(DX11, 1)
enum class DepthOfFieldScatterBlurType : int32_t
{
    GRUM_ENUM_DepthOfFieldScatterBlurType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DepthOfFieldScatterBlurType);

#define GRUM_ENUM_DepthOfFieldScatterBlurSampleCount(ENTRY) \
    ENTRY(Low, 0) \
    ENTRY(Medium, 1) \
    ENTRY(High, 2)
enum class DepthOfFieldScatterBlurSampleCount : int32_t
{
    GRUM_ENUM_DepthOfFieldScatterBlurSampleCount(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DepthOfFieldScatterBlurSampleCount);

class DepthOfFieldScatter : public PostEffectsBase
{
    SCRIPT_CLASS(DepthOfFieldScatter)
public:
    using BlurType = DepthOfFieldScatterBlurType;
    using BlurSampleCount = DepthOfFieldScatterBlurSampleCount;
    using Texture = OrrinEngine::RenderTexture;

    DepthOfFieldScatter()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnEnableOverride();
    void OnDisable();
    void ReleaseComputeResources()
    {
        ScriptRuntime::CallVirtual<&DepthOfFieldScatter::BaseReleaseComputeResources>(this);
    }
    void CreateComputeResources()
    {
        ScriptRuntime::CallVirtual<&DepthOfFieldScatter::BaseCreateComputeResources>(this);
    }
    float FocalDistance01(float worldDist)
    {
        return ScriptRuntime::CallVirtual<&DepthOfFieldScatter::BaseFocalDistance01>(this, worldDist);
    }
    void WriteCoc(Texture* fromTo, bool fgDilate);
    void OnRenderImage(Texture* source, Texture* destination);

    void BaseReleaseComputeResources();
    void BaseCreateComputeResources();
    float BaseFocalDistance01(float worldDist);

    bool visualizeFocus = false;
    float focalLength = 10.0f;
    float focalSize = 0.05f;
    float aperture = 11.5f;
    OrrinEngine::Transform* focalTransform = nullptr;
    float maxBlurSize = 2.0f;
    bool highResolution = false;
    BlurType blurType = BlurType::DiscBlur;
    BlurSampleCount blurSampleCount = BlurSampleCount::High;
    bool nearBlur = false;
    float foregroundOverlap = 1.0f;
    OrrinEngine::Shader* dofHdrShader = nullptr;
    OrrinEngine::Material* dofHdrMaterial = nullptr;
    OrrinEngine::Shader* dx11BokehShader = nullptr;
    OrrinEngine::Material* dx11bokehMaterial = nullptr;
    float dx11BokehThreshhold = 0.5f;
    float dx11SpawnHeuristic = 0.0875f;
    OrrinEngine::Texture2D* dx11BokehTexture = nullptr;
    float dx11BokehScale = 1.2f;
    float dx11BokehIntensity = 2.5f;
    float focalDistance01 = 10.0f;
    OrrinEngine::ComputeBuffer* cbDrawArgs = nullptr;
    OrrinEngine::ComputeBuffer* cbPoints = nullptr;
    float internalBlurWidth = 1.0f;

private:
    void ScatterBlur(Texture* source, Texture* destination);
    void DiscBlur(Texture* source, Texture* destination);
};

}
