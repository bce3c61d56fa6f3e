/*
 * Follows a resolution or full-screen request from being stored, through Update, to
 * SetResolutionImmediate, with a recording subclass standing in for a platform screen. The
 * remaining tests use the base class for its default answers, its orientation settings and the
 * lifetime of the global instance. The rotation hook and that instance outlive a single test, so
 * the tests that set them clear them again.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Runtime/Graphics/ScreenManager.h"

namespace
{
// Records immediate resolution changes, as a platform screen would apply them.
class RecordingScreen : public ScreenManager
{
public:
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.emplace_back(width, height, fullScreen, refreshRate);
        return true;
    }
    std::vector<std::tuple<int, int, bool, int>> calls;
};
} // namespace

// A request waits for the next update, is applied once, and leaves nothing pending.
TEST(ScreenManagerTest, RequestsApplyAtTheNextUpdate)
{
    RecordingScreen screen;
    screen.RequestResolution(640, 480, true, 60);
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_TRUE(screen.Update());
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0], std::make_tuple(640, 480, true, 60));
    // -1 marks a field with nothing pending, which is why the second Update returns false.
    EXPECT_EQ(screen.GetRequestedWidth(), -1);
    EXPECT_EQ(screen.GetRequestedFullScreen(), -1);
    EXPECT_FALSE(screen.Update());
}

// Sizes round to the nearest whole pixel, and asking for the mode already in use stores nothing. A
// full-screen request alone goes out with the current size and refresh rate 0.
TEST(ScreenManagerTest, FullScreenRequestsOnlyForAChange)
{
    RecordingScreen screen;
    screen.SetScreenSize(1023.5f, 767.4f);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 767);
    screen.SetRequestedFullScreen(false);
    EXPECT_EQ(screen.GetRequestedFullScreen(), -1);
    screen.SetRequestedFullScreen(true);
    EXPECT_TRUE(screen.Update());
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0], std::make_tuple(1024, 767, true, 0));
}

TEST(ScreenManagerTest, BaseAnswers)
{
    ScreenManager screen;
    screen.SetScreenSize(320, 200);
    const ScreenResolution current = screen.GetCurrentResolution();
    EXPECT_EQ(current.width, 320);
    EXPECT_EQ(current.refreshRate, 0);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_EQ(screen.GetScreenOrientation(), ScreenManager::kPortrait);
    EXPECT_FALSE(screen.SetResolutionImmediate(1, 1, false, 0));
}

TEST(ScreenManagerTest, OrientationsFromPlayerSettings)
{
    static int rotations = 0;
    // The counter is static so the captureless lambda can reach it, and is reset in case the test
    // is repeated in one process.
    rotations = 0;
    SetScreenRotationHook([] { ++rotations; });
    ScreenManager screen;
    const bool all[4] = {true, true, true, true};
    screen.SetAllowedOrientationsFromPlayerSettings(all);
    EXPECT_EQ(screen.GetAllowedOrientations(), 15);
    const bool rightOnly[4] = {false, false, true, false};
    screen.SetAllowedOrientationsFromPlayerSettings(rightOnly);
    EXPECT_EQ(screen.GetAllowedOrientations(), 8);
    // Two calls of four flags give 8; counting allowed orientations alone would give 4 + 1 = 5.
    EXPECT_EQ(rotations, 8);
    SetScreenRotationHook(nullptr);

    screen.RequestDefaultOrientation(2);
    EXPECT_EQ(screen.GetRequestedOrientation(), ScreenManager::kLandscapeRight);
    // An index outside the four orientations leaves the earlier request in place.
    screen.RequestDefaultOrientation(7);
    EXPECT_EQ(screen.GetRequestedOrientation(), ScreenManager::kLandscapeRight);
}

TEST(ScreenManagerTest, GlobalInstanceLifecycle)
{
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    InitScreenManager();
    ScreenManager* first = GetScreenManagerPtr();
    ASSERT_NE(first, nullptr);
    // A second init keeps the existing instance, so pointers already held stay valid.
    InitScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), first);
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
}
