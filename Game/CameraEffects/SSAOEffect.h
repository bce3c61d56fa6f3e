#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
class Texture2D;
}

// Darkens creases and contact areas from the camera's depth and normals: an occlusion term at a reduced size
// with one of three sample counts, optionally blurred in two separable passes, multiplied into the frame after
// the opaque objects are drawn. One shader of five passes does the work.

namespace Game
{

#define GRUM_ENUM_SSAOEffectSSAOSamples(ENTRY) \
    ENTRY(Low, 0) \
    ENTRY(Medium, 1) \
    ENTRY(High, 2)
enum class SSAOEffectSSAOSamples : int32_t
{
    GRUM_ENUM_SSAOEffectSSAOSamples(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SSAOEffectSSAOSamples);

class SSAOEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SSAOEffect)
public:
    using SSAOSamples = SSAOEffectSSAOSamples;

    SSAOEffect() {}

    void Start();
    void OnEnable();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    void CreateMaterials();
    static OrrinEngine::Material* CreateMaterial(OrrinEngine::Shader* shader);
    static void DestroyMaterial(OrrinEngine::Material* material);

    float m_Radius = 0.4f;
    SSAOSamples m_SampleCount = SSAOSamples::Medium;
    float m_OcclusionIntensity = 1.5f;
    int32_t m_Blur = 2;
    int32_t m_Downsampling = 2;
    float m_OcclusionAttenuation = 1.0f;
    float m_MinZ = 0.01f;
    OrrinEngine::Shader* m_SSAOShader = nullptr;
    OrrinEngine::Material* m_SSAOMaterial = nullptr;
    OrrinEngine::Texture2D* m_RandomTexture = nullptr;
    bool m_Supported = false;
};

}
