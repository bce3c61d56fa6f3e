#include "Classes/ShellScriptServices.h"

#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"
#include "Classes/ShellTestSupport.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Graphics/Image/PngRGBA8.h"
#include "Runtime/ScriptBindings/ScriptInputSnapshot.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// What scripts could read of the input snapshot during each frame, taken at the engine's input step.
struct SeenInput
{
    std::vector<int> keysDown;
    std::string text;
    std::vector<ScriptInputSnapshot::Touch> touches;
};

// The run entry destroys its engine, so what it saw is kept outside it.
class InputRecordingEngine : public FakeShellEngine
{
public:
    explicit InputRecordingEngine(SeenInput& seen) : m_Seen(seen) {}

    void ShellFrameInput() override
    {
        FakeShellEngine::ShellFrameInput();
        const ScriptInputSnapshot& snapshot = GetScriptInputSnapshot();
        m_Seen.keysDown.insert(m_Seen.keysDown.end(), snapshot.GetFrameKeysDown().begin(),
                               snapshot.GetFrameKeysDown().end());
        m_Seen.text += snapshot.GetFrameText();
        ScriptInputSnapshot::Touch touch;
        for (int i = 0; snapshot.GetTouch(i, touch); ++i)
            m_Seen.touches.push_back(touch);
    }

private:
    SeenInput& m_Seen;
};

class ScriptServicesControllerTest : public ::testing::Test
{
protected:
    ScriptServicesControllerTest()
        : folder(m_Temp.Path()), config((folder / "Documents").string()),
          controller(shell.application, shell.engine)
    {
        fs::create_directories(folder / "Data");
        HostBundle::Main().Open(folder.string());
        shell.application.SetDelegate(&controller);
    }
    ~ScriptServicesControllerTest() override
    {
        shell.application.SetDelegate(nullptr);
    }

    void Start()
    {
        shell.application.Launch();
        shell.application.BecomeActive();
        shell.loop.RunOneTurn();
        ASSERT_TRUE(EngineReady);
    }

    TempFolder m_Temp{"grum-script-services"};
    fs::path folder;
    ScopedConfigHome config;
    ShellFixture shell;
    OrrinAppController controller;
};
} // namespace

// Keys, typed text and touches of the input script must reach what scripts read, in the frame after they
// happen (a key pressed once is down in one frame only), with touch positions turned into pixels from the
// bottom-left.
TEST(ScriptInputRunTest, InputScriptReachesTheSnapshot)
{
    RunEntryCleanup cleanup;
    TempFolder temp("grum-script-input");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "Data");
    std::ofstream(folder / "device.txt") << "screenWidth = 20\nscreenHeight = 30\nscale = 2\n";
    std::ofstream(folder / "input.txt") << "0.2 key press space\n"
                                           "0.3 text \"hi\"\n"
                                           "0.4 touch down 0 5 10\n";
    ShellOptions options;
    options.deviceProfile = (folder / "device.txt").string();
    options.inputScript = (folder / "input.txt").string();
    options.frames = 30;
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.configHome = (folder / "config").string();
    SeenInput seen;
    environment.makeEngine = [&seen](HostClock&) {
        return std::unique_ptr<ShellEngine>(std::make_unique<InputRecordingEngine>(seen));
    };
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    EXPECT_EQ(std::count(seen.keysDown.begin(), seen.keysDown.end(), 32), 1) << "space, once";
    EXPECT_EQ(seen.text, "hi");
    ASSERT_FALSE(seen.touches.empty());
    EXPECT_EQ(seen.touches.front().phase, 0);
    EXPECT_FLOAT_EQ(seen.touches.front().position.x, 10.0f);
    EXPECT_FLOAT_EQ(seen.touches.front().position.y, 40.0f);
    EXPECT_EQ(GetScriptInputSnapshot().GetTouchCount(), 0) << "nothing is left for the next run";
}

// Scripts must find the shell's folders, URL opener, frame-rate hook, display sizes and the capabilities of the
// context the shell made; and everything must be dropped with the controller.
TEST_F(ScriptServicesControllerTest, ServicesFollowTheShell)
{
    Start();
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    EXPECT_EQ(services.dataPath, (folder / "Data").string());
    EXPECT_EQ(services.persistentDataPath, (folder / "Documents").string());
    EXPECT_TRUE(fs::is_directory(folder / "Documents")) << "made when missing";

    ASSERT_NE(services.openURL, nullptr);
    services.openURL("https://example.org/a");
    EXPECT_EQ(shell.application.GetOpenedURLs(), (std::vector<std::string>{"https://example.org/a"}));

    ASSERT_NE(services.applyTargetFrameRate, nullptr);
    ASSERT_NE(controller.displayLink(), nullptr);
    services.applyTargetFrameRate(60);
    EXPECT_EQ(controller.displayLink()->GetFrameInterval(), 1);

    int32_t width = 0, height = 0;
    ASSERT_NE(services.displays.getSize, nullptr);
    services.displays.getSize(nullptr, width, height);
    const OrrinDisplaySurfaceBase* surface = controller.mainDisplay()->surface();
    EXPECT_EQ(width, int32_t(surface->systemWidth));
    EXPECT_EQ(height, int32_t(surface->systemHeight));
    void* color = nullptr;
    void* depth = nullptr;
    services.displays.getBuffers(nullptr, color, depth);
    EXPECT_EQ(color, surface->engineColorBuffer);

    EXPECT_NE(services.graphics.deviceVersion.find("OpenGL ES"), std::string::npos)
        << services.graphics.deviceVersion;
    EXPECT_GT(services.graphics.maxTextureSize, 0);
    EXPECT_EQ(services.graphics.shaderLevel, 35);
    EXPECT_TRUE(services.graphics.renderTextureFormats[0]);
}

// A screenshot a script asks for is written after the next presented frame with the frame's pixels, once; a
// path that cannot be written is dropped rather than retried every frame.
TEST_F(ScriptServicesControllerTest, PendingScreenshotIsWrittenOnce)
{
    Start();
    shell.engine.clearColor[0] = 0, shell.engine.clearColor[2] = 1;
    ScriptPlatformServices& services = GetScriptPlatformServices();
    std::string path = (folder / "Documents" / "shot.png").string();
    services.pendingScreenshotPath = path;
    shell.loop.RunUntil(shell.loop.Now() + 0.1);
    EXPECT_TRUE(services.pendingScreenshotPath.empty());
    ImageRGBA8 image;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(path, image, &error)) << error;
    EXPECT_EQ(image.PixelFromTop(0, 0), 0x0000FFFFu);

    services.pendingScreenshotPath = (folder / "missing" / "shot.png").string();
    shell.loop.RunUntil(shell.loop.Now() + 0.1);
    EXPECT_TRUE(services.pendingScreenshotPath.empty());
    EXPECT_FALSE(fs::exists(folder / "missing"));
}
