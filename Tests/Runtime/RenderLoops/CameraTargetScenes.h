#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/RenderersModule.h"
#include "Tests/Runtime/RenderLoops/CameraPassTestSupport.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/ShaderImageTest.h"
#include "Tests/Support/TempFolder.h"

// Cameras rendered by the frame's camera pass on the device of the DeviceTest fixture (an OpenGL ES device test,
// or the Metal one): into a target texture that another camera's scene samples, with the depth textures their
// depthTextureMode asks for, cleared with a skybox, through image filters, and captured as screenshots.

// The shader text with one program for both OpenGL ES devices: "gles " and "gles3 " sub-programs of the same text.
inline std::string CameraTargetShader(const std::string& head, const std::string& state, const std::string& binds,
                                      const std::string& program)
{
    const std::string sub = "SubProgram \"gles \" { " + binds + " \"!!GLES\n" + program +
                            "\" } SubProgram \"gles3 \" { " + binds + " \"!!GLES3\n" + program + "\" }";
    return head + " Pass { " + state + " Program \"vp\" { " + sub +
           " } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } } } } "
           "Fallback Off }";
}

// Lit from a fixed direction in world space, drawn with back faces culled and depth tested.
inline const char* const kCameraTargetLitProgram = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
varying lowp float light;
void main()
{
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  light = 0.3 + 0.7 * max(0.0, dot(n, normalize(vec3(0.4, 0.6, -1.0))));
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
varying lowp float light;
void main() { gl_FragColor = vec4(_Color.rgb * light, 1.0); }
#endif
)";

// Over the whole screen in the transparent queue: the depth texture as grey on the left (near is bright), the
// encoded view-space normals of the depth-normals texture on the right. The screen position comes from the clip
// position, not the fragment's window position, whose rows run from the bottom on OpenGL ES and from the top on
// Metal.
inline const char* const kCameraTargetDepthViewProgram = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
varying highp vec2 uv;
void main() { gl_Position = vec4(_glesVertex.xy * 4.0, 0.0, 1.0); uv = gl_Position.xy * 0.5 + 0.5; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _ZBufferParams;
varying highp vec2 uv;
void main()
{
  if (uv.x < 0.5)
  {
    float d = texture2D(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * d + _ZBufferParams.y);
    gl_FragColor = vec4(vec3(1.0 - linear01), 1.0);
  }
  else
    gl_FragColor = vec4(texture2D(_CameraDepthNormalsTexture, uv).rg, 0.0, 1.0);
}
#endif
)";

// One colour per skybox face pass.
inline std::string CameraTargetSkyboxShader()
{
    const char* colors[6] = {"1.0, 0.2, 0.2", "0.2, 1.0, 0.2", "0.2, 0.2, 1.0",
                             "1.0, 1.0, 0.2", "0.2, 1.0, 1.0", "1.0, 0.2, 1.0"};
    std::string text = "Shader \"Test/Skybox Faces\" { SubShader { Tags { \"Queue\"=\"Background\" }";
    for (const char* color : colors)
    {
        const std::string program = std::string("#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                                "uniform mat4 glstate_matrix_mvp;\n"
                                                "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                                "#endif\n#ifdef FRAGMENT\nprecision mediump float;\n"
                                                "void main() { gl_FragColor = vec4(") +
                                    color + ", 1.0); }\n#endif\n";
        const std::string sub = "Bind \"vertex\" Vertex \"!!GLES\n" + program + "\"";
        text += " Pass { ZWrite Off Cull Off Program \"vp\" { SubProgram \"gles \" { " + sub +
                " } SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"!!GLES3\n" + program +
                "\" } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { "
                "\"!!GLES3\" } } }";
    }
    return text + " } Fallback Off }";
}

// A blit's vertex stage: the quad's positions and texture coordinates.
inline constexpr const char kCameraTargetBlitVertexStage[] = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
)";

// A blit's fragment stage: the colour operation on c, the sampled source.
inline std::string CameraTargetBlitFragmentStage(const char* operation)
{
    return std::string("#ifdef FRAGMENT\n"
                       "precision mediump float;\n"
                       "uniform sampler2D _MainTex;\n"
                       "varying highp vec2 uv;\n"
                       "void main() { vec4 c = texture2D(_MainTex, uv); gl_FragColor = ") +
           operation + "; }\n#endif\n";
}

// A full-target copy of _MainTex through a colour operation, as an image filter's blit material uses.
inline std::string CameraTargetBlitShader(const char* name, const char* operation)
{
    return CameraTargetShader(std::string("Shader \"") + name +
                                  "\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} } SubShader {",
                              "ZTest Always Cull Off ZWrite Off", "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0",
                              kCameraTargetBlitVertexStage + CameraTargetBlitFragmentStage(operation));
}

// The image filters of the chain scene: each blits its source into its destination with its own material.
inline std::vector<std::pair<Behaviour*, Orrin::Material*>> g_CameraTargetFilterMaterials;

inline void CameraTargetBlitWithFilterMaterial(Behaviour* behaviour, Object* source, Object* destination)
{
    for (const auto& [owner, material] : g_CameraTargetFilterMaterials)
        if (owner == behaviour)
            BlitMaterial(source, static_cast<RenderTexture*>(destination), *material, -1, true);
}

// A square of the size centred on the origin facing -z, with texture coordinates.
inline Mesh* MakeCameraTargetQuad(RendererWorld& world, float size)
{
    Mesh* mesh = world.MakeQuadMesh();
    const float h = size * 0.5f;
    const Vector3f positions[4] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    const float uvs[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->Clear(false);
    mesh->SetVertices(positions, 4);
    mesh->SetUv(0, uvs, 4);
    mesh->SetTriangles(triangles, 6, 0);
    return mesh;
}

template <typename DeviceTest>
class CameraTargetScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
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
            for (Orrin::GameObject* go : m_Cameras)
                DestroyObjectImmediately(go);
            m_World->Clear();
            StopCameraPass();
        }
        g_CameraTargetFilterMaterials.clear();
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    Camera* MakeCamera(const char* name, uint32_t layers, const ColorRGBAf& background)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform(name);
        m_Cameras.push_back(go);
        auto* camera = static_cast<Camera*>(AddComponentToGameObject(go, Camera::kClassID));
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(background);
        camera->SetCullingMask(layers);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(10.0f);
        return camera;
    }
    MeshRenderer* Show(Mesh* mesh, Orrin::Material* material, int layer, const Vector3f& position,
                       const Quaternionf& rotation = Quaternionf::identity())
    {
        MeshRenderer* renderer = m_World->MakeMeshObject(mesh);
        renderer->GetGameObject().SetLayer(uint32_t(layer));
        renderer->GetGameObject().GetTransformComponent()->SetPositionAndRotation(position, rotation);
        renderer->SetMaterialAtIndex(0, material->GetInstanceID());
        return renderer;
    }
    Orrin::Material* LitMaterial(const ColorRGBAf& color)
    {
        Shader* shader = this->MakeShader(CameraTargetShader(
            "Shader \"Test/Lit\" { Properties { _Color (\"Colour\", Color) = (1,1,1,1) } SubShader { Tags { "
            "\"RenderType\"=\"Opaque\" }",
            "Cull Back", "Bind \"vertex\" Vertex Bind \"normal\" Normal", kCameraTargetLitProgram));
        Orrin::Material* material = this->MakeMaterial(shader);
        material->SetColor(FastPropertyName("_Color"), color);
        return material;
    }
    // One frame's camera pass, then the screen.
    ImageRGBA8 RenderFrame()
    {
        this->device->BeginFrame();
        RenderAllCameras();
        this->device->EndFrame();
        RenderTexture::SetActive(nullptr);
        return this->ReadBack();
    }

    // A camera with a target texture renders before the screen's camera, into its texture: the screen shows the
    // turned cube the first camera saw, over its blue, on a quad the second camera's scene samples it through.
    ImageRGBA8 DrawTargetTextureScene()
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        this->Own(texture);
        texture->Reset();
        texture->SetWidth(32);
        texture->SetHeight(32);
        texture->SetDepthFormat(1);
        texture->AwakeFromLoad(kDefaultAwakeFromLoad);
        texture->SetFilterMode(kTexFilterNearest);

        Camera* offscreen = MakeCamera("texture camera", 1u << kOffscreenLayer, ColorRGBAf(0.2f, 0.4f, 0.8f, 1));
        offscreen->SetTargetTexture(texture);
        offscreen->SetDepth(5);
        Camera* screen = MakeCamera("screen camera", 1u, ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
        EXPECT_EQ(GetCameraRegistry().GetOffScreenCameras(), std::vector<int>{offscreen->GetInstanceID()});
        EXPECT_EQ(GetCameraRegistry().GetOnScreenCameras(), std::vector<int>{screen->GetInstanceID()});

        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1.0f, 0.6f, 0.2f, 1)), kOffscreenLayer, Vector3f(0, 0, 3),
             EulerToQuaternion(Vector3f(0.5f, 0.7f, 0.2f)));
        Orrin::Material* sampled = this->MakeMaterial(this->MakeShader(ContentSource("Shaders/Unlit-Tinted.shader")));
        sampled->SetTexture(FastPropertyName("_MainTex"), texture);
        Show(MakeCameraTargetQuad(*m_World, 1.6f), sampled, 0, Vector3f(0, 0, 2));

        const ImageRGBA8 picture = RenderFrame();
        EXPECT_EQ(offscreen->GetCurrentRenderTarget(), texture);
        return picture;
    }

    // A camera asking for both depth textures has them drawn before its objects and published under their
    // names, so its later objects read them; both go back to the pool after the camera.
    ImageRGBA8 DrawDepthTexturesScene()
    {
        this->MakeShader(ContentSource("BuiltinShaders/Camera-DepthTexture.shader"));
        this->MakeShader(ContentSource("BuiltinShaders/Camera-DepthNormalTexture.shader"));
        Camera* camera = MakeCamera("camera", 1u, ColorRGBAf(0, 0, 0, 1));
        camera->SetDepthTextureMode(3);

        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1, 1, 1, 1)), 0, Vector3f(-0.3f, 0, 2.5f),
             EulerToQuaternion(Vector3f(0.5f, 0.7f, 0.2f)));
        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1, 1, 1, 1)), 0, Vector3f(0.6f, 0.3f, 5.0f),
             EulerToQuaternion(Vector3f(0.2f, 0.4f, 0.1f)));
        Shader* view = this->MakeShader(CameraTargetShader(
            "Shader \"Test/Depth View\" { SubShader { Tags { \"Queue\"=\"Transparent\" }",
            "ZTest Always ZWrite Off Cull Off", "Bind \"vertex\" Vertex", kCameraTargetDepthViewProgram));
        // The quad only has to be seen: its program covers the screen.
        Show(MakeCameraTargetQuad(*m_World, 0.5f), this->MakeMaterial(view), 0, Vector3f(0, 0, 3));

        const ImageRGBA8 picture = RenderFrame();
        for (const char* name : {"_CameraDepthTexture", "_CameraDepthNormalsTexture"})
        {
            const Tintora::TexEnv* env = Tintora::GetGlobalProperties()->FindTexEnv(FastPropertyName(name).index);
            EXPECT_NE(env, nullptr) << name;
            if (env != nullptr)
            {
                EXPECT_NE(dynamic_cast<RenderTexture*>(env->GetTexture()), nullptr) << name;
            }
        }
        EXPECT_EQ(camera->DepthTextureSlot(), nullptr);
        EXPECT_EQ(camera->DepthNormalsTextureSlot(), nullptr);
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
        EXPECT_EQ(GetRenderBufferManager().GetCreatedCount(), 2);
        return picture;
    }

    // Without the depth shaders the depth textures are skipped without a word, and the camera still draws: a red
    // cube over blue.
    ImageRGBA8 DrawWithoutDepthShadersScene()
    {
        Camera* camera = MakeCamera("camera", 1u, ColorRGBAf(0, 0, 1, 1));
        camera->SetDepthTextureMode(3);
        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1, 0, 0, 1)), 0, Vector3f(0, 0, 3));
        const ImageRGBA8 picture = RenderFrame();
        EXPECT_EQ(GetRenderBufferManager().GetCreatedCount(), 0);
        return picture;
    }

    // A camera clearing with a skybox draws it, each face of the six-sided material with its own pass: looking up
    // into a corner of the box, three faces meet in the middle.
    ImageRGBA8 DrawSkyboxScene()
    {
        Camera* camera = MakeCamera("camera", 1u, ColorRGBAf(0, 0, 0, 1));
        camera->SetClearFlags(Camera::kSkybox);
        camera->GetGameObject().GetTransformComponent()->SetRotation(
            EulerToQuaternion(Vector3f(-0.6f, 0.785f, 0.0f)));
        auto* skybox = static_cast<Skybox*>(AddComponentToGameObject(&camera->GetGameObject(), Skybox::kClassID));
        skybox->SetMaterial(this->MakeMaterial(this->MakeShader(CameraTargetSkyboxShader())));
        return RenderFrame();
    }

    // Two image filters of the camera, listed by the scripting module as behaviours with "OnRenderImage" are: the
    // camera draws into a temporary, the first filter (first among the components) inverts it into a second
    // temporary, the second halves green and blue onto the screen.
    ImageRGBA8 DrawFilterChainScene()
    {
        Camera* camera = MakeCamera("camera", 1u, ColorRGBAf(0.1f, 0.2f, 0.3f, 1));
        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1.0f, 0.6f, 0.2f, 1)), 0, Vector3f(0, 0, 3),
             EulerToQuaternion(Vector3f(0.5f, 0.7f, 0.2f)));
        Orrin::GameObject& go = camera->GetGameObject();
        // Any behaviours of the camera's object stand for the script components.
        auto* first = static_cast<Behaviour*>(AddComponentToGameObject(&go, Skybox::kClassID));
        auto* second = static_cast<Behaviour*>(AddComponentToGameObject(&go, Skybox::kClassID));
        g_CameraTargetFilterMaterials = {
            {first, this->MakeMaterial(this->MakeShader(CameraTargetBlitShader("Test/Invert", "vec4(1.0 - c.rgb, 1.0)")))},
            {second,
             this->MakeMaterial(this->MakeShader(CameraTargetBlitShader("Test/Darken", "vec4(c.r, c.gb * 0.5, 1.0)")))}};
        AddCameraImageFilter(camera->GetInstanceID(), {second, &CameraTargetBlitWithFilterMaterial, false, false});
        AddCameraImageFilter(camera->GetInstanceID(), {first, &CameraTargetBlitWithFilterMaterial, false, false});

        const ImageRGBA8 picture = RenderFrame();
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
        RemoveImageFiltersOf(first);
        RemoveImageFiltersOf(second);
        g_CameraTargetFilterMaterials.clear();
        return picture;
    }

    // A script's screenshot is the presented frame; at super size 2 it is the frame rendered four times with
    // sub-pixel offsets and interleaved, twice as large each way. Afterwards the cameras compute their own
    // projection again with their viewports, mip biases and the anisotropic limits as they were. Each shot is
    // compared with screenshot-x<factor>-gles3.
    void ExpectScreenshotsAtSuperSizes(int tolerance)
    {
        TempFolder folder;
        Camera* camera = MakeCamera("camera", 1u, ColorRGBAf(0.1f, 0.15f, 0.2f, 1));
        camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
        Show(MakeCube(*m_World), LitMaterial(ColorRGBAf(1.0f, 0.6f, 0.2f, 1)), 0, Vector3f(0, 0, 3),
             EulerToQuaternion(Vector3f(0.5f, 0.7f, 0.2f)));
        auto* mipmapped = CreateObjectFromCode<Texture2D>();
        this->Own(mipmapped);
        mipmapped->InitTexture(8, 8, TextureFormat::RGBA32, Texture2D::kMipmapMask);
        mipmapped->GetSettings().m_MipBias = 0.25f;
        int anisoMin = 0, anisoMax = 0;
        Texture::GetGlobalAnisoLimits(anisoMin, anisoMax);

        for (int factor : {1, 2})
        {
            SCOPED_TRACE(factor);
            const std::string path = folder / ("shot-" + std::to_string(factor) + ".png");
            RequestScreenshot(path, factor);
            this->device->BeginFrame();
            RenderAllCameras();
            RenderTexture::SetActive(nullptr);
            CaptureScreenshotIfRequested();
            this->device->EndFrame();
            EXPECT_FALSE(IsScreenshotRequested());
            WaitForScreenshotWriter();
            ImageRGBA8 shot;
            std::string error;
            EXPECT_TRUE(ReadPngRGBA8(path, shot, &error)) << error;
            EXPECT_EQ(int(shot.width), 64 * factor);
            const ImageComparison result =
                CompareWithReference(shot, "screenshot-x" + std::to_string(factor) + "-gles3", tolerance);
            EXPECT_TRUE(result.matches) << result.message;
        }
        EXPECT_TRUE(camera->IsProjectionImplicit());
        EXPECT_EQ(camera->GetNormalizedViewportRect(), Rectf(0, 0, 1, 1));
        EXPECT_FLOAT_EQ(mipmapped->GetSettings().m_MipBias, 0.25f);
        int afterMin = 0, afterMax = 0;
        Texture::GetGlobalAnisoLimits(afterMin, afterMax);
        EXPECT_EQ(std::pair(afterMin, afterMax), std::pair(anisoMin, anisoMax));
    }

    // A super size that would pass 16384 pixels a side is refused before its image is made; the request is
    // dropped all the same, and nothing is written.
    void ExpectOversizedScreenshotRefused()
    {
        TempFolder folder;
        MakeCamera("camera", 1u, ColorRGBAf(0, 0, 0, 1));
        SetCameraWindowRect(Rectf(0, 0, 2000, 64));
        LogCapture log;
        RequestScreenshot(folder / "huge.png", 16);
        CaptureScreenshotIfRequested();
        WaitForScreenshotWriter();
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        EXPECT_FALSE(IsScreenshotRequested());
        EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
        EXPECT_TRUE(log.ContainsPart("over 16384 pixels a side"));
        EXPECT_FALSE(FileExists(folder / "huge.png"));
    }

    static constexpr int kOffscreenLayer = 8;
    std::unique_ptr<RendererWorld> m_World;
    std::vector<Orrin::GameObject*> m_Cameras;
};
