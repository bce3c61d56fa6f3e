#include "Platform/Camera/SyntheticCaptureDevice.h"

#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

namespace
{
// Frames come at the configured rate on the loop's clock, with the pattern and the padded rows.
TEST(SyntheticCaptureDeviceTest, FramesAtRateWithPattern)
{
    SyntheticCaptureDevice::Description d;
    d.rowPadding = 12;
    SyntheticCaptureDevice camera(d);
    EXPECT_FALSE(camera.Configure(100, 100, 30));
    ASSERT_TRUE(camera.Configure(352, 288, 20));
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    std::vector<VideoPixelBufferRef> frames;
    ASSERT_TRUE(camera.Start(loop, [&](const VideoPixelBufferRef& f, double) { frames.push_back(f); }));
    loop.RunUntil(0.5 + 1e-6);
    camera.Stop();
    loop.RunUntil(1);
    ASSERT_EQ(frames.size(), 10u);
    const VideoPixelBuffer& last = *frames.back();
    EXPECT_EQ(last.bytesPerRow, 352 * 4 + 12);
    EXPECT_TRUE(last.IsConsistent());
    const uint8_t* p = last.Row(7) + 300 * 4;
    EXPECT_EQ(p[0], uint8_t(300));
    EXPECT_EQ(p[1], 7);
    EXPECT_EQ(p[2], 9);
    EXPECT_EQ(p[3], 255);
}

// Authorization: video and audio granted, anything else unavailable.
TEST(CaptureDevicesTest, Authorization)
{
    EXPECT_EQ(CaptureAuthorization(1), 1);
    EXPECT_EQ(CaptureAuthorization(2), 1);
    EXPECT_EQ(CaptureAuthorization(3), 2);
}
} // namespace
