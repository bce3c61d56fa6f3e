/*
 * Drives camera and video textures against a scripted capture service and a graphics device that
 * records its uploads, so no camera or GPU is needed. The fixture installs the service before a
 * test makes a texture, and what the texture asks of it lands in static counters that the test
 * reads back. Play opens the capture and leaves the texture's own pointer in record. The test then
 * plays the shell's part: it hands that pointer to DidCaptureFrame and runs UpdateVideoTextures to
 * make the frame current.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Audio/CameraCaptureService.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace
{
// A shell capture of code: its cameras by name, and what the texture asked of it.
struct FakeCameraShell
{
    // List order matters: a camera's index is the id that the lookups return, and it also decides
    // the camera's flag.
    static inline std::vector<std::string> names;
    static inline int opened = 0;
    static inline int stopped = 0;
    static inline int reads = 0;
    // The user pointer that init received, null until a camera is opened. DidCaptureFrame takes it
    // to tell which texture the frame belongs to.
    static inline void* record = nullptr;
    // The frame size that extents reports; a test that delivers frames sets both first.
    static inline int width = 0;
    static inline int height = 0;

    // The callbacks capture nothing, so they can reach the counters only because those are static.
    static CameraCaptureService Service()
    {
        CameraCaptureService service;
        // Flags alternate 0, 1, 0, 1 by index, so a test can tell that a flag stayed with its
        // camera.
        service.enumerateDevices = [](void* user, void (*device)(void*, const char*, int)) {
            for (size_t i = 0; i < names.size(); ++i)
                device(user, names[i].c_str(), int(i % 2));
        };
        // The handle is just an address that is not null; the other callbacks ignore it.
        service.init = [](int, int, int, int, void* user) -> void* {
            ++opened;
            record = user;
            return &opened;
        };
        service.start = [](void*) {};
        service.pause = [](void*) {};
        service.stop = [](void*) { ++stopped; };
        service.extents = [](void*, int* w, int* h) {
            *w = width;
            *h = height;
        };
        // Filling every byte with 0x40 makes each 32-bit pixel 0x40404040 in either byte order.
        // The count of calls shows when pixels were really copied.
        service.readToMemory = [](void*, void* destination, int w, int h) {
            ++reads;
            std::memset(destination, 0x40, size_t(w) * size_t(h) * 4);
            return true;
        };
        return service;
    }
    // Static state outlives a test, so without this the counts and camera names of one test would
    // leak into the next.
    static void Reset()
    {
        names.clear();
        opened = stopped = reads = 0;
        record = nullptr;
        width = height = 0;
    }
};

class VideoTextureTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        FakeCameraShell::Reset();
        SetCameraCaptureService(FakeCameraShell::Service());
    }
    // Textures go first, while the fake service is still installed, so a capture that is still
    // open is stopped through the fake. A default service then replaces it, and the scene is torn
    // down last.
    void TearDown() override
    {
        for (int id : m_Textures)
            if (Object* texture = Object::IDToPointer(id))
                DestroyObjectImmediately(texture);
        SetCameraCaptureService(CameraCaptureService());
        SceneTest::TearDown();
    }
    WebCamTexture* NewCameraTexture()
    {
        auto* texture = CreateObjectFromCode<WebCamTexture>();
        m_Textures.push_back(texture->GetInstanceID());
        return texture;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // textures.
    TextureTestDevice m_Device;
    // Instance ids instead of pointers: a test may destroy its texture itself, and the id then
    // finds nothing and is skipped.
    std::vector<int> m_Textures;
};

// Without non-power-of-two textures a 320 × 240 video lives in a 512 × 256 texture: an image padded to
// 321 × 241 in a block of 321 × 242, a black upload of the whole texture, and the video's share of it as the UV
// scale. With them the texture is the video's size and the image goes up as it is.
TEST_F(VideoTextureTest, VideoMemoryFollowsTheDevicesTextureSizes)
{
    // The UV scales are 320 / 512 = 0.625 and 240 / 256 = 0.9375. Both are exact in binary, so
    // they can be compared without a tolerance.
    const struct
    {
        int npot;
        int textureWidth, textureHeight, paddedWidth, paddedHeight;
        float uvX, uvY;
    } cases[] = {{kNPOTNone, 512, 256, 321, 241, 0.625f, 0.9375f}, {kNPOTRestricted, 320, 240, 320, 240, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.npot);
        // Set before InitVideoMemory, which picks the texture and padding sizes from it.
        GetGraphicsCaps().npotSupport = c.npot;
        WebCamTexture* texture = NewCameraTexture();
        texture->SetReadable(true);
        texture->InitVideoMemory(320, 240);
        EXPECT_EQ(texture->GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture->GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(texture->GetPaddedWidth(), c.paddedWidth);
        EXPECT_EQ(texture->GetPaddedHeight(), c.paddedHeight);
        EXPECT_EQ(texture->GetUVScaleX(), c.uvX);
        EXPECT_EQ(texture->GetUVScaleY(), c.uvY);
        // The offset counts 32-bit pixels: 321 of them, or 1284 bytes, in the padded case. The
        // unpadded case has the spare row too, 320 pixels long.
        EXPECT_EQ(static_cast<const uint32_t*>(texture->GetImageBlock()) + c.paddedWidth, texture->GetImageBuffer())
            << "the buffer starts one padded row into its block";
        const TextureTestDevice::Upload* upload = m_Device.LastUploadOf(texture->GetTextureID());
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->width, c.textureWidth);
        EXPECT_EQ(upload->height, c.textureHeight);
        EXPECT_EQ(upload->format, TextureFormat::BGRA32);
        // The upload covers the whole texture, not just the video's part: 512 × 256 × 4 = 524288
        // bytes in the first case.
        EXPECT_EQ(upload->data.size(), size_t(c.textureWidth) * size_t(c.textureHeight) * 4);
        EXPECT_EQ(std::vector<uint8_t>(upload->data.begin(), upload->data.begin() + 4),
                  (std::vector<uint8_t>{0xFF, 0, 0, 0}));
        ASSERT_FALSE(m_Device.params.empty());
        EXPECT_EQ(m_Device.params.back().filter, kTexFilterBilinear);
        EXPECT_EQ(m_Device.params.back().wrap, kTexWrapClamp);
    }
}

// A size whose image would not fit 32 bits is refused with the overflow message: no image, no texture.
TEST_F(VideoTextureTest, OversizedVideoIsRefused)
{
    WebCamTexture* texture = NewCameraTexture();
    texture->SetReadable(true);
    LogCapture log;
    // 65536 × 65536 is 2^32 pixels, so even the pixel count wraps to 0 in 32 bits, before the four
    // bytes per pixel.
    texture->InitVideoMemory(1 << 16, 1 << 16);
    EXPECT_TRUE(log.Contains("integer overflow in multiplication"));
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
    EXPECT_EQ(m_Device.CountUploadsOf(texture->GetTextureID()), 0);
}

// Names are made unique in list order and found exactly; without cameras Play still reports playing.
TEST_F(VideoTextureTest, CamerasAreNamedAndFoundExactly)
{
    // The second entry becomes "Camera 1". The fourth collides with both earlier names, and its
    // suffixes pile up instead of replacing each other, which gives "Camera 1 2".
    FakeCameraShell::names = {"Camera", "Camera", "Back", "Camera"};
    const std::vector<WebCamDeviceEntry> devices = WebCamTexture::GetDeviceList();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Camera");
    EXPECT_EQ(devices[1].name, "Camera 1");
    EXPECT_EQ(devices[1].flags, 1);
    EXPECT_EQ(devices[3].name, "Camera 1 2");
    EXPECT_EQ(WebCamTexture::GetDeviceIdFromDeviceList("Camera 1"), 1);
    EXPECT_EQ(WebCamTexture::GetDeviceIdFromDeviceList(""), 0);
    {
        LogCapture log;
        EXPECT_EQ(WebCamTexture::GetDeviceIdFromDeviceList("camera"), -1);
        EXPECT_TRUE(log.Contains("Cannot find webcam device camera."));
    }

    // Play must look at the cameras afresh: the four listed above are gone by now.
    FakeCameraShell::names.clear();
    WebCamTexture* texture = NewCameraTexture();
    LogCapture log;
    EXPECT_TRUE(texture->Play());
    EXPECT_TRUE(log.Contains("No available webcams are found. Either there is no webcam connected, or they are all "
                             "in use by other applications."));
    // Playing records the request, while created needs an opened capture, so the two differ here.
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(FakeCameraShell::opened, 0);
}

// On Metal an opened camera's texture stands on the device's placeholder until its first frame; elsewhere the
// texture is left alone.
TEST_F(VideoTextureTest, MetalCameraStartsOnAPlaceholder)
{
    // Static so that the lambda below can reach it without a capture; it is cleared first because
    // it keeps its contents if the test runs again.
    static std::vector<int> placeholders;
    placeholders.clear();
    SetPlaceholderTextureFunction([](TextureID texture) {
        placeholders.push_back(texture.m_ID);
        return true;
    });
    FakeCameraShell::names = {"Camera"};
    // The device choice is global, so it is kept here and put back after the loop.
    const GfxDeviceChoice before = GetGfxDeviceChoice();
    for (const bool metal : {false, true})
    {
        GfxDeviceChoice choice = before;
        choice.api = metal ? kRenderingAPIMetal : kRenderingAPIOpenGLES3;
        SetGfxDeviceChoice(choice);
        placeholders.clear();
        // Cleared before the texture is made, so an upload during creation or Play would show. The
        // placeholder must arrive through its function, not as an upload.
        m_Device.uploads.clear();
        WebCamTexture* texture = NewCameraTexture();
        ASSERT_TRUE(texture->Play());
        EXPECT_TRUE(m_Device.uploads.empty());
        if (metal)
            EXPECT_EQ(placeholders, std::vector<int>{texture->GetTextureID().m_ID});
        else
            EXPECT_TRUE(placeholders.empty());
    }
    SetGfxDeviceChoice(before);
    SetPlaceholderTextureFunction(nullptr);
}

// A captured frame re-points the texture at the shell's and is consumed by the next update; the pixels are
// copied once per frame however often they are read; the capture stops with the texture.
TEST_F(VideoTextureTest, FramesArriveAndAreReadOncePerFrame)
{
    FakeCameraShell::names = {"Camera"};
    FakeCameraShell::width = 64;
    FakeCameraShell::height = 48;
    WebCamTexture* texture = NewCameraTexture();
    ASSERT_TRUE(texture->Play());
    ASSERT_TRUE(texture->IsCreated());
    ASSERT_NE(FakeCameraShell::record, nullptr);

    // The texture id is re-pointed at once, but DidUpdateThisFrame turns true only with the next
    // UpdateVideoTextures.
    WebCamTexture::DidCaptureFrame(4242, FakeCameraShell::record);
    EXPECT_EQ(m_Device.LookupTexture(texture->GetTextureID()), 4242);
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    EXPECT_EQ(texture->GetVideoWidth(), 64);
    EXPECT_EQ(texture->GetVideoHeight(), 48);
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()) << "no new frame";

    const uint32_t* pixels = texture->GetImageBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0x40404040u);
    texture->GetImageBuffer();
    EXPECT_EQ(FakeCameraShell::reads, 1);
    // A new frame alone makes the copied pixels stale: the next read copies again with no update
    // in between.
    WebCamTexture::DidCaptureFrame(4243, FakeCameraShell::record);
    texture->GetImageBuffer();
    EXPECT_EQ(FakeCameraShell::reads, 2);

    LogCapture log;
    EXPECT_FALSE(texture->CanSetReadable(true));
    EXPECT_TRUE(log.Contains("Can't change readable state while already playing."));
    // Pausing is enough to unlock the readable state; the capture need not be stopped.
    texture->Pause();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->CanSetReadable(true));

    DestroyObjectImmediately(texture);
    // One stop over the whole test, Pause included.
    EXPECT_EQ(FakeCameraShell::stopped, 1);
}
} // namespace
