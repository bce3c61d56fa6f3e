#include "Runtime/Core/Input/ScriptInputSnapshot.h"

#include <gtest/gtest.h>

#include "Platform/Host/HostInputEvent.h"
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
