/*
 * Exercises camera capture against synthetic devices, so no real camera or wall-clock time is
 * needed. The fixture installs a run loop on a virtual clock and adds a back and a front camera
 * behind whatever devices are already listed. Tests pick a camera by its offset from that base,
 * then use either the C-style functions or a controller directly. Frames arrive only while a test
 * advances the loop, and a shared callback counts them through the user pointer given at init.
 */
#include "Classes/Orrin/CameraCapture.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/Camera/SyntheticCaptureDevice.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::SetMain(&m_Loop);
        CaptureDevicesClearSynthetic();
        // Taken after the clear and before the two additions, so the back camera is at this index
        // and the front at the next, however many devices the host itself lists.
        m_BaseIndex = int(CaptureDevicesList().size());
        SyntheticCaptureDevice::Description back;
        back.name = "Back Camera";
        back.rowPadding = 64;
        // The choice tests rely on these numbers: width 960 lies midway between 640 and 1280, and
        // rate 45 midway between 30 and 60, which gives the ties.
        back.sizes = {{640, 480}, {1280, 720}};
        back.rates = {{2, 30}, {60, 60}};
        SyntheticCaptureDevice::Description front;
        front.name = "Front Camera";
        front.frontFacing = true;
        front.sizes = {{640, 480}};
        CaptureDevicesAddSynthetic(std::make_shared<SyntheticCaptureDevice>(back));
        CaptureDevicesAddSynthetic(std::make_shared<SyntheticCaptureDevice>(front));
        GetShellServiceHooks().currentOrientation = [this] { return m_Orientation; };
        // The user pointer is dereferenced unchecked, so a capture that is started must be given
        // an int; the tests that pass null never start theirs.
        CameraCaptureSetFrameCallback([](void* user, intptr_t) { ++*static_cast<int*>(user); });
    }
    void TearDown() override
    {
        CameraCaptureSetFrameCallback(nullptr);
        CaptureDevicesClearSynthetic();
        // The orientation hook captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        GetShellServiceHooks() = ShellServiceHooks();
        HostRunLoop::SetMain(nullptr);
    }

    int m_BaseIndex = 0;
    int m_Orientation = 1;
    int m_Frames = 0;
    // Declared before the loop, which is constructed from it; members initialise in declaration
    // order.
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
};

// The devices are listed in order with their facing.
TEST_F(CameraTest, EnumeratesDevices)
{
    std::vector<std::pair<std::string, int>> seen;
    OrrinEnumVideoCaptureDevices(&seen, [](void* u, const char* name, int front) {
        static_cast<std::vector<std::pair<std::string, int>>*>(u)->emplace_back(name, front);
    });
    ASSERT_EQ(int(seen.size()), m_BaseIndex + 2);
    EXPECT_EQ(seen[m_BaseIndex], (std::pair<std::string, int>("Back Camera", 0)));
    EXPECT_EQ(seen[m_BaseIndex + 1], (std::pair<std::string, int>("Front Camera", 1)));
    EXPECT_EQ(OrrinInitCameraCapture(m_BaseIndex + 2, 640, 480, 30, nullptr), nullptr);
    EXPECT_EQ(OrrinInitCameraCapture(-1, 640, 480, 30, nullptr), nullptr);
}

// Preset by width only, the earlier preset on a tie; frame-rate range by distance, the first on a tie.
TEST_F(CameraTest, PresetAndRateChoice)
{
    CameraCaptureController c;
    ASSERT_TRUE(c.initCapture(CaptureDevicesList()[m_BaseIndex], 1000, 1, 30));
    struct Case
    {
        int width;
        const char* preset;
    } presets[] = {{1000, "1280x720"}, {960, "640x480"}, {100, "640x480"}, {4000, "1280x720"}};
    // Width 1000 is 280 from 1280 but 360 from 640, so the larger preset wins; 960 is 320 from
    // both.
    for (const Case& p : presets)
        EXPECT_STREQ(c.pickPresetFromWidth(p.width, 0)->name, p.preset) << p.width;
    EXPECT_EQ(c.pickFrameRateRange(30), 0);
    EXPECT_EQ(c.pickFrameRateRange(45), 0);
    // 59 is 29 above the first range's top but only 1 below the second.
    EXPECT_EQ(c.pickFrameRateRange(59), 1);
    EXPECT_EQ(c.frameRate(), 30);

    CameraCaptureController front;
    ASSERT_TRUE(front.initCapture(CaptureDevicesList()[m_BaseIndex + 1], 1000, 1, 30));
    EXPECT_STREQ(front.sessionPreset()->name, "640x480");
}

// Frames arrive while running, the extents follow them, pause keeps the session and start resumes it; the
// read-back copies bottom row first without the row padding.
TEST_F(CameraTest, CaptureAndReadBack)
{
    CameraCaptureController* c = OrrinInitCameraCapture(m_BaseIndex, 640, 480, 30, &m_Frames);
    ASSERT_NE(c, nullptr);
    int w = -1, h = -1;
    OrrinCameraCaptureExtents(c, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    OrrinStartCameraCapture(c);
    // At 30 frames a second the third frame falls due at 0.1 s; the small margin keeps rounding
    // from excluding it. The times given to the loop are absolute, not durations.
    m_Loop.RunUntil(0.1 + 1e-6);
    EXPECT_EQ(m_Frames, 3);
    OrrinPauseCameraCapture(c);
    m_Loop.RunUntil(0.5);
    EXPECT_EQ(m_Frames, 3);
    OrrinCameraCaptureExtents(c, &w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);

    std::vector<uint8_t> out(size_t(w) * h * 4, 0xEE);
    ASSERT_TRUE(OrrinCameraCaptureReadToMemory(c, out.data(), w, h));
    EXPECT_EQ(out.size(), 1228800u);
    uint8_t expected[4];
    // Frame 2 is the third one, counting from zero, so this also shows that the read-back returns
    // the latest frame.
    SyntheticCaptureDevice::PatternPixel(2, 5, 479, expected);
    EXPECT_EQ(0, std::memcmp(out.data() + 5 * 4, expected, 4)); // first row is the image's last
    SyntheticCaptureDevice::PatternPixel(2, 639, 0, expected);
    EXPECT_EQ(0, std::memcmp(out.data() + out.size() - 4, expected, 4));

    // A destination of another size is refused before anything is copied.
    std::vector<uint8_t> small(16, 0xAB);
    // The 16 bytes would hold 2 x 2 pixels of 4 bytes, so the refusal comes from the extents
    // differing from 640 x 480.
    EXPECT_FALSE(OrrinCameraCaptureReadToMemory(c, small.data(), 2, 2));
    EXPECT_EQ(small, std::vector<uint8_t>(16, 0xAB));
    EXPECT_FALSE(OrrinCameraCaptureReadToMemory(c, nullptr, w, h));
    EXPECT_TRUE(OrrinCameraCaptureVerticallyMirrored(c));

    OrrinStartCameraCapture(c);
    m_Loop.RunUntil(0.6);
    EXPECT_GT(m_Frames, 3);
    OrrinStopCameraCapture(c);
}

// Rotation by content orientation and facing.
TEST_F(CameraTest, RotationDegrees)
{
    CameraCaptureController* back = OrrinInitCameraCapture(m_BaseIndex, 640, 480, 30, nullptr);
    CameraCaptureController* front = OrrinInitCameraCapture(m_BaseIndex + 1, 640, 480, 30, nullptr);
    // Rows are orientations 1 to 4, columns front then back; the two cameras differ only in the
    // last two rows.
    int expected[4][2] = {{90, 90}, {270, 270}, {180, 0}, {0, 180}};
    for (int o = 1; o <= 4; ++o)
    {
        m_Orientation = o;
        EXPECT_EQ(OrrinCameraCaptureVideoRotationDeg(front), expected[o - 1][0]) << o;
        EXPECT_EQ(OrrinCameraCaptureVideoRotationDeg(back), expected[o - 1][1]) << o;
    }
    OrrinStopCameraCapture(back);
    OrrinStopCameraCapture(front);
}

// A camera that cannot be opened gives no capture.
TEST_F(CameraTest, UnopenableCamera)
{
    SyntheticCaptureDevice::Description busy;
    busy.openable = false;
    // This index is now a listed device, so the null result comes from the failed open and not
    // from the range check.
    CaptureDevicesAddSynthetic(std::make_shared<SyntheticCaptureDevice>(busy));
    EXPECT_EQ(OrrinInitCameraCapture(m_BaseIndex + 2, 640, 480, 30, nullptr), nullptr);
}
} // namespace
