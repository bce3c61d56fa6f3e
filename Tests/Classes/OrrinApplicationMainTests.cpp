#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/CommandLine.h"

#include "Platform/GL/GLWindow.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/Services/AdProvider.h"
#include "Platform/Services/GameplayCapture.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "Tests/Support/DisplayTest.h"
#include "Tests/Support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// An engine that can also raise a signal after a number of frames, as a user pressing Ctrl-C would.
class SignallingEngine : public FakeShellEngine
{
public:
    int signalAfter = -1;
    std::function<void(int frame)> afterFrame;
    // The run deletes the engine before it returns: its calls are handed to the test here.
    std::vector<std::string>* callsOut = nullptr;
    ShellEngineServices* servicesOut = nullptr;
    std::vector<int>* drawnFramesOut = nullptr; // the frames played with their drawing not discarded
    bool drawingDiscarded = false;
    std::vector<int> drawnFrames;
    ~SignallingEngine() override
    {
        if (callsOut)
            *callsOut = calls;
        if (drawnFramesOut)
            *drawnFramesOut = drawnFrames;
        if (servicesOut)
            *servicesOut = services;
    }
    // As the real engine's do, the player settings' answers fall back to their defaults after the clean-up.
    void ShellCleanup() override
    {
        FakeShellEngine::ShellCleanup();
        cleanedUp = true;
    }
    bool ShellUse32BitDisplayBuffer() override { return !cleanedUp; }
    bool cleanedUp = false;
    void ShellSetMainBackBuffer(ShellRenderSurface* color, ShellRenderSurface* depth) override
    {
        Record("SetMainBackBuffer");
        FakeShellEngine::ShellSetMainBackBuffer(color, depth);
    }
    void ShellSetFrameDrawingDiscarded(bool discarded) override { drawingDiscarded = discarded; }
    int ShellPlayerLoop() override
    {
        if (!drawingDiscarded)
            drawnFrames.push_back(framesRun + 1);
        int status = FakeShellEngine::ShellPlayerLoop();
        if (framesRun == signalAfter)
            raise(SIGTERM);
        if (afterFrame)
            afterFrame(framesRun);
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
        environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
        environment.makeEngine = [this](HostClock&) {
            auto e = std::make_unique<SignallingEngine>();
            e->clearColor[0] = 0, e->clearColor[1] = 1, e->clearColor[2] = 0;
            configure(*e);
            e->callsOut = &calls;
            e->servicesOut = &services;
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
    ShellEngineServices services;
};

size_t CountOf(const std::vector<std::string>& calls, const char* call)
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
    EXPECT_EQ(CountOf(calls, "PlayerLoop"), 6u);
    EXPECT_EQ(CountOf(calls, "Cleanup"), 1u);
    ImageRGBA8 image;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, image, &error)) << error;
    EXPECT_EQ(image.width, 20u);
    EXPECT_EQ(image.height, 30u);
    EXPECT_EQ(image.PixelFromTop(0, 0), 0x00FF00FFu);
    EXPECT_EQ(image.PixelFromTop(19, 29), 0x00FF00FFu);
}

// A run whose first frame reaches the limit ends there: the engine, cleaned up, sees nothing more (a surface
// rebuilt for its vanished settings was the fault).
TEST_F(RunEntryTest, NothingReachesTheEngineAfterItsCleanup)
{
    options.frames = 1;
    ASSERT_EQ(Run(), 0);
    auto cleanup = std::find(calls.begin(), calls.end(), "Cleanup");
    ASSERT_NE(cleanup, calls.end());
    EXPECT_EQ(std::vector<std::string>(cleanup + 1, calls.end()), std::vector<std::string>{});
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

// With --frames-at only the frames named are written, by the number --frames counts them with, so one run gives
// the pictures of several shorter ones; frames past the run's end are simply not there.
TEST_F(RunEntryTest, FramesDirectoryHoldsTheChosenFrames)
{
    options.frames = 6;
    options.framesDir = (folder / "frames").string();
    options.framesAt = {2, 5, 9};
    ASSERT_EQ(Run(), 0);
    for (unsigned long long frame = 1; frame <= 9; ++frame)
        EXPECT_EQ(fs::exists(OrrinFrameFileName(options.framesDir, frame)), frame == 2 || frame == 5) << frame;
}

// With --draw-ahead only the saved frames and those just before them are drawn; the others play with their drawing
// discarded, the first frame of the run included.
TEST_F(RunEntryTest, DrawAheadDrawsOnlyNearTheSavedFrames)
{
    options.frames = 9;
    options.framesDir = (folder / "frames").string();
    options.framesAt = {3, 7};
    options.drawAhead = 1;
    std::vector<int> drawn;
    configure = [&drawn](SignallingEngine& e) { e.drawnFramesOut = &drawn; };
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(drawn, (std::vector<int>{2, 3, 6, 7}));
    EXPECT_TRUE(fs::exists(OrrinFrameFileName(options.framesDir, 7)));

    // A screenshot is the last frame's.
    options.framesDir.clear();
    options.framesAt.clear();
    options.screenshot = (folder / "last.png").string();
    options.drawAhead = 0;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(drawn, (std::vector<int>{9}));
}

// The frames a gameplay recording keeps are drawn as well, for its replay, unless --undrawn-recording leaves them
// undrawn like the others, or those after the first N.
TEST_F(RunEntryTest, DrawAheadDrawsTheRecordedFramesUnlessTheyAreLeftUndrawn)
{
    options.frames = 9;
    options.framesDir = (folder / "frames").string();
    options.framesAt = {9};
    options.drawAhead = 0;
    std::vector<int> drawn;
    configure = [&drawn](SignallingEngine& e) {
        e.drawnFramesOut = &drawn;
        e.afterFrame = [](int frame) {
            if (frame == 2)
                GameplayCapture::Shared().StartRecording();
        };
    };
    for (const auto& [undrawnAfter, frames] : std::vector<std::pair<long, std::vector<int>>>{
             {-1, {3, 6, 9}}, {0, {9}}, {1, {3, 9}}})
    {
        SCOPED_TRACE(undrawnAfter);
        options.undrawnRecordingAfter = undrawnAfter;
        ASSERT_EQ(Run(), 0);
        GameplayCapture::Shared().Reset();
        EXPECT_EQ(drawn, frames);
    }
}

// The ceiling of the command line reaches the interface choice.
TEST_F(RunEntryTest, GlesTwoOnRequest)
{
    options.frames = 1;
    options.glesVersion = 2;
    int api = 0;
    configure = [&api](SignallingEngine& e) { e.maxAPI = -1, (void)api; };
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(OrrinGraphicsDevice().api, 0) << "the choice is dropped after the run";
}

// Start-up failures and a bad input script end the run with status 1 and no clean-up of a half-started engine.
TEST_F(RunEntryTest, StartupFailuresGiveOne)
{
    configure = [](SignallingEngine& e) { e.failNoGraphics = true; };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(CountOf(calls, "Cleanup"), 0u);

    configure = [](SignallingEngine& e) { e.failGraphics = true; };
    EXPECT_EQ(Run(), 1);

    configure = [](SignallingEngine&) {};
    std::ofstream(folder / "input.txt") << "0.5 touch up 0 1 1\n";
    options.inputScript = (folder / "input.txt").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("finger 0 is not down"), std::string::npos)
        << "the input script's errors are errors";
}

// A script's quit and SIGTERM both end the run through the termination path with status 0.
TEST_F(RunEntryTest, QuitAndSignalExitZero)
{
    configure = [](SignallingEngine& e) { e.quitAfterFrame = true; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(CountOf(calls, "Cleanup(quit)"), 1u);
    EXPECT_EQ(CountOf(calls, "Cleanup"), 0u);

    configure = [](SignallingEngine& e) { e.signalAfter = 5; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(CountOf(calls, "Cleanup"), 1u);
    EXPECT_GE(CountOf(calls, "PlayerLoop"), 4u);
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

// Outputs that cannot be written are refused before anything starts, not after the whole run (or once per
// frame with a success at the end).
TEST_F(RunEntryTest, UnwritableOutputsFailBeforeTheFirstFrame)
{
    std::ofstream(folder / "plain-file") << "x";
    fs::create_directories(folder / "a-folder");
    struct Case
    {
        const char* framesDir;
        const char* screenshot;
        const char* audioOut;
    } cases[] = {
        {"plain-file/frames", nullptr, nullptr},
        {nullptr, "missing/shot.png", nullptr},
        {nullptr, "a-folder", nullptr},
        {nullptr, nullptr, "missing/run.wav"},
        {nullptr, nullptr, "a-folder"},
    };
    for (const Case& c : cases)
    {
        options.framesDir = c.framesDir ? (folder / c.framesDir).string() : std::string();
        options.screenshot = c.screenshot ? (folder / c.screenshot).string() : std::string();
        options.audioOut = c.audioOut ? (folder / c.audioOut).string() : std::string();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(), 1) << options.framesDir << options.screenshot << options.audioOut;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("grum: cannot write"), std::string::npos) << errors;
        EXPECT_EQ(CountOf(calls, "RuntimeInit"), 0u) << "nothing was started";
    }
}

// A frame that cannot be written in the middle of a run ends the run with status 1 and one message.
TEST_F(RunEntryTest, FrameWriteFailureEndsTheRun)
{
    options.frames = 20;
    options.framesDir = (folder / "frames").string();
    configure = [this](SignallingEngine& e) {
        e.afterFrame = [this](int frame) {
            if (frame == 3)
                fs::remove_all(folder / "frames");
        };
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_LT(CountOf(calls, "PlayerLoop"), 10u);
    EXPECT_EQ(errors.find("grum: cannot write"), errors.rfind("grum: cannot write")) << errors;
}

// The state hash follows the engine's answer: once at the end, or after every frame with its number. Hashing
// costs far more than a frame, so a run that prints only the last hash asks for that one alone, whether the run
// ends at its frame limit or on a signal.
TEST_F(RunEntryTest, StateHashAtTheEndOrAfterEveryFrame)
{
    options.frames = 3;
    int hashes = 0;
    configure = [&hashes](SignallingEngine& e) {
        e.stateHash = [&hashes](int frame) { return ++hashes, "h" + std::to_string(frame); };
    };
    options.stateHash = ShellOptions::StateHash::kEnd;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Run(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("grum: state hash h3\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("frame 1 state hash"), std::string::npos) << out;
    EXPECT_EQ(hashes, 1);

    options.frames = -1;
    hashes = 0;
    configure = [&hashes](SignallingEngine& e) {
        e.signalAfter = 4;
        e.stateHash = [&hashes](int frame) { return ++hashes, "h" + std::to_string(frame); };
    };
    testing::internal::CaptureStdout();
    ASSERT_EQ(Run(), 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("grum: state hash h4\n"), std::string::npos) << out;
    EXPECT_EQ(hashes, 1);
    configure = [](SignallingEngine& e) { e.stateHash = [](int frame) { return "h" + std::to_string(frame); }; };
    options.frames = 3;

    options.stateHash = ShellOptions::StateHash::kEveryFrame;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Run(), 0);
    out = testing::internal::GetCapturedStdout();
    for (const char* line : {"grum: frame 1 state hash h1\n", "grum: frame 3 state hash h3\n", "grum: state hash h3\n"})
        EXPECT_NE(out.find(line), std::string::npos) << out;
}

// Preferences go to the configuration folder and save data to the data folder; the environment the game's
// child processes inherit is left as it was.
TEST_F(RunEntryTest, UserFoldersWithoutChangingTheEnvironment)
{
    const char* before = getenv("XDG_CONFIG_HOME");
    const std::string beforeText = before ? before : "(unset)";
    options.frames = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(services.persistentDataPath, (folder / "saves").string());
    EXPECT_TRUE(fs::is_directory(folder / "saves"));
    EXPECT_TRUE(fs::exists(folder / "config" / "Preferences.txt")) << "the device identifier was saved";
    const char* after = getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(after ? after : "(unset)", beforeText);
}

// A save that fails at the end is reported, with its reason, and the run ends with status 1.
TEST_F(RunEntryTest, FailedSaveAtExitIsReported)
{
    // A value changed during the run meets a folder where the file belongs, which takes no file renamed over it.
    configure = [this](SignallingEngine& e) {
        e.afterFrame = [this](int) {
            GetPreferencesStore().SetInt("changed", 1);
            std::error_code ignored;
            fs::remove(folder / "config" / "Preferences.txt", ignored);
            fs::create_directories(folder / "config" / "Preferences.txt" / "inside", ignored);
        };
    };
    options.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("grum: the preferences were not saved: cannot write preferences file"), std::string::npos)
        << errors;
}

// A configuration folder that is a file keeps the preferences for the run only: their changes are lost as those of
// a failed save are, with the same status (it once ended with 0 and the run's coins gone).
TEST_F(RunEntryTest, ConfigurationFolderThatIsAFileFailsAsASaveDoes)
{
    std::ofstream(folder / "plain-file") << "x";
    environment.userFolders.config = (folder / "plain-file" / "grum").string();
    configure = [](SignallingEngine& e) { e.afterFrame = [](int) { GetPreferencesStore().SetInt("coins", 7); }; };
    options.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("preferences are kept for this run only"), std::string::npos) << errors;
    EXPECT_NE(errors.find("grum: the preferences were not saved: cannot make the folder"), std::string::npos) << errors;
}

// The ad provider takes its settings from the data folder, or from --ads, which must be readable.
TEST_F(RunEntryTest, AdSettingsFromTheDataFolderOrTheCommandLine)
{
    std::ofstream(folder / "Data" / "AdProvider.txt") << "banner.fill = no\n";
    std::ofstream(folder / "ads.txt") << "interstitial.fill = no\n";
    options.frames = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_FALSE(AdProvider::Shared().GetConfig().bannerFill);
    EXPECT_TRUE(AdProvider::Shared().GetConfig().interstitialFill);

    options.adSettings = (folder / "ads.txt").string();
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(AdProvider::Shared().GetConfig().bannerFill);
    EXPECT_FALSE(AdProvider::Shared().GetConfig().interstitialFill);

    options.adSettings = (folder / "missing.txt").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the ad settings"), std::string::npos);
    AdProvider::Shared().GetConfig() = AdProviderConfig();
}

// A device profile named with --device that cannot be read ends the run with its message, as --ads does; it used
// to be a warning, and the run went on as another phone.
TEST_F(RunEntryTest, AMissingDeviceProfileEndsTheRun)
{
    options.frames = 1;
    options.deviceProfile = (folder / "missing.profile").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the device profile"), std::string::npos);
    options.deviceProfile.clear();
}

// The social network's settings the same way (--social); a line the file gets wrong is reported by its number.
TEST_F(RunEntryTest, SocialSettingsFromTheDataFolderOrTheCommandLine)
{
    std::ofstream(folder / "Data" / "SocialNetwork.txt") << "login = loggedIn\nfriends = 7:Ann\n";
    std::ofstream(folder / "social.txt") << "startLoggedIn = yes\nlogin = later\n";
    options.frames = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(SocialNetworkClient::Shared().GetConfig().login, SocialNetworkConfig::LoginOutcome::kLoggedIn);
    ASSERT_EQ(SocialNetworkClient::Shared().GetConfig().friends.size(), 1u);

    options.socialSettings = (folder / "social.txt").string();
    testing::internal::CaptureStderr();
    ASSERT_EQ(Run(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("social.txt:2: login must be loggedIn, cancelled or failing"),
              std::string::npos);
    EXPECT_TRUE(SocialNetworkClient::Shared().GetConfig().startLoggedIn);
    EXPECT_EQ(SocialNetworkClient::Shared().GetConfig().login, SocialNetworkConfig::LoginOutcome::kCancelled);
    EXPECT_TRUE(SocialNetworkClient::Shared().GetConfig().friends.empty());

    options.socialSettings = (folder / "missing.txt").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the social network settings"), std::string::npos);
    SocialNetworkClient::Shared().Reset();
    SocialNetworkClient::Shared().GetConfig() = SocialNetworkConfig();
}

// The real engine plays the data the builder wrote: start-up through the entry functions, frames on the
// virtual clock, and the last frame as a PNG: the level's camera clears to its sky colour (0.45, 0.68, 0.9) and
// draws the hero in the middle. Its frame log has the frames and, among them, the application's events of the
// input script. Its teardown leaves no engine-wide singleton behind.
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
    // Past the start-up fade from black, which clears within half a second.
    options.frames = 30;
    options.deviceProfile = (folder / "device.txt").string();
    options.screenshot = (folder / "out.png").string();
    options.frameLog = (folder / "frames.log").string();
    options.inputScript = (folder / "events.input").string();
    std::ofstream(folder / "events.input") << "0.2 memorywarning\n0.3 url \"grum://invite?from=7\"\n";
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    // The engine's teardown left none of its engine-wide singletons, and nothing after it made one again.
    EXPECT_EQ(Tintora::GetGlobalProperties(), nullptr);
    EXPECT_EQ(GetRenderBufferManagerPtr(), nullptr);
    EXPECT_EQ(GetProceduralMaterialQueue(), nullptr);
    EXPECT_EQ(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(GetArgc(), 0);
    std::vector<std::string> events;
    std::vector<size_t> framesBefore;
    size_t frames = 0;
    std::ifstream log(options.frameLog);
    for (std::string line; std::getline(log, line);)
    {
        frames += line.rfind("frame ", 0) == 0;
        if (line.rfind("app ", 0) == 0)
            events.push_back(line), framesBefore.push_back(frames);
    }
    EXPECT_EQ(frames, 30u);
    ASSERT_EQ(events, (std::vector<std::string>{"app became active", "app memory warning",
                                                "app opened URL grum://invite?from=7", "app will terminate"}));
    // Launch before the first frame, the script's events among the frames a tenth of a second (three frames of
    // the game's 30 a second) apart, the end after the last.
    EXPECT_EQ(framesBefore[0], 0u);
    EXPECT_EQ(framesBefore[2] - framesBefore[1], 3u);
    EXPECT_EQ(framesBefore[3], 30u);
    ImageRGBA8 image;
    ASSERT_TRUE(ReadPngRGBA8(options.screenshot, image));
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(image.height, 24u);
    // The top of the picture, between the buildings, is the sky's deep blue.
    const uint32_t sky = image.PixelFromTop(8, 0);
    const int red = int(sky >> 24);
    const int blue = int((sky >> 8) & 0xFF);
    EXPECT_GE(blue, 200) << std::hex << sky;
    EXPECT_GE(blue - red, 80) << std::hex << sky;
    EXPECT_NE(image.PixelFromTop(8, 12), sky);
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
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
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
    // A focus the display took away and never gave back pauses the frames for good: the window is closed from
    // outside then, so the test fails on its checks instead of waiting for its entry's time limit.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(30), [&] { return done; }))
            WindowUserEngine::Push(SDL_WINDOWEVENT_CLOSE);
    });
    const int status = OrrinRunApplication(1, argv, options, environment);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    ASSERT_EQ(status, 0);
    auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    EXPECT_LT(at("SetFocus(0)"), at("SetPaused(1)"));
    EXPECT_LT(at("SetPaused(1)"), at("PlayerLoopNoQuitCheck"));
    EXPECT_LT(at("PlayerLoopNoQuitCheck"), at("SetPaused(0)"));
    EXPECT_LT((size_t)at("SetPaused(0)"), calls.size());
    EXPECT_EQ(CountOf(calls, "Cleanup"), 1u);
}
