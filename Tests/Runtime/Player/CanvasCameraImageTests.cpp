#include <string>

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/RenderLoops/CameraPassTestSupport.h"
#include "Tests/Runtime/UI/CanvasImageSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Canvases the cameras draw on both GL devices: a canvas on a plane before its camera and a canvas standing in the
// world, queued by the canvas hooks as the player's frame queues them and drawn by the camera pass among the
// transparent objects, far to near.

namespace
{
// llvmpipe draws these flat quads exactly on both devices.
constexpr int kCanvasCameraTolerance = 1;

class CanvasCameraImages : public CanvasImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        GetScreenManager().SetScreenSize(64, 64);
        m_World = std::make_unique<CanvasWorld>();
        StartCameraPass();
        device->SetWorldMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        if (m_World != nullptr)
        {
            LogCapture quiet;
            RenderTexture::SetActive(nullptr);
            m_World->Clear();
            m_World.reset();
            StopCameraPass();
        }
        ShaderImageTest::TearDown();
    }
};

TEST_P(CanvasCameraImages, CameraAndWorldCanvasesDrawInTheCameraPass)
{
    LogCapture log;
    Orrin::Material* base = MakeMaterial(MakeShader(ContentSource("BuiltinShaders/UI-Default.shader")));
    Texture2D* white = MakeWhiteTexture();

    Orrin::GameObject* eye = CreateGameObjectWithTransform("Camera");
    m_World->Keep(eye);
    auto* camera = static_cast<Camera*>(AddComponentToGameObject(eye, Camera::kClassID));
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.15f, 1));
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(10.0f);

    CanvasWorld& world = *m_World;
    auto quad = [&](const char* name, Transform* parent, float x, float y, float size, Orrin::Material* material) {
        return Quad(name, parent, x, y, size, material, white);
    };
    // On the plane 5 units before the camera, in pixels of its 64 x 64 screen centred on its axis.
    UI::Canvas* before = world.MakeCanvas("Before The Camera", UI::kScreenSpaceCamera);
    before->SetCamera(camera);
    before->SetPlaneDistance(5);
    quad("Red", Of(before), -28, -28, 36, Tinted(*base, 1, 0.2f, 0.2f));
    quad("Green", Of(before), 4, 4, 24, Tinted(*base, 0.2f, 0.9f, 0.2f));
    // Nearer, at z = 3, a hundredth of a unit per canvas unit: over the camera canvas wherever they meet.
    UI::Canvas* standing = world.MakeCanvas("In The World", UI::kWorldSpace);
    auto* rect = static_cast<UI::RectTransform*>(Of(standing));
    rect->SetSizeDelta(Vector2f(100, 100));
    rect->SetLocalScale(Vector3f(0.01f, 0.01f, 0.01f));
    rect->SetLocalPosition(Vector3f(0.2f, -0.2f, 3));
    quad("Blue", Of(standing), -30, -30, 60, Tinted(*base, 0.2f, 0.3f, 1));

    UI::CanvasManager::UpdateCanvasRectTransforms();
    device->BeginFrame();
    UI::CanvasManager::PlaceCameraCanvases();
    UI::CanvasManager::RenderWorldCanvases();
    UI::CanvasManager::RenderCameraCanvases();
    RenderAllCameras();
    device->EndFrame();
    RenderTexture::SetActive(nullptr);
    const ImageComparison result = CompareWithReference(
        ReadBack(), std::string("canvas-camera-world-gles") + std::to_string(GetParam()), kCanvasCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothDevices, CanvasCameraImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
