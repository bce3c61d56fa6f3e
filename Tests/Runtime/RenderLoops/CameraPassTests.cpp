#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderer/RenderersModule.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

namespace
{
// Quads in front of a camera on the null device, drawn by the frame's camera pass through the render loop.
class CameraPassTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Tintora::InitializeShaderSystem();
        Camera::InitializeClass();
        CreateCameraRegistry();
        SetCameraWindowRect(Rectf(0, 0, 320, 480));
        InstallCameraRendering();
        // The draw batcher reaches the mesh renderers through the renderers module.
        StartEngineModule(GetRenderersModule());
        const std::string pass = "Pass { Program \"vp\" { SubProgram { \"!!GLES v\" } } "
                                 "Program \"fp\" { SubProgram { \"!!GLES f\" } } }";
        m_Opaque = MakeMaterial("Shader \"Opaque\" { SubShader { " + pass + " } }");
        m_Transparent =
            MakeMaterial("Shader \"Glass\" { SubShader { Tags { \"Queue\"=\"Transparent\" } " + pass + " } }");
        Orrin::GameObject* go = CreateGameObjectWithTransform("camera");
        m_Objects.push_back(go);
        camera = static_cast<Camera*>(AddComponentToGameObject(go, Camera::kClassID));
        camera->SetClearFlags(Camera::kSolidColor);
    }
    void TearDown() override
    {
        LogCapture quiet;
        UninstallCameraRendering();
        StopEngineModule(GetRenderersModule());
        for (Orrin::GameObject* go : m_Objects)
            DestroyObjectImmediately(go);
        for (Object* made : m_Made)
            DestroyObjectImmediately(made);
        DestroyCameraRegistry();
        ClearCameraWindowRect();
        RendererTest::TearDown();
    }
    Orrin::Material* MakeMaterial(const std::string& source)
    {
        Shader* shader = CreateObjectFromCode<Shader>();
        shader->Reset();
        shader->SetShaderText(source);
        Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        m_Made.push_back(shader);
        return material;
    }
    // A quad at distance z ahead of the camera, in the layer, drawn with the opaque or the transparent material.
    MeshRenderer* MakeQuad(const char* name, float z, int layer, bool transparent)
    {
        MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh(0.5f), name);
        renderer->GetGameObject().SetLayer(uint32_t(layer));
        renderer->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(-0.25f, -0.25f, z));
        renderer->SetMaterialAtIndex(0, (transparent ? m_Transparent : m_Opaque)->GetInstanceID());
        return renderer;
    }
    // The draw calls of one frame's camera pass (a clear, then the objects).
    int DrawsOfOneFrame()
    {
        device.ClearCalls();
        device.BeginFrame();
        RenderAllCameras();
        device.EndFrame();
        return device.CountCalls(NullGfxCall::Draw);
    }

    Camera* camera = nullptr;
    std::vector<Orrin::GameObject*> m_Objects;
    std::vector<Object*> m_Made;
    Orrin::Material* m_Opaque = nullptr;
    Orrin::Material* m_Transparent = nullptr;
};

// A renderer draws when its layer is in the camera's culling mask and it is in front of the camera; the two
// opaque quads share their material and go into one dynamic batch when both are seen.
TEST_F(CameraPassTest, LayersAndCullingMaskSelectWhatDraws)
{
    MakeQuad("default layer", 5, 0, false);
    MakeQuad("layer 3", 6, 3, false);
    MakeQuad("layer 8 glass", 7, 8, true);
    MakeQuad("behind", -5, 0, false);
    struct Case
    {
        uint32_t mask;
        int draws;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 2}, {(1u << 0) | (1u << 3), 1}, {1u << 0, 1}, {(1u << 3) | (1u << 8), 2}, {1u << 8, 1}, {1u << 5, 0}, {0, 0},
    };
    for (const Case& c : cases)
    {
        camera->SetCullingMask(c.mask);
        EXPECT_EQ(DrawsOfOneFrame(), c.draws) << std::hex << "mask " << c.mask;
    }
}

// The camera clears its viewport once per frame and sets its projection and view on the device; a disabled
// camera draws nothing.
TEST_F(CameraPassTest, TheCameraClearsAndSetsItsMatricesThenDisabledDrawsNothing)
{
    MakeQuad("quad", 5, 0, false);
    EXPECT_EQ(DrawsOfOneFrame(), 1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Clear), 1);
    EXPECT_EQ(device.GetProjectionMatrix().Get(3, 2), -1.0f);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 480);
    camera->SetEnabled(false);
    EXPECT_EQ(DrawsOfOneFrame(), 0);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Clear), 0);
}

std::vector<int> s_GUILayerCameras;
void RecordGUILayerCamera(Camera& camera)
{
    s_GUILayerCameras.push_back(camera.GetInstanceID());
}

// The camera's GUI layer draws last, once per render of an enabled camera or of a disabled one rendered on
// request, and never for a replacement-shader render.
TEST_F(CameraPassTest, GUILayerDrawsAfterTheCameraUnlessReplaced)
{
    s_GUILayerCameras.clear();
    SetCameraGUILayerFunction(&RecordGUILayerCamera);
    MakeQuad("quad", 5, 0, false);
    DrawsOfOneFrame();
    EXPECT_EQ(s_GUILayerCameras, std::vector<int>{camera->GetInstanceID()});
    camera->SetEnabled(false);
    DrawsOfOneFrame();
    EXPECT_EQ(s_GUILayerCameras.size(), 1u);
    camera->RenderOnDemand(kRenderFlagSetRenderTarget | kRenderFlagExplicit, nullptr, "");
    EXPECT_EQ(s_GUILayerCameras.size(), 2u);
    Shader* replacement = m_Opaque->GetShader();
    camera->RenderOnDemand(kRenderFlagSetRenderTarget | kRenderFlagExplicit | kRenderFlagReplacementShader,
                           replacement, "");
    EXPECT_EQ(s_GUILayerCameras.size(), 2u);
    SetCameraGUILayerFunction(nullptr);
}

std::vector<int> s_CanvasCameras;
void RecordCanvasCamera(Camera* camera)
{
    s_CanvasCameras.push_back(camera != nullptr ? camera->GetInstanceID() : 0);
}

// A camera rendered on request from inside another render (a reflection) hands the target it found back; it
// draws the canvases placed before it. Before, the outer camera was left drawing into the reflection's texture.
TEST_F(CameraPassTest, AnOnDemandRenderHandsBackTheTargetAndTakesItsCanvases)
{
    s_CanvasCameras.clear();
    SetCameraCanvasFunction(&RecordCanvasCamera);
    {
        // A device that makes render targets, for this test's textures only.
        RenderTargetTestDevice targets;
        auto makeTexture = []() {
            RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
            texture->Reset();
            texture->SetWidth(16);
            texture->SetHeight(16);
            texture->AwakeFromLoad(kDefaultAwakeFromLoad);
            return texture;
        };
        RenderTexture* outer = makeTexture();
        RenderTexture* own = makeTexture();
        camera->SetTargetTexture(own);
        RenderTexture::SetActive(outer);
        EXPECT_EQ(RenderTexture::GetActive(), outer);
        camera->RenderOnDemand(kRenderFlagSetRenderTarget, nullptr, "");
        EXPECT_EQ(RenderTexture::GetActive(), outer);
        RenderTexture::SetActive(nullptr);
        camera->SetTargetTexture(nullptr);
        DestroyObjectImmediately(outer);
        DestroyObjectImmediately(own);
    }
    SetGfxDevice(&device);
    EXPECT_EQ(s_CanvasCameras, std::vector<int>{camera->GetInstanceID()});
    SetCameraCanvasFunction(nullptr);
}

// The loop's render rect, which clips additive lights' scissors, is the camera's pixel rect on its own target and
// the whole texture on an intermediate one (image filters, the light pre-pass), whose corner holds the picture.
TEST_F(CameraPassTest, TheLoopRectIsTheIntermediateTargetsWhole)
{
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    RenderTexture* intermediate = CreateObjectFromCode<RenderTexture>();
    m_Made.push_back(intermediate);
    intermediate->Reset();
    intermediate->SetWidth(16);
    intermediate->SetHeight(24);
    intermediate->AwakeFromLoad(kDefaultAwakeFromLoad);
    RenderLoop& loop = camera->GetRenderLoop();
    camera->SetCurrentRenderTarget(nullptr);
    PrepareRenderLoop(loop, false, false);
    EXPECT_EQ(loop.renderRect, Rectf(160, 0, 160, 480));
    camera->SetCurrentRenderTarget(intermediate);
    PrepareRenderLoop(loop, false, false);
    EXPECT_EQ(loop.renderRect, Rectf(0, 0, 16, 24));
    camera->SetCurrentRenderTarget(nullptr);
}

// In linear colour space the loops write sRGB into the back buffer and into sRGB textures only: an intermediate
// linear target (image filters, the light pre-pass) took sRGB writes and came out too bright.
TEST_F(CameraPassTest, SRGBWritesFollowTheCurrentTarget)
{
    RenderTexture* linearTarget = CreateObjectFromCode<RenderTexture>();
    m_Made.push_back(linearTarget);
    linearTarget->Reset();
    linearTarget->SetSRGBReadWrite(false);
    RenderTexture* srgbTarget = CreateObjectFromCode<RenderTexture>();
    m_Made.push_back(srgbTarget);
    srgbTarget->Reset();
    // A texture keeps sRGB only in linear colour space; any object in the settings slot stands for the player
    // settings.
    SetManagerInSlot(kPlayerSettingsSlot, linearTarget);
    SetActiveColorSpaceQuery([](Object*) { return 1; });
    srgbTarget->SetSRGBReadWrite(true);
    SetActiveColorSpaceQuery(nullptr);
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    ASSERT_TRUE(srgbTarget->GetSRGBReadWrite());
    struct Case
    {
        RenderTexture* target;
        bool linear, writes;
    };
    const Case cases[] = {{nullptr, true, true},     {linearTarget, true, false}, {srgbTarget, true, true},
                          {nullptr, false, false},   {srgbTarget, false, false}};
    for (const Case& c : cases)
    {
        camera->SetCurrentRenderTarget(c.target);
        EXPECT_EQ(WritesSRGB(*camera, c.linear), c.writes) << (c.target ? c.target->GetSRGBReadWrite() : -1);
    }
    camera->SetCurrentRenderTarget(nullptr);
}
} // namespace
