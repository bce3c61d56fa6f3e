#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/ImageTest.h"

// The mesh renderers' image scenes, drawn with materials through the shader system on the device of the
// DeviceTest fixture (an OpenGL ES device test, or the Metal one): it gives Clear, ReadBack and ShaderSource,
// the shader text the device draws with for a text with OpenGL ES programs.

// A colour lit from a fixed direction in world space, so the picture shows the renderer's world matrix.
// The device takes both stages from the vertex program; the pass still needs a fragment program of its own.
inline const char* const kMeshLitProgram = R"("!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
varying lowp float xlv_LIGHT;
void main()
{
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  xlv_LIGHT = 0.4 + 0.6 * abs(dot(n, normalize(vec3(0.3, 0.5, -1.0))));
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp float xlv_LIGHT;
void main()
{
  gl_FragColor = vec4(_Color.rgb * xlv_LIGHT, 1.0);
}
#endif
")";
inline const char* const kMeshLitShader = R"(Shader "Test/Lit Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader { Pass {
  Cull Back
  ZTest Always
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal
PROGRAM } }
  Program "fp" { SubProgram "gles " { PROGRAM } }
} }
})";

inline const char* const kMeshErrorProgram = R"("!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
")";
inline const char* const kMeshErrorShader = R"(Shader "Hidden/Internal-ErrorShader" { SubShader { Pass {
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex PROGRAM } }
  Program "fp" { SubProgram "gles " { PROGRAM } }
} } })";

// The shader text with its program text in place of each PROGRAM.
inline std::string WithMeshProgram(const char* shader, const char* program)
{
    std::string text = shader;
    for (size_t at = text.find("PROGRAM"); at != std::string::npos; at = text.find("PROGRAM", at))
        text.replace(at, 7, program);
    return text;
}

// Mesh renderers on game objects drawn with materials through the shader system.
template <typename DeviceTest>
class MeshRendererScenes : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (this->HasFatalFailure())
            return;
        Tintora::InitializeShaderSystem();
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        m_Settings->gpuSkinning = true;
        SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
        SetActiveColorSpaceQuery([](Object* settings) { return static_cast<PlayerSettings*>(settings)->m_ActiveColorSpace; });
        m_ErrorShader = MakeShader(WithMeshProgram(kMeshErrorShader, kMeshErrorProgram));
        SetErrorShaderForTests(m_ErrorShader);
        SetGlobalShaderKeywords(0);
        // Engine start-up and shutdown tests in this program leave the skin job unset.
        m_OldSkinJob = GetSkinMeshJobFunction();
        SetSkinMeshJobFunction(&DeformSkinnedMesh);
    }
    void TearDown() override
    {
        SetSkinMeshJobFunction(m_OldSkinJob);
        world.Clear();
        for (Object* object : m_Made)
            DestroyObjectImmediately(object);
        SetErrorShaderForTests(nullptr);
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        if (m_Settings != nullptr)
            DestroyObjectImmediately(m_Settings);
        DeviceTest::TearDown();
    }

    Shader* MakeShader(const std::string& source)
    {
        Shader* shader = CreateObjectFromCode<Shader>();
        shader->Reset();
        shader->SetShaderText(this->ShaderSource(source));
        m_Made.push_back(shader);
        return shader;
    }
    Orrin::Material* MakeMaterial(const ColorRGBAf& color)
    {
        if (m_LitShader == nullptr)
            m_LitShader = MakeShader(WithMeshProgram(kMeshLitShader, kMeshLitProgram));
        Orrin::Material* material = Orrin::Material::CreateMaterial(*m_LitShader, 0);
        material->SetColor(FastPropertyName("_Color"), color);
        m_Made.insert(m_Made.begin(), material);
        return material;
    }

    // Draws every material of the renderer with its own pass, as the render loop does: the matrix first, since
    // the pass reads it into its uniforms.
    void Draw(Renderer& renderer)
    {
        renderer.GetWorldAABB();
        const TransformInfo& info = renderer.GetTransformInfo();
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Orrin::Material* material = renderer.GetMaterial(i);
            ASSERT_NE(material, nullptr);
            SetDeviceWorldMatrix(info.worldMatrix, info.transformType);
            const VertexChannelMap* channels = material->SetPass(0);
            ASSERT_NE(channels, nullptr);
            renderer.Render(renderer.GetSubsetIndex(i), *channels);
        }
    }

    // A cube, turned and scaled unevenly by its transform, drawn by its mesh renderer with a lit material: the
    // picture ("gles2-mesh-renderer-cube") shows the world matrix, the scaled copy and the material's colour
    // reaching the device.
    ImageRGBA8 DrawTurnedCubeScene()
    {
        MeshRenderer* renderer = world.MakeMeshObject(MakeCube(world));
        renderer->SetMaterialAtIndex(0, MakeMaterial(ColorRGBAf(1.0f, 0.6f, 0.2f, 1.0f))->GetInstanceID());
        Transform* transform = renderer->GetGameObject().GetTransformComponent();
        transform->SetLocalScale(Vector3f(1.1f, 0.7f, 0.9f));
        transform->SetLocalRotation(EulerToQuaternion(Vector3f(0.5f, 0.7f, 0.2f)));
        FlushRendererUpdates();
        EXPECT_TRUE(renderer->IsInScene());
        this->Clear(0.05f, 0.05f, 0.2f);
        Draw(*renderer);
        EXPECT_TRUE(renderer->HasScaledCopy());
        return this->ReadBack();
    }

    // A bar of two bones, the right half turned up by 50 degrees, skinned on the CPU into the renderer's own
    // buffer and drawn with the lit material: the bend and the turned normals' shading ("gles2-skinned-bar")
    // show the skinning reached the device.
    ImageRGBA8 DrawBentBarScene()
    {
        SkinnedMeshRenderer* renderer = world.MakeBentBar(50.0f);
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAtIndex(0, MakeMaterial(ColorRGBAf(0.3f, 0.8f, 0.4f, 1.0f))->GetInstanceID());
        renderer->GetGameObject().GetTransformComponent()->SetLocalRotation(
            EulerToQuaternion(Vector3f(0.6f, 0.0f, 0.0f)));
        FlushRendererUpdates();
        renderer->BecameVisible();
        UpdateSkinnedMeshes();
        EXPECT_NE(renderer->GetVertexBuffer(), nullptr);
        this->Clear(0.05f, 0.05f, 0.2f);
        Draw(*renderer);
        return this->ReadBack();
    }

    RendererWorld world;

private:
    PlayerSettings* m_Settings = nullptr;
    Shader* m_ErrorShader = nullptr;
    Shader* m_LitShader = nullptr;
    SkinMeshJobFunction m_OldSkinJob = nullptr;
    std::vector<Object*> m_Made;
};
