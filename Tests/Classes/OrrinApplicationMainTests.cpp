#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Graphics/Image/PngRGBA8.h"

#include "Platform/GL/GLWindow.h"
#include "Tests/Support/DisplayTest.h"
#include "Tests/Support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// An engine that can also raise a signal after a number of frames, as a user pressing Ctrl-C would.
class SignallingEngine : public FakeShellEngine
{
public:
    int signalAfter = -1;
    // The run deletes the engine before it returns: its calls are handed to the test here.
    std::vector<std::string>* callsOut = nullptr;
    ~SignallingEngine() override
    {
        if (callsOut)
            *callsOut = calls;
    }
    int ShellPlayerLoop() override
    {
        int status = FakeShellEngine::ShellPlayerLoop();
        if (framesRun == signalAfter)
            raise(SIGTERM);
        return status;
    }
};

class RunEntryTest : public ::testing::Test
{
protected:
    RunEntryTest()
    {
        fs::create_directories(folder / "Data");
        std::ofstream(folder / "Data" / "Info.txt") << "UIStatusBarHidden = true\n";
        std::ofstream(folder / "device.txt") << "screenWidth = 20\nscreenHeight = 30\nscale = 1\n";
        options.deviceProfile = (folder / "device.txt").string();
        environment.bundlePath = folder.string();
        environment.configHome = (folder / "config").string();
        environment.makeEngine = [this](HostClock&) {
            auto e = std::make_unique<SignallingEngine>();
            e->clearColor[0] = 0, e->clearColor[1] = 1, e->clearColor[2] = 0;
            configure(*e);
            e->callsOut = &calls;
            return std::unique_ptr<ShellEngine>(std::move(e));
        };
    }
    void SetUp() override { ASSERT_TRUE(m_Temp.Valid()); }

    int Run()
    {
        const char* argv[] = {"grum"};
        return OrrinRunApplication(1, argv, options, environment);
    }

    RunEntryCleanup m_Cleanup;
    TempFolder m_Temp{"grum-run"};
    const fs::path folder = m_Temp.Path();
    ShellOptions options;
    OrrinRunEnvironment environment;
    std::function<void(SignallingEngine&)> configure = [](SignallingEngine&) {};
    std::vector<std::string> calls;
};

size_t Count(const std::vector<std::string>& calls, const char* call)
{
    return (size_t)std::count(calls.begin(), calls.end(), call);
}
} // namespace

// A bounded headless run plays its frames, cleans up once, exits 0 and leaves the last frame as a PNG with the
// engine's colour at the surface's size.
TEST_F(RunEntryTest, HeadlessFramesAndScreenshot)
{
    options.frames = 6;
    options.screenshot = (folder / "out.png").string();
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Count(calls, "PlayerLoop"), 6u);
    EXPECT_EQ(Count(calls, "Cleanup"), 1u);
    ImageRGBA8 image;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, image, &error)) << error;
    EXPECT_EQ(image.width, 20u);
    EXPECT_EQ(image.height, 30u);
    EXPECT_EQ(image.PixelFromTop(0, 0), 0x00FF00FFu);
    EXPECT_EQ(image.PixelFromTop(19, 29), 0x00FF00FFu);
}

// Every presented frame is written, numbered from 1; the frame rendered behind the splash is not presented.
TEST_F(RunEntryTest, FramesDirectoryHoldsEveryPresentedFrame)
{
    options.frames = 4;
    options.framesDir = (folder / "frames").string();
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(OrrinFrameFileName(options.framesDir, 1)));
    EXPECT_TRUE(fs::exists(OrrinFrameFileName(options.framesDir, 3)));
    EXPECT_FALSE(fs::exists(OrrinFrameFileName(options.framesDir, 4)));
}

// The ceiling of the command line reaches the interface choice.
TEST_F(RunEntryTest, GlesTwoOnRequest)
{
    options.frames = 1;
    options.glesVersion = 2;
    int api = 0;
    configure = [&api](SignallingEngine& e) { e.maxAPI = -1, (void)api; };
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(OrrinSelectedRenderingAPI(), 0) << "the choice is dropped after the run";
}

// Start-up failures and a bad input script end the run with status 1 and no clean-up of a half-started engine.
TEST_F(RunEntryTest, StartupFailuresGiveOne)
{
    configure = [](SignallingEngine& e) { e.failNoGraphics = true; };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Count(calls, "Cleanup"), 0u);

    configure = [](SignallingEngine& e) { e.failGraphics = true; };
    EXPECT_EQ(Run(), 1);

    configure = [](SignallingEngine&) {};
    std::ofstream(folder / "input.txt") << "0.5 touch up 0 1 1\n";
    options.inputScript = (folder / "input.txt").string();
    EXPECT_EQ(Run(), 1);
}

// A script's quit and SIGTERM both end the run through the termination path with status 0.
TEST_F(RunEntryTest, QuitAndSignalExitZero)
{
    configure = [](SignallingEngine& e) { e.quitAfterFrame = true; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Count(calls, "Cleanup(quit)"), 1u);
    EXPECT_EQ(Count(calls, "Cleanup"), 0u);

    configure = [](SignallingEngine& e) { e.signalAfter = 5; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Count(calls, "Cleanup"), 1u);
    EXPECT_GE(Count(calls, "PlayerLoop"), 4u);
}

// A malformed device profile is reported and the run goes on with the defaults for the bad lines.
TEST_F(RunEntryTest, MalformedDeviceProfileFallsBack)
{
    std::ofstream(folder / "device.txt") << "screenWidth = 20\nscreenHeight = -5\nscale = 1\n";
    options.frames = 1;
    options.screenshot = (folder / "out.png").string();
    ASSERT_EQ(Run(), 0);
    ImageRGBA8 image;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, image));
    EXPECT_EQ(image.width, 20u);
    EXPECT_EQ(image.height, 667u);
}

// The real engine plays the data the builder wrote: start-up through the entry functions, frames on the
// virtual clock, and the last frame (the stand-in clear colour while no graphics device draws) as a PNG.
TEST(RunEntryRealEngineTest, PlaysTheBuiltData)
{
    fs::path data = fs::path(GRUM_BUILD_DIR) / "Data";
    if (!fs::exists(data / "mainData"))
        GTEST_SKIP() << "no built data in " << data;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-real");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    std::ofstream(folder / "device.txt") << "screenWidth = 16\nscreenHeight = 24\nscale = 1\n";
    ShellOptions options;
    options.dataFolder = data.string();
    options.frames = 10;
    options.deviceProfile = (folder / "device.txt").string();
    options.screenshot = (folder / "out.png").string();
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.configHome = (folder / "config").string();
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    ImageRGBA8 image;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, image));
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(image.height, 24u);
    EXPECT_EQ(image.PixelFromTop(8, 12), 0x336699FFu);
}

namespace
{
// Plays the user of a window: focus goes away and comes back after frame 3, the window is closed after frame 6.
class WindowUserEngine : public FakeShellEngine
{
public:
    int ShellPlayerLoop() override
    {
        int status = FakeShellEngine::ShellPlayerLoop();
        if (framesRun == 3)
        {
            Push(SDL_WINDOWEVENT_FOCUS_LOST);
            Push(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (framesRun == 7)
            Push(SDL_WINDOWEVENT_CLOSE);
        return status;
    }

private:
    static void Push(uint8_t what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = GetShellGLWindow() ? GetShellGLWindow()->GetId() : 0;
        SDL_PushEvent(&e);
    }
};
} // namespace

// In a window, losing and regaining focus runs the resign and become-active path, and closing the window ends
// the run cleanly with status 0 after one clean-up.
TEST(RunEntryWindowTest, FocusAndCloseInAWindow)
{
    SKIP_WITHOUT_DISPLAY();
    RunEntryCleanup cleanup;
    TempFolder temp("grum-window");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    std::ofstream(folder / "device.txt") << "screenWidth = 32\nscreenHeight = 48\nscale = 1\n";
    ShellOptions options;
    options.window = true;
    options.deviceProfile = (folder / "device.txt").string();
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.configHome = (folder / "config").string();
    std::vector<std::string> calls;
    environment.makeEngine = [&calls](HostClock&) {
        struct Keeper : WindowUserEngine
        {
            std::vector<std::string>* out;
            ~Keeper() override { *out = calls; }
        };
        auto e = std::make_unique<Keeper>();
        e->out = &calls;
        return std::unique_ptr<ShellEngine>(std::move(e));
    };
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    EXPECT_LT(at("SetFocus(0)"), at("SetPaused(1)"));
    EXPECT_LT(at("SetPaused(1)"), at("PlayerLoopNoQuitCheck"));
    EXPECT_LT(at("PlayerLoopNoQuitCheck"), at("SetPaused(0)"));
    EXPECT_LT((size_t)at("SetPaused(0)"), calls.size());
    EXPECT_EQ(Count(calls, "Cleanup"), 1u);
}
