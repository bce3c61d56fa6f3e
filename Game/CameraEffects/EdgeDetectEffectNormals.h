/*
 * Declares the edge effect with its settings and the small amount of state that tracks which mode
 * the camera was last set up for. Start and OnEnable are handled inline, and SetCameraFlag is a
 * wrapper that dispatches to the script-side virtual.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

// Edges drawn over the frame from the depth, the depth and normals, or the luminance, in five detectors; the
// camera is asked for the texture its detector reads.

namespace Game
{

// The values are used as shader pass numbers and are compared by order in BaseSetCameraFlag, so a
// new entry or a changed order affects both.
#define GRUM_ENUM_EdgeDetectEffectNormalsEdgeDetectMode(ENTRY) \
    ENTRY(TriangleDepthNormals, 0) \
    ENTRY(RobertsCrossDepthNormals, 1) \
    ENTRY(SobelDepth, 2) \
    ENTRY(SobelDepthThin, 3) \
    ENTRY(TriangleLuminance, 4)
enum class EdgeDetectEffectNormalsEdgeDetectMode : int32_t
{
    GRUM_ENUM_EdgeDetectEffectNormalsEdgeDetectMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EdgeDetectEffectNormalsEdgeDetectMode);

class EdgeDetectEffectNormals : public PostEffectsBase
{
    SCRIPT_CLASS(EdgeDetectEffectNormals)
public:
    using EdgeDetectMode = EdgeDetectEffectNormalsEdgeDetectMode;

    EdgeDetectEffectNormals()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    // Takes the current mode as already handled, so the next check sees no change; the flag itself
    // is set by OnEnableOverride.
    void StartOverride() { oldMode = mode; }
    void OnEnableOverride() { SetCameraFlag(); }
    void SetCameraFlag() { ScriptRuntime::CallVirtual<&EdgeDetectEffectNormals::BaseSetCameraFlag>(this); }
    void BaseSetCameraFlag();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    EdgeDetectMode mode = EdgeDetectMode::SobelDepthThin;
    float sensitivityDepth = 1.0f;
    float sensitivityNormals = 1.0f;
    float lumThreshhold = 0.2f;
    float edgeExp = 1.0f;
    float sampleDist = 1.0f;
    float edgesOnly = 0.0f;
    OrrinEngine::Color edgesOnlyBgColor = OrrinEngine::Color(1, 1, 1, 1);
    OrrinEngine::Shader* edgeDetectShader = nullptr;
    OrrinEngine::Material* edgeDetectMaterial = nullptr;
    // Starts equal to mode's default, so an untouched component reports no change.
    EdgeDetectMode oldMode = EdgeDetectMode::SobelDepthThin;
};

}
