#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Services/LayerMask.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace OrrinEngine
{
class Camera;
class RenderTexture;
} // namespace OrrinEngine

// A flat water surface. Each camera that draws it first renders the scene mirrored about the water plane and,
// unmirrored, what lies below it, into two textures the water material samples; the device and the shader's
// "WATERMODE" tag cap the mode. Its update scrolls the waves.

namespace Game
{

#define GRUM_ENUM_WaterMode(ENTRY)                                                                                     \
    ENTRY(Simple, 0)                                                                                                   \
    ENTRY(Reflective, 1)                                                                                               \
    ENTRY(Refractive, 2)
enum class WaterMode : int32_t
{
    GRUM_ENUM_WaterMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(WaterMode);

class Water : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Water)
public:
    using CameraTable = System::Collections::Generic::Dictionary<OrrinEngine::Camera*, OrrinEngine::Camera*>;

    Water();

    void OnWillRenderObject();
    void OnDisable();
    void Update();

    // The plane and projection maths, shared with the tiled water's reflection.
    static void CalculateReflectionMatrix(OrrinEngine::Matrix4x4& reflectionMat, OrrinEngine::Vector4 plane);
    static OrrinEngine::Vector4 CameraSpacePlane(OrrinEngine::Camera* cam, OrrinEngine::Vector3 pos,
                                                 OrrinEngine::Vector3 normal, float sideSign, float clipPlaneOffset);
    static void CalculateObliqueMatrix(OrrinEngine::Matrix4x4& projection, OrrinEngine::Vector4 clipPlane);
    // The waves' scroll at a time: each part of speed x scale taken on t = seconds / 20 and wrapped to -0.5..0.5.
    static OrrinEngine::Vector4 WaveOffset(OrrinEngine::Vector4 speed, OrrinEngine::Vector4 scale4, double seconds);
    static float sgn(float a) { return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f); }

    WaterMode FindHardwareWaterSupport();
    WaterMode GetWaterMode();
    void CreateWaterObjects(OrrinEngine::Camera* currentCamera, OrrinEngine::Camera*& reflectionCamera,
                            OrrinEngine::Camera*& refractionCamera);
    void UpdateCameraModes(OrrinEngine::Camera* src, OrrinEngine::Camera* dest);
    // Tables entries whose rendering camera was destroyed, with the auxiliary objects made for it.
    void PruneDestroyedCameras();

    static inline bool s_InsideWater = false;

    WaterMode m_WaterMode = WaterMode::Refractive;
    bool m_DisablePixelLights = true;
    int32_t m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    OrrinEngine::LayerMask m_ReflectLayers = -1;
    OrrinEngine::LayerMask m_RefractLayers = -1;
    CameraTable* m_ReflectionCameras = nullptr;
    CameraTable* m_RefractionCameras = nullptr;
    OrrinEngine::RenderTexture* m_ReflectionTexture = nullptr;
    OrrinEngine::RenderTexture* m_RefractionTexture = nullptr;
    WaterMode m_HardwareWaterSupport = WaterMode::Refractive;
    int32_t m_OldReflectionTextureSize = 0;
    int32_t m_OldRefractionTextureSize = 0;
};

} // namespace Game
