#pragma once

#include <memory>
#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Runtime/RenderLoops/CameraPassTestSupport.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Soft particles on the device of a device test (ShaderImageTest.h): a quality level with soft particles, a camera
// asking for the depth texture, and a transparent particle shader whose "SOFTPARTICLES_ON" variant fades where
// the opaque scene in the camera's depth texture lies just behind it.

// A flat colour for the opaque backdrop, which the depth texture's replacement shader draws by its render type.
inline const char* const kSoftParticleBackdropShader = R"(Shader "Test/Backdrop" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader { Tags { "RenderType"="Opaque" } Pass {
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
})";

// The spot's programs: without the keyword fully opaque; with it the alpha rises from 0 where the scene's depth
// meets the spot's own eye depth to 1 a unit behind. The depth texture is read at the fragment's screen
// position, its y following the projection's flip as the camera's shader values give it.
inline std::string SoftParticleProgram(bool soft)
{
    std::string program = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp float xlv_EYE;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  vec4 half_clip = clip * 0.5;
  xlv_SCREEN = vec4(half_clip.x + half_clip.w, half_clip.y * _ProjectionParams.x + half_clip.w, clip.z, clip.w);
  xlv_EYE = -(glstate_matrix_modelview0 * _glesVertex).z;
  gl_Position = clip;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp float xlv_EYE;
void main()
{
  float fade = 1.0;
)";
    if (soft)
        program += R"(  float depth = texture2D(_CameraDepthTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
  float scene = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  fade = clamp(scene - xlv_EYE, 0.0, 1.0);
)";
    return program + "  gl_FragColor = vec4(1.0, 0.7, 0.2, fade);\n}\n#endif\n";
}

inline std::string SoftParticleShader()
{
    const std::string bind = "Bind \"vertex\" Vertex ";
    return "Shader \"Test/Soft Spot\" { SubShader { Tags { \"Queue\"=\"Transparent\" \"RenderType\"=\"Transparent\" }"
           " Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha Program \"vp\" { SubProgram \"gles3 \" { " +
           bind + "\"!!GLES3\n" + SoftParticleProgram(false) + "\" } SubProgram \"gles3 \" { Keywords { "
           "\"SOFTPARTICLES_ON\" } " + bind + "\"!!GLES3\n" + SoftParticleProgram(true) +
           "\" } } Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } } Fallback Off }";
}

template <typename DeviceTest>
class SoftParticleScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        m_SavedKeywords = GetGlobalShaderKeywords();
        RegisterTestClasses<QualitySettings>();
        m_Quality = CreateObjectFromCode<QualitySettings>();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        m_World = std::make_unique<RendererWorld>();
        StartCameraPass();
        this->device->SetWorldMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        if (m_World != nullptr)
        {
            LogCapture quiet;
            RenderTexture::SetActive(nullptr);
            if (m_Eye != nullptr)
                DestroyObjectImmediately(m_Eye);
            m_World->Clear();
            m_World.reset();
            StopCameraPass();
        }
        if (m_Quality != nullptr)
        {
            SetManagerInSlot(kQualitySettingsSlot, nullptr);
            DestroyObjectNow(m_Quality);
            SetGlobalShaderKeywords(m_SavedKeywords);
        }
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // A blue-grey wall turned away to the left, and an orange spot before it that the wall's right side touches:
    // with soft particles the spot fades out towards its right edge, where the wall comes within a unit behind it
    // ("soft-particles-gles3"); without, the spot is a plain square ("soft-particles-off-gles3"). Only the wall
    // writes depth and it lies behind the spot everywhere, so the picture needs no depth buffer on the screen.
    ImageRGBA8 DrawSoftSpotScene(bool softParticles)
    {
        m_Quality->GetCurrent().softParticles = softParticles;
        this->MakeShader(ContentSource("BuiltinShaders/Camera-DepthTexture.shader"));
        m_Eye = CreateGameObjectWithTransform("Camera");
        auto* camera = static_cast<Camera*>(AddComponentToGameObject(m_Eye, Camera::kClassID));
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.05f, 0.06f, 0.12f, 1));
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(10.0f);
        camera->SetDepthTextureMode(1);

        Orrin::Material* backdrop = this->MakeMaterial(this->MakeShader(kSoftParticleBackdropShader));
        backdrop->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.3f, 0.4f, 0.6f, 1));
        MeshRenderer* wall = m_World->MakeMeshObject(MakeCube(*m_World), "Wall");
        wall->SetMaterialAtIndex(0, backdrop->GetInstanceID());
        Transform* wallTransform = wall->GetGameObject().GetTransformComponent();
        wallTransform->SetLocalScale(Vector3f(6, 6, 0.1f));
        wallTransform->SetPositionAndRotation(Vector3f(0, 0, 5), EulerToQuaternion(Vector3f(0, 0.7f, 0)));

        Shader* soft = this->MakeShader(SoftParticleShader());
        EXPECT_TRUE(soft->IsSupported());
        MeshRenderer* spot = m_World->MakeMeshObject(m_World->MakeQuadMesh(2.0f), "Spot");
        spot->SetMaterialAtIndex(0, this->MakeMaterial(soft)->GetInstanceID());
        spot->GetGameObject().GetTransformComponent()->SetPositionAndRotation(Vector3f(-1, -1, 4),
                                                                              Quaternionf::identity());
        FlushRendererUpdates();

        this->device->BeginFrame();
        RenderAllCameras();
        this->device->EndFrame();
        RenderTexture::SetActive(nullptr);
        return this->ReadBack();
    }

private:
    std::unique_ptr<RendererWorld> m_World;
    QualitySettings* m_Quality = nullptr;
    Orrin::GameObject* m_Eye = nullptr;
    ShaderKeywordSet m_SavedKeywords = 0;
};
