#include "Classes/ShellScriptServices.h"

#include "Classes/DeviceSettings.h"
#include "Classes/OrrinApplicationMain.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellOptions.h"
#include "Classes/ShellPlayerEngine.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Classes/ShellTestSupport.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// What the engine was handed, kept outside it: the run entry destroys its engine.
struct SeenByEngine
{
    std::vector<std::string> steps; // "key 32 down", "text hi", "touch 0", "frame"
    std::vector<HostInputEvent> events;
};

class InputRecordingEngine : public FakeShellEngine
{
public:
    explicit InputRecordingEngine(SeenByEngine& seen) : m_Seen(seen) {}

    void ShellHandleInputEvent(const HostInputEvent& e) override
    {
        m_Seen.events.push_back(e);
        if (e.type == HostInputEventType::kKeyDown)
            m_Seen.steps.push_back("key " + std::to_string(e.keyCode) + " down");
        else if (e.type == HostInputEventType::kText)
            m_Seen.steps.push_back("text " + e.text);
        else if (e.type == HostInputEventType::kTouch && e.phase == kHostTouchBegan)
            m_Seen.steps.push_back("touch " + std::to_string(e.touchId));
    }
    void ShellInputBeginFrame(double) override { m_Seen.steps.push_back("frame"); }

private:
    SeenByEngine& m_Seen;
};

// An engine that keeps what the shell offers its script services.
class ServicesRecordingEngine : public FakeShellEngine
{
public:
    void ShellInstallServices(const ShellEngineServices& s) override
    {
        Record("InstallServices");
        services = s;
    }
    void ShellResetServices() override { Record("ResetServices"); }
    void ShellRecordGraphicsCaps(int api, bool) override
    {
        Record("RecordGraphicsCaps");
        capsAPI = api;
        capsContext = GLContext::GetCurrent();
    }
    void ShellSetGyroRotationRate(float x, float, float) override { Record("Gyro " + std::to_string(int(x))); }
    void ShellSetDeviceMotionRotationRate(float x, float, float) override { Record("Unbiased " + std::to_string(int(x))); }
    void ShellSetUserAcceleration(float x, float, float) override { Record("User " + std::to_string(int(x))); }
    void ShellSetGravity(float x, float, float) override { Record("Gravity " + std::to_string(int(x))); }
    void ShellSetAttitude(float, float, float, float w) override { Record("Attitude " + std::to_string(int(w))); }
    bool ShellIsScreenshotRequested() override { return screenshotRequested; }
    // What the engine's capture reads: the bound colour buffer's bottom-left pixel.
    void ShellCaptureScreenshotIfRequested() override
    {
        screenshotRequested = false;
        ++captures;
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, capturedPixel);
    }

    int capsAPI = 0;
    GLContext* capsContext = nullptr;
    bool screenshotRequested = false;
    int captures = 0;
    uint8_t capturedPixel[4] = {};
};

class ScriptServicesControllerTest : public ::testing::Test
{
protected:
    ScriptServicesControllerTest() : controller(shell.application, engine)
    {
        folder.MakeFolder("Data");
        HostBundle::Main().Open(folder.Path());
        SetShellUserFolders({folder / "config", folder / "saves"});
        ShellEngine::Set(&engine);
        shell.application.SetDelegate(&controller);
    }
    ~ScriptServicesControllerTest() override
    {
        shell.application.SetDelegate(nullptr);
        SetShellUserFolders({});
    }

    void Start()
    {
        shell.application.Launch();
        shell.application.BecomeActive();
        shell.loop.RunOneTurn();
        ASSERT_TRUE(EngineReady);
    }

    TempFolder folder{"grum-script-services"};
    ShellFixture shell;
    ServicesRecordingEngine engine;
    OrrinAppController controller;
};
} // namespace

// Keys, typed text and touches of the input script must reach the engine before the frame in which they are
// due, each once, with touch positions in points of the main screen.
TEST(ScriptInputRunTest, InputScriptReachesTheEngine)
{
    RunEntryCleanup cleanup;
    TempFolder folder("grum-script-input");
    ASSERT_TRUE(folder.Valid());
    folder.MakeFolder("Data");
    folder.Write("device.txt", "screenWidth = 20\nscreenHeight = 30\nscale = 2\n");
    folder.Write("input.txt", "0.2 key press space\n"
                              "0.3 text \"hi\"\n"
                              "0.4 touch down 0 5 10\n");
    ShellOptions options;
    options.deviceProfile = folder / "device.txt";
    options.inputScript = folder / "input.txt";
    options.frames = 30;
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.Path();
    environment.userFolders = {folder / "config", folder / "saves"};
    SeenByEngine seen;
    environment.makeEngine = [&seen](HostClock&) {
        return std::unique_ptr<ShellEngine>(std::make_unique<InputRecordingEngine>(seen));
    };
    const char* argv[] = {"grum"};
    ASSERT_EQ(OrrinRunApplication(1, argv, options, environment), 0);
    auto at = [&](const std::string& step) { return std::find(seen.steps.begin(), seen.steps.end(), step); };
    ASSERT_NE(at("key 32 down"), seen.steps.end());
    EXPECT_EQ(std::count(seen.steps.begin(), seen.steps.end(), "key 32 down"), 1);
    ASSERT_NE(at("text hi"), seen.steps.end());
    ASSERT_NE(at("touch 0"), seen.steps.end());
    EXPECT_LT(at("key 32 down"), at("text hi"));
    EXPECT_LT(at("text hi"), at("touch 0"));
    EXPECT_NE(std::find(at("touch 0"), seen.steps.end(), "frame"), seen.steps.end()) << "a frame follows";
    auto touch = std::find_if(seen.events.begin(), seen.events.end(),
                              [](const HostInputEvent& e) { return e.type == HostInputEventType::kTouch; });
    EXPECT_FLOAT_EQ(touch->x, 5.0f);
    EXPECT_FLOAT_EQ(touch->y, 10.0f);
}

// The engine must get the shell's folders (the save-data folder made when missing), the device identifier,
// the URL opener, the frame-rate hook and display sizes, then the capabilities of the context the shell made
// with that context current; and everything must be dropped with the controller.
TEST_F(ScriptServicesControllerTest, ServicesReachTheEngine)
{
    Start();
    const ShellEngineServices& services = engine.services;
    EXPECT_EQ(services.dataPath, folder / "Data");
    EXPECT_EQ(services.persistentDataPath, folder / "saves");
    EXPECT_TRUE(fs::is_directory(folder / "saves")) << "made when missing";
    EXPECT_EQ(services.deviceUniqueIdentifier, DeviceUniqueIdentifier());
    EXPECT_FLOAT_EQ(services.screenHeight, 40.0f);

    ASSERT_NE(services.openURL, nullptr);
    services.openURL("https://example.org/a");
    EXPECT_EQ(shell.application.GetOpenedURLs(), (std::vector<std::string>{"https://example.org/a"}));

    ASSERT_NE(services.applyTargetFrameRate, nullptr);
    ASSERT_NE(controller.displayLink(), nullptr);
    services.applyTargetFrameRate(60);
    EXPECT_EQ(controller.displayLink()->GetFrameInterval(), 1);

    int32_t width = 0, height = 0;
    ASSERT_NE(services.displaySize, nullptr);
    services.displaySize(nullptr, width, height);
    const OrrinDisplaySurfaceBase* surface = controller.mainDisplay()->surface();
    EXPECT_EQ(width, int32_t(surface->systemWidth));
    EXPECT_EQ(height, int32_t(surface->systemHeight));
    void* color = nullptr;
    void* depth = nullptr;
    services.displayBuffers(nullptr, color, depth);
    EXPECT_EQ(color, surface->engineColorBuffer);

    EXPECT_EQ(engine.capsAPI, 3);
    EXPECT_NE(engine.capsContext, nullptr);
    const std::vector<std::string> calls = engine.Take();
    EXPECT_LT(std::find(calls.begin(), calls.end(), "InstallServices"),
              std::find(calls.begin(), calls.end(), "InitEngineNoGraphics"));
    shell.application.SetDelegate(nullptr);
}

// A screenshot a script asks for is captured once, at the next present, with the frame's colour buffer bound.
TEST_F(ScriptServicesControllerTest, PendingScreenshotIsCapturedOnce)
{
    Start();
    engine.clearColor[0] = 0, engine.clearColor[2] = 1;
    engine.screenshotRequested = true;
    shell.loop.RunUntil(shell.loop.Now() + 0.1);
    EXPECT_FALSE(engine.screenshotRequested);
    EXPECT_EQ(engine.captures, 1);
    EXPECT_EQ(engine.capturedPixel[0], 0);
    EXPECT_EQ(engine.capturedPixel[2], 255);
    shell.loop.RunUntil(shell.loop.Now() + 0.1);
    EXPECT_EQ(engine.captures, 1);
}

// The motion poll's five readings reach the engine through the hooks the controller fills, and the adapter over
// the real engine keeps each in the engine's motion state; unfilled hooks dropped every reading.
TEST_F(ScriptServicesControllerTest, MotionReadingsReachTheEngine)
{
    const ShellServiceHooks& hooks = GetShellServiceHooks();
    engine.Take();
    hooks.setGyroRotationRate(1, 0, 0);
    hooks.setDeviceMotionRotationRate(2, 0, 0);
    hooks.setUserAcceleration(3, 0, 0);
    hooks.setGravity(4, 0, 0);
    hooks.setAttitude(0, 0, 0, 5);
    EXPECT_EQ(engine.Take(), (std::vector<std::string>{"Gyro 1", "Unbiased 2", "User 3", "Gravity 4", "Attitude 5"}));

    ShellPlayerEngine adapter("", nullptr);
    adapter.ShellSetGyroRotationRate(1, 2, 3);
    adapter.ShellSetDeviceMotionRotationRate(4, 5, 6);
    adapter.ShellSetUserAcceleration(7, 8, 9);
    adapter.ShellSetGravity(0, -1, 0);
    adapter.ShellSetAttitude(0, 0, 0.6f, 0.8f);
    const MotionState& motion = GetMotionState();
    EXPECT_EQ(motion.rotationRate, Vector3f(1, 2, 3));
    EXPECT_EQ(motion.unbiasedRotationRate, Vector3f(4, 5, 6));
    EXPECT_EQ(motion.userAcceleration, Vector3f(7, 8, 9));
    EXPECT_EQ(motion.gravity, Vector3f(0, -1, 0));
    EXPECT_EQ(motion.attitude[2], 0.6f);
    EXPECT_EQ(motion.attitude[3], 0.8f);
    adapter.ShellSetAttitude(0, 0, 0, 1);
}

// The adapter over the real engine puts what the shell offers where the script API reads it, the identifier
// included, and reads the graphics capabilities from the current context (on Metal, from its device).
TEST(ShellPlayerServicesTest, OfferedServicesReachTheScriptApi)
{
    ShellPlayerEngine adapter("", nullptr);
    ShellEngineServices offered;
    offered.dataPath = "/data";
    offered.persistentDataPath = "/saves";
    offered.deviceUniqueIdentifier = "6A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";
    offered.screenDpi = 326;
    adapter.ShellInstallServices(offered);
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    EXPECT_EQ(services.dataPath, "/data");
    EXPECT_EQ(services.persistentDataPath, "/saves");
    EXPECT_EQ(services.deviceUniqueIdentifier, offered.deviceUniqueIdentifier);
    EXPECT_FLOAT_EQ(services.screen.dpi, 326.0f);

    std::unique_ptr<GLContext> context = GLContext::Create(kGLES3, nullptr, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    adapter.ShellRecordGraphicsCaps(3, true);
    GLContext::ClearCurrent();
    EXPECT_NE(services.graphics.deviceVersion.find("OpenGL ES"), std::string::npos) << services.graphics.deviceVersion;
    EXPECT_GT(services.graphics.maxTextureSize, 0);
    EXPECT_EQ(services.graphics.shaderLevel, 35);
    EXPECT_EQ(services.graphics.stencil, 1);
    EXPECT_TRUE(services.graphics.renderTextureFormats[0]);

    // Metal has no context: the caps are those its device recorded (before, none, and no image effect ran).
    GraphicsCaps& device = GetGraphicsCaps();
    const GraphicsCaps saved = device;
    device.rendererString = "metal renderer";
    device.versionString = "Metal";
    device.shaderLevel = 30;
    device.hasRenderToTexture = device.hasStencil = true;
    device.npotRenderTextures = kNPOTFull;
    device.supportsRenderTextureFormat[kRTFormatDepth] = true;
    adapter.ShellRecordDeviceGraphicsCaps(true);
    device = saved;
    EXPECT_EQ(services.graphics.deviceName, "metal renderer");
    EXPECT_EQ(services.graphics.deviceVersion, "Metal");
    EXPECT_EQ(services.graphics.shaderLevel, 30);
    EXPECT_TRUE(services.graphics.hasRenderToTexture);
    EXPECT_EQ(services.graphics.npotRenderTextures, 2);
    EXPECT_EQ(services.graphics.stencil, 1);
    EXPECT_TRUE(services.graphics.renderTextureFormats[kRTFormatDepth]);

    adapter.ShellResetServices();
    EXPECT_TRUE(GetScriptPlatformServices().deviceUniqueIdentifier.empty());
}
