#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostSensors.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/Player/ShellEntry.h"
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"

namespace
{
// The shell's screen entries over the player's screen manager, on a player that runs frames.
class ShellScreenEntryTest : public PlayerLoopTest
{
protected:
    void SetUp() override
    {
        PlayerLoopTest::SetUp();
        InstallPlayerScreenManager();
        ReleaseScreenManager();
        InitScreenManager();
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        SetScreenManagerFactory(nullptr);
        SetPlayerPauseScreenHook(nullptr);
        PlayerLoopTest::TearDown();
    }
};
} // namespace

// The start-up takes the orientations from the player settings; default orientation 4 asks for auto-rotation and
// one outside the table asks for nothing, which the shell reads as portrait.
TEST_F(ShellScreenEntryTest, OrientationsComeFromThePlayerSettings)
{
    const struct
    {
        bool portrait, upsideDown, landscapeRight, landscapeLeft;
        int defaultOrientation;
        int mask, requested;
    } cases[] = {
        {true, true, true, true, 4, 15, ScreenManager::kAutoRotation},
        {false, false, true, false, 2, 8, ScreenManager::kLandscapeRight},
        {false, true, false, true, 3, 6, ScreenManager::kLandscapeLeft},
        {true, false, false, false, 7, 1, ScreenManager::kPortrait},
    };
    for (const auto& c : cases)
    {
        ReleaseScreenManager();
        InitScreenManager();
        settings->allowedAutorotateToPortrait = c.portrait;
        settings->allowedAutorotateToPortraitUpsideDown = c.upsideDown;
        settings->allowedAutorotateToLandscapeRight = c.landscapeRight;
        settings->allowedAutorotateToLandscapeLeft = c.landscapeLeft;
        settings->defaultScreenOrientation = c.defaultOrientation;
        ShellConfigureScreenOrientation();
        SCOPED_TRACE(c.defaultOrientation);
        EXPECT_EQ(GetScreenManager().GetAllowedOrientations(), c.mask);
        EXPECT_EQ(ShellRequestedOrientation(), c.requested);
        for (int flag : {1, 2, 4, 8})
            EXPECT_EQ(ShellAutorotationEnabled(flag), (c.mask & flag) != 0) << flag;
    }
}

// The view's reports and the shell's resolution request make the screen scripts read; the request stays pending
// until the player loop's update after the frame, and the shell's rebuilt surface sets the size until the next report.
TEST_F(ShellScreenEntryTest, TheShellFeedsTheScreen)
{
    StartRunning();
    GetScreenManager().RequestOrientation(ScreenManager::kAutoRotation);
    ShellUpdateSurfaceSize(750, 1334, ScreenManager::kPortrait);
    int width = 0, height = 0;
    ShellTargetResolution(width, height);
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1334);

    testing::internal::CaptureStdout();
    ShellRequestResolution(667, 375);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Requesting Resolution: 667x375\n");
    // Asked in landscape proportions while auto-rotating in portrait: the request takes the view's shape.
    ShellTargetResolution(width, height);
    EXPECT_EQ(width, 375);
    EXPECT_EQ(height, 667);
    unsigned surfaceWidth = 0, surfaceHeight = 0;
    ShellSurfaceSize(surfaceWidth, surfaceHeight);
    EXPECT_EQ(surfaceWidth, 750u);
    EXPECT_EQ(surfaceHeight, 1334u);
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), 667);
    Frame(1.0 / 60.0);
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), -1);

    ShellScreenSurfaceRecreated(375, 667);
    EXPECT_EQ(GetScreenManager().GetWidth(), 375);
    ShellUpdateSurfaceSize(750, 1334, ScreenManager::kPortrait);
    EXPECT_EQ(GetScreenManager().GetWidth(), 375);
    EXPECT_EQ(GetScreenManager().GetHeight(), 667);
}

// A pause, and a quit, take the pointer out of the window and withdraw its capture; a focus loss alone does not.
TEST_F(ShellScreenEntryTest, PauseAndQuitReleaseThePointer)
{
    StartRunning();
    ScreenManager& screen = GetScreenManager();
    screen.SetCursorInsideWindow(true);
    SetPlayerPause(kPlayerFocusLost);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    EXPECT_TRUE(screen.GetAllowCursorLock());
    SetPlayerPause(kPlayerRunning);
    SetPlayerPause(kPlayerPaused);
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.GetAllowCursorLock());

    SetPlayerPause(kPlayerRunning);
    screen.SetCursorInsideWindow(true);
    screen.SetAllowCursorLock(true);
    EXPECT_TRUE(PlayerWantsToQuit(true));
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.GetAllowCursorLock());
}

// Each frame tells the screen whether the mouse lies on it; its edges count as on it, negative coordinates not.
TEST_F(ShellScreenEntryTest, FramesTrackThePointerOnTheScreen)
{
    StartRunning();
    ScreenManager& screen = GetScreenManager();
    screen.SetScreenSize(320, 480);
    const struct
    {
        float x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {320, 480, true}, {-1, 20, false}, {10, 481, false}, {0, 0, true}};
    for (const auto& c : cases)
    {
        input->SetMousePosition(Vector2f(c.x, c.y));
        Frame(0.02);
        EXPECT_EQ(screen.GetCursorInsideWindow(), c.inside) << c.x << ", " << c.y;
    }
}

// Native code that drew with the graphics interface itself: the device forgets its cached state and keeps its
// world, view and projection matrices; without a device nothing happens.
TEST(ShellEntryTest, ResetGfxStateKeepsTheMatrices)
{
    ShellResetGfxState();
    NullGfxDevice device;
    SetGfxDevice(&device);
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 2, 3));
    view.SetTranslate(Vector3f(0, 0, -5));
    projection.SetOrtho(0, 4, 0, 3, -1, 1);
    device.SetViewMatrix(view); // setting the view resets the world matrix
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
    ShellResetGfxState();
    size_t invalidations = 0;
    for (const NullGfxCallRecord& record : device.GetCalls())
        invalidations += record.call == NullGfxCall::InvalidateState;
    EXPECT_EQ(invalidations, 1u);
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix().GetPtr(), world.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(std::memcmp(device.GetViewMatrix().GetPtr(), view.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(std::memcmp(device.GetProjectionMatrix().GetPtr(), projection.GetPtr(), sizeof(float) * 16), 0);
    SetGfxDevice(nullptr);
}

// The script API's questions to the shell are answered by what the shell installs, and by the host's device
// and sensors without it; secondary displays are never activated and give no target surface.
TEST(ShellEntryTest, PlatformAnswersComeFromTheShell)
{
    HostSensors::Shared().SetGyroAvailable(false);
    EXPECT_EQ(ShellSelectedRenderingAPI(), 0);
    EXPECT_FALSE(ShellGyroscopeAvailable());
    EXPECT_EQ(ShellVendorIdentifier(), HostCurrentDeviceProfile().vendorIdentifier);
    ShellPlatformHooks hooks;
    hooks.selectedRenderingAPI = [] { return 3; };
    hooks.gyroscopeAvailable = [] { return true; };
    hooks.vendorIdentifier = [] { return "shell-vendor"; };
    SetShellPlatformHooks(hooks);
    EXPECT_EQ(ShellSelectedRenderingAPI(), 3);
    EXPECT_TRUE(ShellGyroscopeAvailable());
    EXPECT_EQ(ShellVendorIdentifier(), "shell-vendor");
    EXPECT_EQ(ShellActivateDisplay(), 0);
    EXPECT_EQ(ShellDisplayTargetSurface(), nullptr);
    SetShellPlatformHooks(ShellPlatformHooks());
    HostSensors::Shared().SetGyroAvailable(true);
}
