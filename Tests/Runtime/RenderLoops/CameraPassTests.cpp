#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Renderer/RenderersModule.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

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
} // namespace
