#pragma once

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/UI/OrrinViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"

#include <GLES3/gl3.h>

#include <functional>
#include <string>
#include <vector>

// An engine that records the entry calls it gets, in order, and does what the real one does to the shell:
// graphics start-up readies the main display and calls back, each frame clears the render target to
// `clearColor` and presents.
class FakeShellEngine : public ShellEngine
{
public:
    std::vector<std::string> calls;
    bool failNoGraphics = false;
    bool failGraphics = false;
    bool quitAfterFrame = false;
    int maxAPI = -1;
    int pauseState = 0;
    float clearColor[4] = {1, 0, 0, 1};
    int framesRun = 0;
    std::vector<ShellGraphicsDevice> devices; // every choice handed down

    bool ShellRuntimeInit(int, const char* const*) override { return Record("RuntimeInit"), true; }
    bool ShellInitEngineNoGraphics(const std::string&) override
    {
        Record("InitEngineNoGraphics");
        return !failNoGraphics;
    }
    bool ShellInitEngineGraphics() override
    {
        Record("InitEngineGraphics");
        if (failGraphics || OrrinGraphicsDevice().api == 0)
            return false;
        InitMainDisplayRendering(nullptr, nullptr);
        OrrinCallbackGfxInited();
        return true;
    }
    bool ShellLoadFirstLevel() override
    {
        Record("LoadFirstLevel");
        return true;
    }
    int ShellPlayerLoop() override
    {
        if (pauseState != 0)
            return pauseState;
        Record("PlayerLoop");
        Frame();
        if (quitAfterFrame)
        {
            Record("Cleanup(quit)");
            return kPlayerLoopQuit;
        }
        return 0;
    }
    void ShellPlayerLoopNoQuitCheck() override
    {
        Record("PlayerLoopNoQuitCheck");
        Frame();
    }
    void ShellCleanup() override { Record("Cleanup"); }
    void ShellSetFocus(bool focus) override { Record(focus ? "SetFocus(1)" : "SetFocus(0)"); }
    void ShellSetPaused(bool paused) override
    {
        Record(paused ? "SetPaused(1)" : "SetPaused(0)");
        pauseState = paused ? 2 : 0;
    }
    bool ShellIsPaused() override { return pauseState == 2; }
    int MaxRenderingAPI() override { return maxAPI; }
    void ShellUpdateDisplayList() override { Record("UpdateDisplayList"); }
    void ShellQueueAdEvent(int event) override { Record("AdEvent " + std::to_string(event)); }
    void ShellScreenDidDisconnect(ShellRenderSurface* color, ShellRenderSurface* depth) override
    {
        Record("ScreenDidDisconnect");
        disconnectedColor = color;
        disconnectedDepth = depth;
    }
    void ShellOrientationWillChange() override { Record("OrientationWillChange"); }
    void ShellResetGfxState() override { Record("ResetGfxState"); }
    void ShellFrameInput() override
    {
        Record("FrameInput");
        if (pauseState == 0)
            OrrinFrameInputStep();
    }
    void ShellDidReceiveLocalNotification(const HostUserInfo& notification) override
    {
        const std::string* body = notification.Find("alertBody");
        Record("LocalNotification(" + (body ? *body : std::string()) + ")");
    }
    void ShellDidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override
    {
        Record("DeviceToken(" + std::to_string(token.size()) + ")");
    }
    // Kept, not recorded: every launch installs them.
    void ShellInstallServices(const ShellEngineServices& s) override { services = s; }
    void ShellSetGraphicsDevice(const ShellGraphicsDevice& device) override { devices.push_back(device); }
    std::string ShellStateHash() override { return stateHash ? stateHash(framesRun) : std::string(); }
    // The engine's own coder, not recorded either: the tests read back what the shell wrote.
    bool ShellWritePng(const std::string& path, const ImageRGBA8& image, std::string* error) override
    {
        return WritePngRGBA8(path, image, error);
    }
    bool ShellReadPng(const std::string& path, ImageRGBA8& image, std::string* error) override
    {
        return ReadPngRGBA8(path, image, error);
    }

    ShellEngineServices services;
    std::function<std::string(int frame)> stateHash;

    ShellRenderSurface* disconnectedColor = nullptr;
    ShellRenderSurface* disconnectedDepth = nullptr;

    void Record(const std::string& call) { calls.push_back(call); }
    // Calls recorded since the last Take, which forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    void Frame()
    {
        ++framesRun;
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        OrrinCallbackPresent(nullptr);
    }
};

// The display's surface as the implementation a test expects; null when the display has another (or none).
template <class Surface> Surface* SurfaceOf(const DisplayConnection* display)
{
    return display ? dynamic_cast<Surface*>(display->surface()) : nullptr;
}

// The device record of an interface chosen without the probes, for tests that make the contexts themselves.
inline ShellGraphicsDevice ChosenDevice(int api)
{
    ShellGraphicsDevice device;
    device.api = api;
    return device;
}

// Whether every pixel of a non-empty picture is that RGBA value.
inline bool ShellImageIsUniform(const ImageRGBA8& image, uint32_t rgba)
{
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (image.PixelFromTop(x, y) != rgba)
                return false;
    return image.width > 0;
}

// A clean shell on a virtual clock: a small main screen, an empty information dictionary, no rendering
// interface chosen, no display manager. Everything is undone at the end, so tests do not see each other.
class ShellFixture
{
public:
    explicit ShellFixture(float width = 24, float height = 40, float scale = 1)
        : loop(clock), application(loop, HostNotificationCenter::Default())
    {
        ResetShellGlobals();
        ResetRenderingAPISelection();
        ResetStatusBarAnswers();
        HostBundle::Main().GetInfo().Clear();
        profile = HostDeviceProfile();
        profile.screenWidth = width;
        profile.screenHeight = height;
        profile.scale = profile.nativeScale = scale;
        HostCurrentDeviceProfile() = profile;
        HostScreenList::Shared().SetMainFromProfile(profile);
        SetOSVersionFlags(profile);
        HostRunLoop::SetMain(&loop);
        ShellEngine::Set(&engine);
    }
    ~ShellFixture()
    {
        HideSplashScreen();
        HideActivityIndicator();
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::DestroyForTesting();
        DisplayManager::Destroy();
        ResetRenderingAPISelection();
        ResetShellGlobals();
        ShellEngine::Set(nullptr);
        HostRunLoop::SetMain(nullptr);
        HostCurrentDeviceProfile() = HostDeviceProfile();
    }

    HostVirtualClock clock;
    HostRunLoop loop;
    HostApplication application;
    HostDeviceProfile profile;
    FakeShellEngine engine;
};

// A run of the run entry leaves the process's keyboard in place, as a real run does; a test of the run entry
// keeps one of these so the keyboard goes with the test and the next test starts without one.
class RunEntryCleanup
{
public:
    RunEntryCleanup() = default;
    RunEntryCleanup(const RunEntryCleanup&) = delete;
    RunEntryCleanup& operator=(const RunEntryCleanup&) = delete;
    ~RunEntryCleanup()
    {
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::DestroyForTesting();
    }
};
