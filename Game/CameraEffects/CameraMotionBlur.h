#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Services/LayerMask.h"

#include <cstdint>

namespace OrrinEngine
{
class Camera;
class GameObject;
class RenderTexture;
class Texture2D;
}

// Blurs the frame along screen-space motion. One filter blurs the whole image in a direction found on the CPU from
// how the camera moved and turned; the others build a velocity buffer from the depth texture and last frame's
// view-projection and blur along it, locally or by tiles (each tile's largest velocity, then its neighbourhood's,
// bound the reconstruction). Objects on excluded layers are drawn over the buffer with zero velocity by a hidden
// copy of the camera.

namespace Game
{

#define GRUM_ENUM_MotionBlurFilter(ENTRY) \
    ENTRY(CameraMotion, 0) \
    ENTRY(LocalBlur, 1) \
    ENTRY(Reconstruction, 2) \
    ENTRY(ReconstructionDX11, 3) \
    ENTRY(ReconstructionDisc, 4)
enum class MotionBlurFilter : int32_t
{
    GRUM_ENUM_MotionBlurFilter(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MotionBlurFilter);

class CameraMotionBlur : public PostEffectsBase
{
    SCRIPT_CLASS(CameraMotionBlur)
public:
    using Texture = OrrinEngine::RenderTexture;

    CameraMotionBlur()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    void StartOverride();
    void OnEnableOverride();
    bool CheckResourcesOverride();
    void OnDisable();
    void OnRenderImage(Texture* source, Texture* destination);
    void Remember() { ScriptRuntime::CallVirtual<&CameraMotionBlur::BaseRemember>(this); }
    OrrinEngine::Camera* GetTmpCam() { return ScriptRuntime::CallVirtual<&CameraMotionBlur::BaseGetTmpCam>(this); }
    void StartFrame() { ScriptRuntime::CallVirtual<&CameraMotionBlur::BaseStartFrame>(this); }
    int32_t divRoundUp(int32_t x, int32_t d)
    {
        return ScriptRuntime::CallVirtual<&CameraMotionBlur::BaseDivRoundUp>(this, x, d);
    }
    void CalculateViewProjection();

    void BaseRemember();
    OrrinEngine::Camera* BaseGetTmpCam();
    void BaseStartFrame();
    int32_t BaseDivRoundUp(int32_t x, int32_t d) { return (x + d - 1) / d; }

    static inline int32_t MAX_RADIUS = 10;

    MotionBlurFilter filterType = MotionBlurFilter::Reconstruction;
    bool preview = false;
    OrrinEngine::Vector3 previewScale = OrrinEngine::Vector3(1, 1, 1);
    float movementScale = 0.0f;
    float rotationScale = 1.0f;
    float maxVelocity = 8.0f;
    float minVelocity = 0.1f;
    float velocityScale = 0.375f;
    float softZDistance = 0.005f;
    int32_t velocityDownsample = 1;
    OrrinEngine::LayerMask excludeLayers;
    OrrinEngine::GameObject* tmpCam = nullptr;
    OrrinEngine::Shader* shader = nullptr;
    OrrinEngine::Shader* dx11MotionBlurShader = nullptr;
    OrrinEngine::Shader* replacementClear = nullptr;
    OrrinEngine::Material* motionBlurMaterial = nullptr;
    OrrinEngine::Material* dx11MotionBlurMaterial = nullptr;
    OrrinEngine::Texture2D* noiseTexture = nullptr;
    float jitter = 0.05f;
    bool showVelocity = false;
    float showVelocityScale = 1.0f;
    OrrinEngine::Matrix4x4 currentViewProjMat;
    OrrinEngine::Matrix4x4 prevViewProjMat;
    int32_t prevFrameCount = 0;
    bool wasActive = false;
    OrrinEngine::Vector3 prevFrameForward = OrrinEngine::Vector3(0, 0, 1);
    OrrinEngine::Vector3 prevFrameRight = OrrinEngine::Vector3(1, 0, 0);
    OrrinEngine::Vector3 prevFrameUp = OrrinEngine::Vector3(0, 1, 0);
    OrrinEngine::Vector3 prevFramePos = OrrinEngine::Vector3(0, 0, 0);

private:
    // The frame's velocity buffer and its tile textures (pooled temporaries), and what sizes them.
    struct BlurTargets
    {
        OrrinEngine::RenderTexture* velocity = nullptr;
        OrrinEngine::RenderTexture* tileMax = nullptr;
        OrrinEngine::RenderTexture* neighbourMax = nullptr;
        int32_t radius = 0;
        bool fallbackFromDX11 = false;
    };
    // The steps of OnRenderImage.
    BlurTargets TakeTargets(Texture* source);
    void SetBlurParameters(const BlurTargets& targets);
    void WriteVelocities(Texture* source, const BlurTargets& targets);
    void Reconstruct(Texture* source, Texture* destination, const BlurTargets& targets);
};

}
