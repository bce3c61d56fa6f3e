#include "Classes/OrrinApplicationMain.h"

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/OrrinAppController.h"
#include "Classes/OrrinRenderingAPI.h"
#include "Classes/ShellGlobals.h"
#include "Classes/ShellOptions.h"
#include "Classes/ShellPlayerEngine.h"
#include "Classes/ShellScriptServices.h"
#include "Classes/ShellServices.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrrinView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostSdlInput.h"
#include "Platform/Host/HostSignals.h"
#include "Platform/Host/PreferencesStore.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/ScriptBindings/ScriptInputSnapshot.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string ExecutableFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string executable(path, (size_t)length);
    size_t slash = executable.find_last_of('/');
    return slash == std::string::npos ? "." : executable.substr(0, slash);
}

void MakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
}
} // namespace

std::string OrrinFrameFileName(const std::string& folder, unsigned long long index)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06llu.png", index);
    return folder.empty() ? name : folder + "/" + name;
}

int OrrinApplicationMain(int argc, const char* const* argv, const ShellOptions& options)
{
    return OrrinRunApplication(argc, argv, options, OrrinRunEnvironment());
}

int OrrinRunApplication(int argc, const char* const* argv, const ShellOptions& options,
                        const OrrinRunEnvironment& environment)
{
    ResetShellGlobals();
    HostDeviceProfile& profile = HostCurrentDeviceProfile();
    profile = HostDeviceProfile();
    if (!options.deviceProfile.empty())
    {
        std::vector<std::string> messages;
        if (!profile.Load(options.deviceProfile, &messages))
            for (const std::string& m : messages)
                fprintf(stderr, "grum: %s\n", m.c_str());
    }
    InitShellEnvironment(profile, environment.configHome);
    SetGfxDeviceSetupOptions({&OrrinSelectedRenderingAPI, options.nullGfx});

    std::unique_ptr<HostClock> clock;
    if (options.window)
        clock = std::make_unique<HostRealClock>();
    else
        clock = std::make_unique<HostVirtualClock>();
    std::unique_ptr<ShellEngine> engine = environment.makeEngine
                                              ? environment.makeEngine(*clock)
                                              : std::make_unique<ShellPlayerEngine>(options.dataFolder, clock.get());
    ShellEngine::Set(engine.get());

    std::vector<const char*> engineArgv;
    engineArgv.push_back(argc > 0 ? argv[0] : "grum");
    for (const std::string& a : options.engineArguments)
        engineArgv.push_back(a.c_str());
    if (!engine->ShellRuntimeInit((int)engineArgv.size(), engineArgv.data()))
        return 1;
    RegisterShellFeatures();
    HostIgnoreBrokenPipe();

    const char* configHome = getenv("XDG_CONFIG_HOME");
    std::string prefsFolder = std::string(configHome ? configHome : ".") + "/grum";
    MakeFolders(prefsFolder);
    std::string prefsError;
    if (!GetPreferencesStore().Open(prefsFolder + "/Preferences.txt", &prefsError))
        fprintf(stderr, "grum: %s (starting with empty preferences)\n", prefsError.c_str());

    std::string bundlePath = environment.bundlePath.empty() ? ExecutableFolder() : environment.bundlePath;
    std::vector<std::string> bundleMessages;
    HostBundle::Main().Open(bundlePath, options.dataFolder, &bundleMessages);
    for (const std::string& m : bundleMessages)
        fprintf(stderr, "grum: %s\n", m.c_str());

    HostScreenList::Shared().SetMainFromProfile(profile);
    HostRunLoop loop(*clock);
    HostRunLoop::SetMain(&loop);
    HostApplication application(loop, HostNotificationCenter::Default());
    std::unique_ptr<GLWindow> window;
    std::unique_ptr<HostSdlInputSource> sdlInput;
    std::unique_ptr<HostInputScriptSource> scriptInput;
    // Keys and text go to the on-screen keyboard while it is up. Everything else goes to the script input as
    // well as to the application; only the script input hands keys and text to the engine (at the start of
    // the next frame), so the engine sees each key once.
    auto handler = [&application](const HostInputEvent& e) {
        if (KeyboardHandleInputEvent(e))
            return;
        GetScriptInputSnapshot().HandleEvent(e);
        application.HandleEvent(e);
    };
    int status = 0;
    if (options.window)
    {
        GLWindow::Options windowOptions;
        windowOptions.width = (int)profile.screenWidth;
        windowOptions.height = (int)profile.screenHeight;
        std::string error;
        window = GLWindow::Create(windowOptions, &error);
        if (!window)
        {
            printf("grum: cannot open a window: %s\n", error.c_str());
            status = 1;
        }
        else
        {
            SetShellGLWindow(window.get());
            // Only a windowed run opens links in the desktop's browser; headless runs just record them.
            application.SetURLOpener([](const std::string& url) {
                ScriptOpenURLWithDesktop(url);
                return true;
            });
            sdlInput = std::make_unique<HostSdlInputSource>(handler);
            sdlInput->SetWindow(window->GetId());
            sdlInput->SetMapping((float)windowOptions.width, (float)windowOptions.height, profile.screenWidth,
                                 profile.screenHeight);
            sdlInput->AddToRunLoop(loop);
        }
    }
    if (status == 0 && !options.inputScript.empty())
    {
        HostInputScript script;
        if (!HostReadInputScript(options.inputScript, script))
        {
            for (const std::string& e : script.errors)
                printf("grum: %s\n", e.c_str());
            if (script.errors.empty())
                printf("grum: cannot read the input script %s\n", options.inputScript.c_str());
            status = 1;
        }
        else
        {
            scriptInput = std::make_unique<HostInputScriptSource>(script.events, handler);
            scriptInput->AddToRunLoop(loop);
        }
    }

    uint64_t presented = 0;
    if (status == 0)
    {
        if (!options.framesDir.empty())
            MakeFolders(options.framesDir);
        auto owned = std::make_unique<OrrinAppController>(application, *engine);
        OrrinAppController& controller = *owned;
        controller.setGLESCeiling(options.glesVersion);
        application.SetDelegate(&controller);
        controller.setPresentHook([&] {
            ++presented;
            if (!options.framesDir.empty())
                WriteMainDisplayPNG(OrrinFrameFileName(options.framesDir, presented));
        });
        controller.setFrameLimit(options.frames);
        HostClearTerminationRequest();
        HostInstallTerminationHandlers();
        application.Run();
        HostRestoreTerminationHandlers();
        HostClearTerminationRequest();
        status = controller.exitStatus();
        if (status == 0 && !controller.startupFailed())
        {
            if (!options.screenshot.empty() && !WriteMainDisplayPNG(options.screenshot))
                status = 1;
            const OrrinDisplaySurfaceBase* s =
                controller.mainDisplay() ? controller.mainDisplay()->surface() : nullptr;
            std::string extra = engine->ShellRunSummary();
            std::string driver = MainGLContext() ? MainGLContext()->GetVersionString() : std::string("none");
            printf("grum: %llu frames (%llu presented) in %.3f s, OpenGL ES %d (%s), %ux%u%s%s\n",
                   (unsigned long long)controller.frameCount(), (unsigned long long)presented, loop.Now(),
                   OrrinSelectedRenderingAPI(), driver.c_str(), s ? s->systemWidth : 0, s ? s->systemHeight : 0,
                   extra.empty() ? "" : ", ", extra.c_str());
        }
        GetPreferencesStore().Flush();
        application.SetDelegate(nullptr);
        owned.reset();
        DisplayManager::Destroy();
    }
    if (sdlInput)
        sdlInput->RemoveFromRunLoop();
    if (scriptInput)
        scriptInput->RemoveFromRunLoop();
    ResetRenderingAPISelection();
    OrrinRenderingView::InitializeForAPI(0);
    SetShellGLWindow(nullptr);
    window.reset();
    HostRunLoop::SetMain(nullptr);
    ShellEngine::Set(nullptr);
    engine.reset();
    fflush(stdout);
    return status;
}
