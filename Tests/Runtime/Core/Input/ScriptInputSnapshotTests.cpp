#include "Runtime/Core/Input/ScriptInputSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Tests/Support/HostInputFeed.h"

namespace
{
HostInputEvent TouchEvent(int finger, HostTouchPhase phase, float x, float y, double time)
{
    HostInputEvent event;
    event.type = HostInputEventType::kTouch;
    event.touchId = finger;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.time = time;
    return event;
}

int s_ScreenWidth = 0;
int s_ScreenHeight = 0;

void TestScreenSize(int& width, int& height)
{
    width = s_ScreenWidth;
    height = s_ScreenHeight;
}
} // namespace

// The host alone tracks fingers: a touch event handed to the snapshot as well would count every touch twice, so
// the snapshot refuses it and shows only the records the host hands over (located on its screen without a view).
TEST(ScriptInputSnapshotTest, TouchesAreOnlyTheHostsRecords)
{
    ScriptInputSnapshot snapshot;
    snapshot.SetScreen(100, 2);
    HostInputFeed host(snapshot);
    const HostInputEvent down = TouchEvent(0, kHostTouchBegan, 10, 20, 1.0);
    EXPECT_FALSE(snapshot.HandleEvent(down));
    snapshot.BeginFrame(1.0, nullptr);
    EXPECT_EQ(snapshot.GetTouchCount(), 0);

    host.HandleEvent(down);
    EXPECT_FALSE(snapshot.HandleEvent(TouchEvent(0, kHostTouchMoved, 30, 20, 1.01)));
    snapshot.BeginFrame(1.02, nullptr);
    ASSERT_EQ(snapshot.GetTouchCount(), 1);
    ScriptInputSnapshot::Touch touch{};
    ASSERT_TRUE(snapshot.GetTouch(0, touch));
    EXPECT_EQ(touch.phase, TouchTable::kBegan);
    EXPECT_FLOAT_EQ(touch.position.x, 20);
    EXPECT_FLOAT_EQ(touch.position.y, 160);
}

// Touches are located in the player's screen size as it is when they come; a reset goes back to the fixed screen
// of the defaults.
TEST(ScriptInputSnapshotTest, ScreenSizeOfThePlayerUntilReset)
{
    ScriptInputSnapshot snapshot;
    snapshot.SetScreen(100, 1);
    snapshot.UseScreenSize(&TestScreenSize);
    s_ScreenWidth = 300;
    s_ScreenHeight = 200;
    HostInputFeed host(snapshot);
    host.HandleEvent(TouchEvent(0, kHostTouchBegan, 50, 25, 1.0));
    snapshot.BeginFrame(1.0, nullptr);
    ScriptInputSnapshot::Touch touch{};
    ASSERT_TRUE(snapshot.GetTouch(0, touch));
    EXPECT_FLOAT_EQ(touch.position.x, 150);
    EXPECT_FLOAT_EQ(touch.position.y, 150);

    snapshot.Reset();
    s_ScreenWidth = s_ScreenHeight = 0;
    HostInputFeed next(snapshot);
    next.HandleEvent(TouchEvent(0, kHostTouchBegan, 50, 25, 2.0));
    snapshot.BeginFrame(2.0, nullptr);
    ASSERT_TRUE(snapshot.GetTouch(0, touch));
    EXPECT_FLOAT_EQ(touch.position.x, 100);
    EXPECT_FLOAT_EQ(touch.position.y, 1284);
}

// The graphics start-up's and the engine shutdown's input steps: each frees every touch slot and zeroes the
// acceleration, the first with the frame counter back at 1; the device's orientation notifications start with the
// first read of the orientation and stop at shutdown.
TEST(ScriptInputSnapshotTest, InputStartUpAndShutdownSteps)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    HostNotificationCenter center;
    HostApplication application(loop, center);
    ScriptInputSnapshot& snapshot = GetScriptInputSnapshot();
    snapshot.Reset();
    HostInputFeed host(snapshot);
    host.HandleEvent(TouchEvent(0, kHostTouchBegan, 50, 25, 1.0));
    HandleAccelerationSample(0.5f, 0.0f, -1.0f, 1.0);
    snapshot.BeginFrame(1.0, nullptr);
    snapshot.BeginFrame(1.1, nullptr);
    ASSERT_EQ(snapshot.GetTouchCount(), 1);
    ASSERT_EQ(GetAcceleration().x, 0.5f);
    ASSERT_EQ(snapshot.GetTouchTable().GetFrame(), 3u);

    InputInitialize();
    EXPECT_EQ(snapshot.GetTouchCount(), 0);
    EXPECT_EQ(snapshot.GetTouchTable().GetFrame(), 1u);
    EXPECT_EQ(GetAcceleration().z, 0.0f);

    EXPECT_FALSE(application.IsGeneratingDeviceOrientationNotifications());
    EXPECT_EQ(GetDeviceOrientation(), 0);
    EXPECT_TRUE(application.IsGeneratingDeviceOrientationNotifications());
    InputShutdown();
    EXPECT_FALSE(application.IsGeneratingDeviceOrientationNotifications());
    EXPECT_EQ(snapshot.GetTouchCount(), 0);
    snapshot.Reset();
}

// A sample stored on another thread while the main thread reads gives one whole vector or the other, never a mix.
TEST(ScriptInputSnapshotTest, AccelerationIsReadWhole)
{
    ResetAcceleration();
    EXPECT_TRUE(GetAcceleration() == Vector3f(0.0f, 0.0f, 0.0f));
    std::atomic<bool> done{false};
    std::thread sampler([&] {
        for (int i = 0; i < 20000; ++i)
            HandleAccelerationSample(i % 2 ? 1.0f : 2.0f, i % 2 ? 1.0f : 2.0f, i % 2 ? 1.0f : 2.0f, 0.0);
        done = true;
    });
    int mixed = 0;
    while (!done)
    {
        const Vector3f a = GetAcceleration();
        if (a.x != a.y || a.y != a.z)
            ++mixed;
    }
    sampler.join();
    EXPECT_EQ(mixed, 0);
    ResetAcceleration();
}
