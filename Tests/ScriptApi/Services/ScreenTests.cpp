#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "ScriptApi/Services/Screen.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace OrrinEngine;

namespace
{
// The script Screen over the player's screen manager, as the player starts it, with a host application for its
// idle timer; the view's reports are made the way the shell makes them.
class ScreenTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        InstallPlayerScreenManager();
        ReleaseScreenManager();
        InitScreenManager();
        ASSERT_NE(GetPlayerScreenManager(), nullptr);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        SetScreenManagerFactory(nullptr);
        ServicesTest::TearDown();
    }
    ScreenManagerIPhone& Manager() { return *GetPlayerScreenManager(); }

    HostVirtualClock clock;
    HostRunLoop loop{clock};
    HostApplication application{loop, HostNotificationCenter::Default()};
};
} // namespace

// Nothing is known before the view reports: scripts see an empty screen in no orientation, and the density is
// the one the shell gave, not a figure of the engine's own.
TEST_F(ScreenTest, AnswersFromTheViewsReports)
{
    GetScriptPlatformServices().screen.dpi = 326.0f;
    EXPECT_EQ(Screen::get_width(), 0);
    EXPECT_EQ(Screen::get_height(), 0);
    EXPECT_EQ(Screen::get_orientation(), ScreenOrientation::Unknown);
    EXPECT_FLOAT_EQ(Screen::get_dpi(), 326.0f);

    Manager().OnScreenSurfaceSizeChanged(750, 1334, ScreenManager::kPortrait);
    EXPECT_EQ(Screen::get_width(), 750);
    EXPECT_EQ(Screen::get_height(), 1334);
    EXPECT_EQ(Screen::get_orientation(), ScreenOrientation::Portrait);
    const Resolution current = Screen::get_currentResolution();
    EXPECT_EQ(current.get_width(), 750);
    EXPECT_EQ(current.get_height(), 1334);
    EXPECT_EQ(current.get_refreshRate(), 60);
    // The display's size and what code without the screen manager reads follow the screen.
    EXPECT_EQ(Display::get_main()->get_renderingWidth(), 750);
    EXPECT_EQ(GetScriptPlatformServices().screen.height, 1334);
}

// A content orientation that contradicts the surface's shape (mid-rotation) gives way to the shape.
TEST_F(ScreenTest, OrientationFollowsTheSurfacesShape)
{
    const struct
    {
        int width, height, content;
        ScreenOrientation expected;
    } cases[] = {
        {2048, 1536, ScreenManager::kPortrait, ScreenOrientation::LandscapeLeft},
        {2048, 1536, ScreenManager::kPortraitUpsideDown, ScreenOrientation::LandscapeRight},
        {1536, 2048, ScreenManager::kLandscapeLeft, ScreenOrientation::PortraitUpsideDown},
        {1536, 2048, ScreenManager::kLandscapeRight, ScreenOrientation::Portrait},
        {2048, 1536, ScreenManager::kLandscapeRight, ScreenOrientation::LandscapeRight},
        {1536, 2048, ScreenManager::kPortraitUpsideDown, ScreenOrientation::PortraitUpsideDown},
    };
    for (const auto& c : cases)
    {
        Manager().OnScreenSurfaceSizeChanged(c.width, c.height, c.content);
        EXPECT_EQ(Screen::get_orientation(), c.expected) << c.width << "x" << c.height << " content " << c.content;
    }
}

// A requested resolution keeps the shape of the requested orientation and then is the screen whatever the surface;
// a size of 0 by 0 takes it back. Requests wait for the player loop's update, which applies each once.
TEST_F(ScreenTest, RequestedResolutionsAreOrientedAndAppliedOnce)
{
    Manager().RequestOrientation(ScreenManager::kLandscapeLeft);
    Screen::SetResolution(640, 960, true, 60);
    EXPECT_EQ(Manager().GetRequestedSizeWidth(), 960);
    EXPECT_EQ(Manager().GetRequestedSizeHeight(), 640);
    Manager().OnScreenSurfaceSizeChanged(2048, 1536, ScreenManager::kLandscapeLeft);
    EXPECT_EQ(Screen::get_width(), 960);
    EXPECT_EQ(Screen::get_height(), 640);
    EXPECT_TRUE(GetScreenManager().Update());
    EXPECT_FALSE(GetScreenManager().Update());
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), -1);

    // Rotated to portrait, the request turns with the view.
    Manager().OnScreenSurfaceSizeChanged(1536, 2048, ScreenManager::kPortrait);
    EXPECT_EQ(Screen::get_width(), 640);
    EXPECT_EQ(Screen::get_height(), 960);

    Screen::SetResolution(0, 0, true);
    EXPECT_FALSE(Manager().HasRequestedSize());
    Manager().OnScreenSurfaceSizeChanged(1536, 2048, ScreenManager::kPortrait);
    EXPECT_EQ(Screen::get_width(), 1536);
    EXPECT_EQ(Screen::get_height(), 2048);

    // After the shell made its surface again, the screen is that surface until the next report.
    Manager().OnScreenSurfaceRecreated(768, 1024);
    EXPECT_EQ(Screen::get_width(), 768);
    EXPECT_EQ(GetScriptPlatformServices().screen.width, 768);
    Manager().OnScreenSurfaceSizeChanged(1536, 2048, ScreenManager::kPortrait);
    EXPECT_EQ(Screen::get_width(), 1536);
}

// The view owns full screen: a change is recorded only when it differs, and applying it changes nothing.
TEST_F(ScreenTest, FullScreenRequestsOnlyChanges)
{
    EXPECT_FALSE(Screen::get_fullScreen());
    Screen::set_fullScreen(false);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), -1);
    Screen::set_fullScreen(true);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), 1);
    EXPECT_TRUE(GetScreenManager().Update());
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), -1);
    EXPECT_FALSE(Screen::get_fullScreen());
}

// The host's idle timer has no timeout, only on and off: -1 keeps the device awake and reads back -1, any other
// value lets it dim and reads back 15.
TEST_F(ScreenTest, SleepTimeoutIsTheIdleTimer)
{
    EXPECT_EQ(Screen::get_sleepTimeout(), 15);
    Screen::set_sleepTimeout(-1);
    EXPECT_TRUE(application.IsIdleTimerDisabled());
    EXPECT_EQ(Screen::get_sleepTimeout(), -1);
    Screen::set_sleepTimeout(30);
    EXPECT_FALSE(application.IsIdleTimerDisabled());
    EXPECT_EQ(Screen::get_sleepTimeout(), 15);
}

// The orientation follows the view alone; setting it is refused with its console line.
TEST_F(ScreenTest, SettingTheOrientationIsRefused)
{
    Manager().OnScreenSurfaceSizeChanged(750, 1334, ScreenManager::kPortrait);
    LogCapture log;
    Manager().SetScreenOrientation(ScreenManager::kLandscapeLeft);
    EXPECT_NE(log.Console().find("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n"), std::string::npos)
        << log.Console();
    EXPECT_EQ(Screen::get_orientation(), ScreenOrientation::Portrait);
}
