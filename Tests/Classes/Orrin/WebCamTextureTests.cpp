#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Classes/Orrin/CameraCapture.h"
#include "Platform/Camera/SyntheticCaptureDevice.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Tests/Support/GLESDeviceFixture.h"

// The engine's camera texture over the shell's capture of a synthetic camera, drawn by both OpenGL ES devices.

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kWebCamTextureTolerance = 1;

// The shell's capture installed for the engine, on a run loop of a virtual clock, with the synthetic cameras of
// the test after whatever cameras the machine has.
class WebCamShell
{
public:
    WebCamShell()
    {
        HostRunLoop::SetMain(&m_Loop);
        CaptureDevicesClearSynthetic();
        m_FirstSynthetic = int(CaptureDevicesList().size());
        InstallCameraCaptureForEngine();
    }
    ~WebCamShell()
    {
        UninstallCameraCaptureForEngine();
        CaptureDevicesClearSynthetic();
        SetCaptureAuthorization(1, -1);
        HostRunLoop::SetMain(nullptr);
    }
    void AddCamera(const char* name, std::vector<std::pair<int, int>> sizes = {{352, 288}})
    {
        SyntheticCaptureDevice::Description camera;
        camera.name = name;
        camera.sizes = std::move(sizes);
        camera.rates = {{30, 30}};
        CaptureDevicesAddSynthetic(std::make_shared<SyntheticCaptureDevice>(camera));
    }
    int FirstSynthetic() const { return m_FirstSynthetic; }
    HostRunLoop& Loop() { return m_Loop; }

private:
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    int m_FirstSynthetic = 0;
};

class WebCamTextureImageTest : public GLES2DeviceTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
    int TargetWidth() const override { return 88; }
    int TargetHeight() const override { return 72; }
};

// The camera's pattern (blue across, green down, red by frame) fills a quad through the camera texture: the
// frame reaches the engine as the shell's texture, the texture's id is pointed at it, and the device samples it.
TEST_P(WebCamTextureImageTest, ShowsTheCamerasPicture)
{
    EnsureEngineClassesRegistered();
    WebCamShell shell;
    shell.AddCamera("Test Camera");
    auto* texture = CreateObjectFromCode<WebCamTexture>();
    texture->SetDevice("Test Camera");
    texture->SetRequestedWidth(352);
    texture->SetRequestedHeight(288);
    ASSERT_TRUE(texture->Play());
    ASSERT_TRUE(texture->IsCreated());
    shell.Loop().RunUntil(0.1 + 1e-6);
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    EXPECT_EQ(texture->GetVideoWidth(), 352);
    EXPECT_EQ(texture->GetVideoHeight(), 288);
    EXPECT_TRUE(texture->IsVideoVerticallyMirrored());

    Program& p = MakeProgram(kTexturedProgram);
    ASSERT_TRUE(p.program->IsSupported());
    GpuProgramUniforms& uniforms = *p.params->GetUniforms();
    std::vector<TestVertex> vertices = {{-0.9f, -0.9f, 0, 255, 255, 255, 255, 0, 0},
                                        {0.9f, -0.9f, 0, 255, 255, 255, 255, 1, 0},
                                        {0.9f, 0.9f, 0, 255, 255, 255, 255, 1, 1},
                                        {-0.9f, 0.9f, 0, 255, 255, 255, 255, 0, 1}};
    VBO* mesh = MakeTestMesh(*device, vertices, {0, 1, 2, 3});
    std::vector<uint8_t> values(size_t(uniforms.GetValueSize()));
    const float tint[4] = {1, 1, 1, 1};
    std::memcpy(values.data(), tint, sizeof tint);
    TexEnvBindingRecord binding;
    binding.textureID = texture->GetTextureID().m_ID;
    binding.flags = uint16_t(kTexDim2D | 0x100);
    std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
    std::memcpy(values.data() + 16, &binding, sizeof binding);

    Clear(0, 0, 0);
    Bind(*p.program, *p.params, values);
    mesh->DrawVBO(*p.params->GetChannelMap(), 0, 4, kPrimitiveQuads, 0, 4);
    const ImageComparison result = CompareWithReference(
        ReadBack(), "webcam-texture-gles" + std::to_string(GetParam()), kWebCamTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;

    // The frame's pixels come back as the camera gave them, bottom row first.
    const uint32_t* pixels = texture->GetImageBuffer();
    ASSERT_NE(pixels, nullptr);
    uint8_t expected[4];
    SyntheticCaptureDevice::PatternPixel(2, 7, 287, expected);
    EXPECT_EQ(std::memcmp(pixels + 7, expected, 4), 0);

    device->DeleteVBO(mesh);
    DestroyObjectImmediately(texture);
}

INSTANTIATE_TEST_SUITE_P(Devices, WebCamTextureImageTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

// Through the shell, two cameras of one name are listed as it and it with " 1"; a camera the user has not
// granted is neither listed nor opened, and Play then reports the missing camera.
TEST(WebCamTextureShellTest, NamesAndAuthorization)
{
    EnsureEngineClassesRegistered();
    WebCamShell shell;
    shell.AddCamera("Camera");
    shell.AddCamera("Camera");
    std::vector<WebCamDeviceEntry> devices = WebCamTexture::GetDeviceList();
    ASSERT_EQ(int(devices.size()), shell.FirstSynthetic() + 2);
    EXPECT_EQ(devices[size_t(shell.FirstSynthetic())].name, "Camera");
    EXPECT_EQ(devices[size_t(shell.FirstSynthetic()) + 1].name, "Camera 1");

    SetCaptureAuthorization(1, 2);
    EXPECT_TRUE(WebCamTexture::GetDeviceList().empty());
    EXPECT_EQ(OrrinInitCameraCapture(shell.FirstSynthetic(), 352, 288, 30, nullptr), nullptr);
    auto* texture = CreateObjectFromCode<WebCamTexture>();
    LogCapture log;
    EXPECT_TRUE(texture->Play());
    EXPECT_TRUE(log.ContainsPart("No available webcams are found."));
    EXPECT_FALSE(texture->IsCreated());
    DestroyObjectImmediately(texture);
}
} // namespace
