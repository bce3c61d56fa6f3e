#include "Tests/Classes/ShellTestSupport.h"

#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"
#include "Classes/ShellServiceHooks.h"
#include "Classes/UI/OrientationSupport.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Misc/Notifications.h"
#include "Tests/Support/DisplayTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Calls = std::vector<std::string>;

size_t Count(const Calls& calls, const std::string& call)
{
    return (size_t)std::count(calls.begin(), calls.end(), call);
}

class AppControllerTest : public ::testing::Test
{
protected:
    AppControllerTest() : controller(shell.application, shell.engine) { shell.application.SetDelegate(&controller); }
    ~AppControllerTest() override { shell.application.SetDelegate(nullptr); }

    // Launch, first activation and the delayed start on the next turn of the loop.
    void Start()
    {
        shell.application.Launch();
        shell.application.BecomeActive();
        shell.loop.RunOneTurn();
        ASSERT_TRUE(EngineReady);
    }
    // Runs the loop for that many seconds of the virtual clock.
    void RunFor(double seconds) { shell.loop.RunUntil(shell.loop.Now() + seconds); }

    ShellFixture shell;
    OrrinAppController controller;
};
} // namespace

// Launch starts the engine without graphics, picks the interface and builds the window; the first activation
// schedules the start once (a second activation before it runs must not start twice), and the start runs the
// graphics, the first level and one frame that is rendered but not shown, then gives focus.
TEST_F(AppControllerTest, LaunchAndStartInOrder)
{
    shell.application.Launch();
    EXPECT_EQ(shell.engine.Take(), (Calls{"InitEngineNoGraphics"}));
    EXPECT_EQ(OrrinGraphicsDevice().api, apiOpenGLES3);
    ASSERT_NE(controller.window(), nullptr);
    ASSERT_NE(controller.orrinView(), nullptr);
    EXPECT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_FALSE(EngineReady);

    shell.application.BecomeActive();
    shell.application.ResignActive();
    shell.application.BecomeActive();
    EXPECT_TRUE(shell.engine.Take().empty()) << "nothing reaches the engine before it is ready";
    shell.loop.RunOneTurn();
    Calls calls = shell.engine.Take();
    Calls expected{"InitEngineGraphics", "UpdateDisplayList", "LoadFirstLevel", "FrameInput", "PlayerLoop",
                   "FrameInput", "PlayerLoop", "SetFocus(1)"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(EngineReady);
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(controller.window()->GetRootViewController(), controller.rootViewController());
    EXPECT_EQ(Count(shell.engine.Take(), "InitEngineGraphics"), 0u);
}

// The display link paces frames at the target rate (30 per second by default), one player loop per tick.
TEST_F(AppControllerTest, FramesFollowTheDisplayLink)
{
    Start();
    ASSERT_NE(controller.displayLink(), nullptr);
    EXPECT_EQ(controller.displayLink()->GetFrameInterval(), 2);
    int before = shell.engine.framesRun;
    RunFor(1.0);
    EXPECT_EQ(shell.engine.framesRun - before, 30);
    SetTargetFrameRate(60);
    EXPECT_EQ(controller.displayLink()->GetFrameInterval(), 1);
    before = shell.engine.framesRun;
    RunFor(0.5);
    EXPECT_EQ(shell.engine.framesRun - before, 30);
    SetTargetFrameRate(-1);
}

// Losing focus pauses the player and renders one pause frame; no frames run while inactive; coming back
// unpauses only because it had resigned, and a plain activation does not unpause.
TEST_F(AppControllerTest, ResignAndBecomeActive)
{
    Start();
    shell.engine.Take();
    shell.application.ResignActive();
    EXPECT_EQ(shell.engine.Take(), (Calls{"SetFocus(0)", "SetPaused(1)", "FrameInput", "PlayerLoopNoQuitCheck"}));
    EXPECT_TRUE(DidResignActive);
    EXPECT_TRUE(controller.paused());
    int before = shell.engine.framesRun;
    RunFor(0.5);
    EXPECT_EQ(shell.engine.framesRun, before);

    shell.application.BecomeActive();
    EXPECT_EQ(shell.engine.Take(), (Calls{"SetPaused(0)", "SetFocus(1)"}));
    EXPECT_FALSE(DidResignActive);
    RunFor(0.2);
    EXPECT_GT(shell.engine.framesRun, before);

    // The application is already active: a repeated activation changes nothing in the engine.
    shell.engine.Take();
    controller.DidBecomeActive();
    EXPECT_EQ(shell.engine.Take(), (Calls{"SetFocus(1)"}));
}

// Before the engine is ready, resigning only remembers it.
TEST_F(AppControllerTest, ResignBeforeReadyOnlyRemembers)
{
    shell.application.Launch();
    shell.engine.Take();
    controller.WillResignActive();
    EXPECT_TRUE(shell.engine.Take().empty());
    EXPECT_TRUE(DidResignActive);
}

// Background and foreground add nothing to the inactive state; a memory warning only logs; termination
// cleans the engine up exactly once.
TEST_F(AppControllerTest, BackgroundForegroundMemoryWarningTerminate)
{
    Start();
    shell.engine.Take();
    shell.application.EnterBackground();
    EXPECT_EQ(shell.engine.Take(), (Calls{"SetFocus(0)", "SetPaused(1)", "FrameInput", "PlayerLoopNoQuitCheck"}));
    shell.application.EnterForeground();
    EXPECT_TRUE(shell.engine.Take().empty());
    shell.application.BecomeActive();
    EXPECT_EQ(shell.engine.Take(), (Calls{"SetPaused(0)", "SetFocus(1)"}));
    shell.application.ReceiveMemoryWarning();
    EXPECT_TRUE(shell.engine.Take().empty());
    shell.application.Terminate();
    shell.application.Terminate();
    EXPECT_EQ(shell.engine.Take(), (Calls{"Cleanup"}));
    EXPECT_EQ(controller.exitStatus(), 0);
}

// A notification the engine schedules fires at its date on the shell's clock: in front, the controller posts
// "kOrrinDidReceiveLocalNotification" with it and hands it to the engine; behind, it is only shown until the game
// comes back.
TEST_F(AppControllerTest, ScheduledLocalNotificationsComeBackWhenTheyFire)
{
    Start();
    shell.application.SetDateSource([this] { return 800.0 + shell.loop.Now(); });
    std::vector<std::string> posted, shown;
    shell.application.SetNotificationPresenter([&](const HostLocalNotification& n) { shown.push_back(*n.alertBody); });
    HostObserverId id = HostNotificationCenter::Default().AddObserver(
        this, kOrrinDidReceiveLocalNotification, &controller,
        [&](const HostNotification& n) { posted.push_back(*n.userInfo->Find("alertBody")); });
    LocalNotificationHandle handle;
    CreateLocalNotification(handle);
    const std::string first = "Your gift is ready", second = "Come back and run";
    SetLocalNotificationAlertBody(handle, &first);
    SetLocalNotificationFireDate(handle, 800.0 + shell.loop.Now() + 2);
    ScheduleLocalNotification(handle);
    SetLocalNotificationAlertBody(handle, &second);
    SetLocalNotificationFireDate(handle, 800.0 + shell.loop.Now() + 5);
    ScheduleLocalNotification(handle);
    DestroyLocalNotification(handle);
    shell.engine.Take();

    RunFor(1.9);
    EXPECT_TRUE(posted.empty());
    RunFor(0.2);
    EXPECT_EQ(posted, (std::vector<std::string>{first}));
    EXPECT_EQ(Count(shell.engine.Take(), "LocalNotification(" + first + ")"), 1u);
    shell.application.EnterBackground();
    RunFor(4);
    EXPECT_EQ(shown, (std::vector<std::string>{second}));
    EXPECT_EQ(posted.size(), 1u);
    shell.application.BecomeActive();
    EXPECT_EQ(posted, (std::vector<std::string>{first, second}));
    EXPECT_EQ(Count(shell.engine.Take(), "LocalNotification(" + second + ")"), 1u);
    HostNotificationCenter::Default().RemoveObserver(id);
}

// The engine's registration for remote notifications comes back, a turn later, through the controller: posted
// to the plug-ins with the token and handed to the engine, which otherwise never gets a device token.
TEST_F(AppControllerTest, RemoteRegistrationBringsTheDeviceToken)
{
    Start();
    size_t postedSize = 0;
    HostObserverId id = HostNotificationCenter::Default().AddObserver(
        this, kOrrinDidRegisterForRemoteNotificationsWithDeviceToken, &controller, [&](const HostNotification& n) {
            postedSize = static_cast<const std::vector<uint8_t>*>(n.payload)->size();
        });
    shell.engine.Take();
    RegisterForRemoteNotificationTypes(7);
    EXPECT_EQ(Count(shell.engine.Take(), "DeviceToken(32)"), 0u);
    shell.loop.RunOneTurn();
    EXPECT_EQ(Count(shell.engine.Take(), "DeviceToken(32)"), 1u);
    EXPECT_EQ(postedSize, 32u);
    HostNotificationCenter::Default().RemoveObserver(id);
}

// A URL posts its parts under fixed keys, leaving out the ones that are null, in order.
TEST_F(AppControllerTest, OpenURLPostsOnlyPresentParts)
{
    shell.application.Launch();
    std::vector<std::pair<std::string, std::string>> seen;
    HostObserverId id = HostNotificationCenter::Default().AddObserver(
        this, kOrrinOnOpenURL, nullptr, [&](const HostNotification& n) { seen = n.userInfo->Entries(); });
    std::string annotation = "note";
    EXPECT_TRUE(shell.application.ReceiveURL("grum://run", nullptr, &annotation));
    HostNotificationCenter::Default().RemoveObserver(id);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"url", "grum://run"}));
    EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"annotation", "note"}));
}

// A quit served by the player loop ends the run after that frame with status 0, and the engine is not
// cleaned up a second time by the termination.
TEST_F(AppControllerTest, ScriptQuitEndsAfterTheFrame)
{
    Start();
    shell.engine.quitAfterFrame = true;
    shell.engine.Take();
    EXPECT_EQ(shell.loop.Run(), HostRunLoop::kStopped);
    Calls calls = shell.engine.Take();
    EXPECT_EQ(Count(calls, "Cleanup(quit)"), 1u);
    EXPECT_EQ(Count(calls, "Cleanup"), 0u);
    EXPECT_EQ(shell.application.GetState(), HostApplication::kTerminated);
    EXPECT_EQ(controller.exitStatus(), 0);
}

// Start-up failures end the run with status 1 and never clean up an engine that did not start.
TEST_F(AppControllerTest, StartupFailuresExitWithOne)
{
    shell.engine.failGraphics = true;
    EXPECT_EQ(shell.application.Run(), 0);
    EXPECT_EQ(controller.exitStatus(), 1);
    Calls calls = shell.engine.Take();
    EXPECT_EQ(Count(calls, "InitEngineGraphics"), 1u);
    EXPECT_EQ(Count(calls, "Cleanup"), 0u);
    EXPECT_FALSE(EngineReady);
}

TEST(AppControllerStartupTest, NoGraphicsFailureStopsAtLaunch)
{
    ShellFixture shell;
    OrrinAppController controller(shell.application, shell.engine);
    shell.application.SetDelegate(&controller);
    shell.engine.failNoGraphics = true;
    shell.application.Run();
    EXPECT_EQ(controller.exitStatus(), 1);
    EXPECT_EQ(shell.engine.Take(), (Calls{"InitEngineNoGraphics"}));
    EXPECT_EQ(OrrinGraphicsDevice().api, 0);
}

// The frame the engine draws reaches the display: what the main display shows after a frame is the colour the
// engine cleared to.
TEST_F(AppControllerTest, PresentedFrameHoldsTheEngineColour)
{
    shell.engine.clearColor[0] = 0, shell.engine.clearColor[1] = 0, shell.engine.clearColor[2] = 1;
    Start();
    int presented = 0;
    controller.setPresentHook([&] { ++presented; });
    RunFor(0.1);
    EXPECT_GT(presented, 0);
    OrrinDisplaySurfaceGLES* s = SurfaceOf<OrrinDisplaySurfaceGLES>(controller.mainDisplay());
    ASSERT_NE(s, nullptr);
    ScopedCurrentContext scope(s->context);
    ImageRGBA8 image;
    ASSERT_TRUE(s->layer->ReadPixels(image));
    EXPECT_EQ(image.width, 24u);
    EXPECT_EQ(image.PixelFromTop(3, 5), 0x0000FFFFu);
}

// With auto-rotation requested the root controller is rebuilt on the first check after a fixed orientation
// only, not every frame; a fixed request different from the content orientation turns the view.
TEST_F(AppControllerTest, OrientationRequests)
{
    Start();
    shell.engine.SetRequestedOrientation(autorotation);
    controller.checkOrientationRequest();
    HostViewController* first = controller.rootViewController();
    EXPECT_NE(dynamic_cast<OrrinDefaultViewController*>(first), nullptr);
    controller.checkOrientationRequest();
    EXPECT_EQ(controller.rootViewController(), first);

    shell.engine.Take();
    shell.engine.SetRequestedOrientation(landscapeLeft);
    controller.checkOrientationRequest();
    EXPECT_EQ(controller.orrinView()->contentOrientation(), landscapeLeft);
    EXPECT_EQ(shell.engine.Take().front(), "OrientationWillChange");
    EXPECT_NE(dynamic_cast<OrrinLandscapeLeftOnlyViewController*>(controller.rootViewController()), nullptr);
    EXPECT_EQ(controller.rootViewController()->SupportedInterfaceOrientations(), 8u);
    EXPECT_EQ(shell.application.GetStatusBarOrientation(), 3);
}

// The interface choice walks Metal, OpenGL ES 3, OpenGL ES 2: rows the ceiling refuses are never probed, a
// failed probe falls through, and no row leaves the choice at 0.
TEST(RenderingAPISelectionTest, CandidateTable)
{
    struct Case
    {
        const char* name;
        bool gates[3];
        bool probes[3];
        int ceiling;
        int expected;
        int probed; // bit per row that was probed
    } cases[] = {
        {"Metal refused, ES 3 taken", {true, true, true}, {false, true, true}, -1, 3, 0b011},
        {"ceiling 2 skips Metal and ES 3 unprobed", {true, true, true}, {true, true, true}, 2, 2, 0b100},
        {"ceiling 3 excludes Metal", {true, true, true}, {true, true, true}, 3, 3, 0b010},
        {"ES 3 gate closed (system 6)", {false, false, true}, {true, true, true}, -1, 2, 0b100},
        {"ES 3 unavailable falls to ES 2", {true, true, true}, {false, false, true}, -1, 2, 0b111},
        {"nothing available", {true, true, true}, {false, false, false}, -1, 0, 0b111},
        {"Metal available", {true, true, true}, {true, true, true}, -1, 4, 0b001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int probed = 0;
        std::vector<RenderingAPICandidate> table;
        int apis[] = {apiMetal, apiOpenGLES3, apiOpenGLES2};
        for (int i = 0; i < 3; ++i)
            table.push_back({apis[i], [&c, i] { return c.gates[i]; }, [&c, &probed, i] {
                                 probed |= 1 << i;
                                 return c.probes[i];
                             }});
        int ceiling = c.ceiling;
        int chosen = SelectRenderingAPIFromTable(table, [ceiling](int api) { return ceiling == -1 || ceiling >= api; });
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(probed, c.probed);
    }
}

// The real table on this host: Metal is refused, OpenGL ES 3 comes up on Mesa, and the ceiling of the player
// settings (or the command line) gives OpenGL ES 2.
TEST(RenderingAPISelectionTest, HostChoosesOpenGLES)
{
    struct Case
    {
        int maxAPI, ceiling, expected;
    } cases[] = {{-1, 3, apiOpenGLES3}, {2, 3, apiOpenGLES2}, {-1, 2, apiOpenGLES2}};
    for (const Case& c : cases)
    {
        ShellFixture shell;
        OrrinAppController controller(shell.application, shell.engine);
        shell.engine.maxAPI = c.maxAPI;
        controller.setGLESCeiling(c.ceiling);
        controller.selectRenderingAPI();
        EXPECT_EQ(controller.renderingAPI(), c.expected);
        ASSERT_NE(MainGLContext(), nullptr);
        EXPECT_EQ((int)MainGLContext()->GetRequestedVersion(), c.expected);
    }
}

// With a window, Metal is taken only on a window made for Vulkan, whose surface its layer presents to; otherwise
// a line says why, and a window made for Vulkan is made again for OpenGL ES, into which a context then draws.
TEST(RenderingAPISelectionTest, MetalPresentsToAWindowMadeForVulkanElseFallsBack)
{
    SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        const char* name;
        bool vulkanWindow;
        const char* extraExtension;
        bool metal;
        const char* line;
    } cases[] = {
        {"window made for Vulkan", true, nullptr, true, ""},
        {"window made for OpenGL ES", false, nullptr, false,
         "Metal device not used: the window is not made for Vulkan; using OpenGL ES\n"},
        {"no device", true, "VK_KHR_none_such", false,
         "Metal device could not be created (the Vulkan instance has no VK_KHR_none_such); using OpenGL ES\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GLWindow::Options options;
        options.width = 24;
        options.height = 32;
        options.visible = false;
        options.vulkan = c.vulkanWindow;
        std::string error;
        std::unique_ptr<GLWindow> window = GLWindow::Create(options, &error);
        ASSERT_NE(window, nullptr) << error;
        SetShellGLWindow(window.get());
        MetalDeviceOptions device;
        if (c.extraExtension)
            device.surfaceExtensions.push_back(c.extraExtension);
        testing::internal::CaptureStderr();
        const bool loaded = LoadMetal(device);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(loaded, c.metal);
        EXPECT_EQ(GetMetalDevice() != nullptr, c.metal);
        EXPECT_EQ(GetShellMetalLayer() != nullptr, c.metal);
        EXPECT_EQ(window->IsVulkan(), c.metal);
        if (!c.metal)
        {
            EXPECT_TRUE(CreateEAGLContext(3));
        }
        ResetRenderingAPISelection();
        SetShellGLWindow(nullptr);
    }
}

// The choice is made once and handed down whole; for the null device the OpenGL ES row is taken without a context.
TEST(RenderingAPISelectionTest, TheChoiceIsHandedDownOnce)
{
    for (bool nullGraphics : {false, true})
    {
        ShellFixture shell;
        OrrinAppController controller(shell.application, shell.engine);
        controller.setNullGraphics(nullGraphics);
        controller.selectRenderingAPI();
        ASSERT_EQ(shell.engine.devices.size(), 1u);
        EXPECT_EQ(shell.engine.devices[0].api, apiOpenGLES3);
        EXPECT_EQ(shell.engine.devices[0].nullDevice, nullGraphics);
        EXPECT_EQ(OrrinGraphicsDevice().nullDevice, nullGraphics);
        EXPECT_EQ(MainGLContext() != nullptr, !nullGraphics);
        EXPECT_FALSE(shell.engine.devices[0].threaded);
    }
    // --gfx-thread asks for the render worker; nothing else of the choice changes.
    ShellFixture shell;
    OrrinAppController controller(shell.application, shell.engine);
    controller.setGfxThread(true);
    controller.selectRenderingAPI();
    ASSERT_EQ(shell.engine.devices.size(), 1u);
    EXPECT_TRUE(shell.engine.devices[0].threaded);
    EXPECT_EQ(shell.engine.devices[0].api, apiOpenGLES3);
}

// Frame intervals at start-up clamp the rate to 30..60; changes at run time only keep the interval at 1 or more.
TEST(FrameIntervalTest, StartupAndRuntimeRates)
{
    struct Case
    {
        int rate, startup, runtime;
    } cases[] = {{-1, 2, 1}, {0, 2, 1}, {30, 2, 2}, {40, 1, 1}, {45, 1, 1}, {60, 1, 1}, {120, 1, 1}, {7, 8, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(StartupFrameInterval(c.rate), c.startup);
        EXPECT_EQ(FramerateChangeInterval(c.rate), c.runtime);
    }
}

// A main display without a drawable (or without a context) skips frames instead of drawing into nothing, and
// frames come back once the surface does.
TEST_F(AppControllerTest, FramesWithoutASurfaceAreSkipped)
{
    Start();
    OrrinDisplaySurfaceGLES* s = SurfaceOf<OrrinDisplaySurfaceGLES>(controller.mainDisplay());
    ASSERT_NE(s, nullptr);
    GLDrawable* layer = s->layer;
    DestroySystemSurfaceGLES(s);
    s->layer = nullptr;
    shell.engine.Take();
    OrrinRepaint(false);
    EXPECT_EQ(Count(shell.engine.Take(), "PlayerLoop"), 0u);
    s->layer = layer;
    controller.orrinView()->recreateGLESSurface();
    shell.engine.Take();
    OrrinRepaint(false);
    EXPECT_EQ(Count(shell.engine.Take(), "PlayerLoop"), 1u);
}

// The ad views' three events reach the engine through their own entries, as the engine's event numbers.
TEST_F(AppControllerTest, AdEventsReachTheEngineByTheirEntries)
{
    const ShellServiceHooks& hooks = GetShellServiceHooks();
    hooks.bannerActionFinished();
    hooks.bannerLoaded();
    hooks.interstitialLoaded();
    EXPECT_EQ(shell.engine.Take(), (Calls{"AdEvent 1", "AdEvent 2", "AdEvent 3"}));
}
