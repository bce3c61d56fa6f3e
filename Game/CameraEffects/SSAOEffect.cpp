/*
 * Computes ambient occlusion into a temporary texture, optionally blurs it, and combines it with
 * the frame through one material. Start decides once whether the effect can run and records that
 * in m_Supported, which OnRenderImage checks on each frame. OnEnable asks the camera for the depth
 * and normals texture, and OnDisable destroys the material. CreateMaterials builds it again when
 * needed, so switching the effect off and on does not depend on Start running a second time.
 */
#include "Game/CameraEffects/SSAOEffect.h"

#include "Game/CameraEffects/ImageEffectBase.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"

#include <cmath>

namespace Game
{

// Gives null for a missing shader, so callers must test the result or check the shader first.
// HideAndDontSave keeps the material out of saved scenes and leaves its destruction to this class,
// through DestroyMaterial.
OrrinEngine::Material* SSAOEffect::CreateMaterial(OrrinEngine::Shader* shader)
{
    if (!OrrinEngine::Object::op_Implicit(shader))
        return nullptr;
    auto* material = ScriptRuntime::New<OrrinEngine::Material>(shader);
    material->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    return material;
}

// Destroys at once rather than at the end of the frame, because the effect also runs in edit mode,
// where deferred destruction is not available.
void SSAOEffect::DestroyMaterial(OrrinEngine::Material* material)
{
    if (OrrinEngine::Object::op_Implicit(material))
        OrrinEngine::Object::DestroyImmediate(material);
}

// Cheap to call every frame: it returns early while a live material exists. The noise texture is
// bound only when the material is created, so a different m_RandomTexture reaches the shader only
// with the next new material.
void SSAOEffect::CreateMaterials()
{
    if (OrrinEngine::Object::op_Implicit(m_SSAOMaterial) || !ImageEffects::IsSupported(m_SSAOShader))
        return;
    m_SSAOMaterial = CreateMaterial(m_SSAOShader);
    m_SSAOMaterial->SetTexture(ScriptRuntime::Literal<"_RandomTexture">(), m_RandomTexture);
}

void SSAOEffect::Start()
{
    using OrrinEngine::SystemInfo;
    if (!SystemInfo::get_supportsImageEffects() ||
        !SystemInfo::SupportsRenderTextureFormat(int32_t(OrrinEngine::RenderTextureFormat::Depth)))
    {
        m_Supported = false;
        set_enabled(false);
        return;
    }
    CreateMaterials();
    // OnRenderImage addresses passes by number: 0 to 2 for the sample counts, 3 for the blur and 4
    // for the final combination. A shader with another pass count is therefore refused here.
    if (!OrrinEngine::Object::op_Implicit(m_SSAOMaterial) || m_SSAOMaterial->get_passCount() != 5)
    {
        m_Supported = false;
        set_enabled(false);
        return;
    }
    m_Supported = true;
}

void SSAOEffect::OnEnable()
{
    // Without a camera there is no depth texture to ask for; Start finds the effect unusable then.
    OrrinEngine::Camera* camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    if (!OrrinEngine::Object::op_Implicit(camera))
        return;
    // The flag is ORed in so that depth modes already requested on this camera stay set.
    camera->set_depthTextureMode(OrrinEngine::DepthTextureMode(int32_t(camera->get_depthTextureMode()) |
                                                               int32_t(OrrinEngine::DepthTextureMode::DepthNormals)));
}

void SSAOEffect::OnDisable()
{
    // The field keeps its old pointer; CreateMaterials relies on op_Implicit being false for a
    // destroyed object to know that it must build another.
    DestroyMaterial(m_SSAOMaterial);
}

void SSAOEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::Mathf;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    if (!m_Supported || !ImageEffects::IsSupported(m_SSAOShader))
    {
        set_enabled(false);
        // Switched off, the effect still hands the frame on rather than leaving the target unwritten.
        Graphics::Blit(source, destination);
        return;
    }
    CreateMaterials();
    // The clamped values are written back to the fields. The lower bounds also protect later
    // divisions: m_Downsampling divides the frame size and m_OcclusionAttenuation is inverted for
    // _Params.
    m_Downsampling = Mathf::Clamp(m_Downsampling, 1, 6);
    m_Radius = Mathf::Clamp(m_Radius, 0.05f, 1.0f);
    m_MinZ = Mathf::Clamp(m_MinZ, 0.00001f, 0.5f);
    m_OcclusionIntensity = Mathf::Clamp(m_OcclusionIntensity, 0.5f, 4.0f);
    m_OcclusionAttenuation = Mathf::Clamp(m_OcclusionAttenuation, 0.2f, 2.0f);
    m_Blur = Mathf::Clamp(m_Blur, 0, 4);

    ScriptRuntime::Ref<RenderTexture> frame(source);
    ScriptRuntime::Ref<OrrinEngine::Material> material(m_SSAOMaterial);
    // A 1920 by 1080 frame with a downsampling of 2 gets a 960 by 540 occlusion buffer.
    RenderTexture* rtAO =
        RenderTexture::GetTemporary(frame->get_width() / m_Downsampling, frame->get_height() / m_Downsampling, 0);
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    const float far = camera->get_farClipPlane();
    // Half the height of the far plane; the constant turns degrees into radians. A 60 degree field
    // of view with the far plane at 1000 gives y of about 577, and a 16:9 aspect then gives x of
    // about 1026.
    const float y = std::tan(camera->get_fieldOfView() * 0.017453292f * 0.5f) * far;
    const float x = y * camera->get_aspect();
    material->SetVector(ScriptRuntime::Literal<"_FarCorner">(), Vector4(x, y, far, 0.0f));
    // A size of 1 keeps the divisions below defined when no noise texture is assigned.
    int32_t noiseWidth = 1;
    int32_t noiseHeight = 1;
    if (OrrinEngine::Object::op_Implicit(m_RandomTexture))
    {
        noiseWidth = m_RandomTexture->get_width();
        noiseHeight = m_RandomTexture->get_height();
    }
    // The number of times the noise texture fits across the occlusion buffer: 960 texels over a 64
    // texel texture gives 15.
    material->SetVector(ScriptRuntime::Literal<"_NoiseScale">(),
                        Vector4(float(rtAO->get_width()) / float(noiseWidth),
                                float(rtAO->get_height()) / float(noiseHeight), 0.0f, 0.0f));
    material->SetVector(ScriptRuntime::Literal<"_Params">(),
                        Vector4(m_Radius, m_MinZ, 1.0f / m_OcclusionAttenuation, m_OcclusionIntensity));
    const bool doBlur = m_Blur > 0;
    // The enum value is the pass index, so Low, Medium and High run passes 0, 1 and 2.
    Graphics::Blit(doBlur ? nullptr : source, rtAO, m_SSAOMaterial, int32_t(m_SampleCount));
    System::String* ssao = ScriptRuntime::Literal<"_SSAO">();
    if (doBlur)
    {
        System::String* texelOffset = ScriptRuntime::Literal<"_TexelOffsetScale">();
        // Both blur targets have the full frame size, so the first blur pass also scales the
        // occlusion up.
        RenderTexture* rtBlurX = RenderTexture::GetTemporary(frame->get_width(), frame->get_height(), 0);
        // Offsets only along x; the second pass does the same along y. With m_Blur at 2 and a 1920
        // texel width the step is 2/1920, or two texels.
        material->SetVector(texelOffset, Vector4(float(m_Blur) / float(frame->get_width()), 0.0f, 0.0f, 0.0f));
        material->SetTexture(ssao, rtAO);
        Graphics::Blit(nullptr, rtBlurX, m_SSAOMaterial, 3);
        RenderTexture::ReleaseTemporary(rtAO);
        RenderTexture* rtBlurY = RenderTexture::GetTemporary(frame->get_width(), frame->get_height(), 0);
        material->SetVector(texelOffset, Vector4(0.0f, float(m_Blur) / float(frame->get_height()), 0.0f, 0.0f));
        material->SetTexture(ssao, rtBlurX);
        Graphics::Blit(source, rtBlurY, m_SSAOMaterial, 3);
        RenderTexture::ReleaseTemporary(rtBlurX);
        // rtAO now names the blurred buffer, so the combination and the final release below serve
        // both the blurred and the unblurred path.
        rtAO = rtBlurY;
    }
    material->SetTexture(ssao, rtAO);
    Graphics::Blit(source, destination, m_SSAOMaterial, 4);
    RenderTexture::ReleaseTemporary(rtAO);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, SSAOEffectSSAOSamples, "", "SSAOEffect/SSAOSamples", Game::GetScriptImage,
                         GRUM_ENUM_SSAOEffectSSAOSamples)

SCRIPT_DEFINE_CLASS(Game::SSAOEffect, OrrinEngine::ScriptBehaviour, "", "SSAOEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Rendering/Screen Space Ambient Occlusion");
    using ScriptRuntime::kFieldNotSerialized;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // OnRenderImage uses the camera without testing it, and this attribute is what keeps one on
    // the object.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(m_Radius);
    SCRIPT_FIELD(m_SampleCount);
    SCRIPT_FIELD(m_OcclusionIntensity);
    SCRIPT_FIELD(m_Blur);
    SCRIPT_FIELD(m_Downsampling);
    SCRIPT_FIELD(m_OcclusionAttenuation);
    SCRIPT_FIELD(m_MinZ);
    SCRIPT_FIELD(m_SSAOShader);
    // Not serialized, since the material is rebuilt from m_SSAOShader on demand.
    SCRIPT_FIELD(m_SSAOMaterial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RandomTexture);
    SCRIPT_FIELD(m_Supported, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    // Runs the effect after opaque geometry and before transparent geometry, so transparent
    // surfaces are not darkened.
    SCRIPT_METHOD(OnRenderImage).Attribute<OrrinEngine::ImageEffectOpaque>();
    SCRIPT_METHOD(CreateMaterials);
    SCRIPT_METHOD(CreateMaterial);
    SCRIPT_METHOD(DestroyMaterial);
}
