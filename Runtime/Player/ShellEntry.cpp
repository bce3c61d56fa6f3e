#include "Runtime/Player/ShellEntry.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/System/PlatformFile.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Shaders/GLBindings.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Utilities/PlayerPrefs.h"

namespace
{
ShellFrameInputHook s_FrameInputHook = nullptr;
ShellGfxInitedHook s_GfxInitedHook = nullptr;
ShellSensorsStartHook s_SensorsStartHook = nullptr;
ShellExitFunction s_Exit = nullptr;
ShellQuitHook s_QuitHook = nullptr;

struct VirtualClock
{
    double frameSeconds = 1.0 / 60.0;
    double now = 0.0;
};
VirtualClock s_VirtualClock;

double ReadVirtualClock(void* userData)
{
    return static_cast<VirtualClock*>(userData)->now;
}

void ExitProcess(int status)
{
    if (s_Exit != nullptr)
        s_Exit(status);
    else
        std::exit(status);
}

// A start-up step failed: its own message is out already; the shell adds one line and ends the process.
void FailStartup(const char* message)
{
    LogPrintfError("   %s\n", message);
    ExitProcess(1);
}

// The script runtime's start: the modules' internal calls, then the optional modules' records and their start-up
// functions.
void RegisterInternalCallsAndStaticModules()
{
    RegisterAllInternalCalls();
    RunStaticModuleRegistrations(&RegisterStaticModules);
}
} // namespace

int ShellRuntimeInit(int argc, const char* const* argv)
{
    RuntimeInitialize();
    SetupArgv(argc, const_cast<const char**>(argv));
    ScriptingSetInternalCallRegistration(&RegisterInternalCallsAndStaticModules);
    ScriptingSetCommandLine(argc, argv);
    return 1;
}

void ShellInitEngineNoGraphics(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    ShellInitEngineNoGraphicsWithDataFolder(JoinPath(bundle, "Data"), bundle);
}

void ShellInitEngineNoGraphicsWithDataFolder(const std::string& givenFolder, const std::string& bundlePath)
{
    // The data folder becomes the base of relative paths, so a relative one is taken from the working folder
    // now, before it would be resolved against itself.
    const std::string dataFolder = PlatformAbsolutePath(givenFolder.c_str());
    // The script assemblies are built into the program: the script manager opens them by name when the
    // player reads its data, so there is no assembly folder to load here.
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath))
        return FailStartup("engine intialization failed");
    ShellConfigureScreenOrientation();
}

void ShellInitEngineGraphics()
{
    if (!InitializeGfxDevice())
        return FailStartup("gfx device intialization failed");
    if (s_GfxInitedHook != nullptr)
        s_GfxInitedHook();
    if (!PlayerInitEngineGraphics())
        return FailStartup("gfx intialization failed");
    if (s_SensorsStartHook != nullptr)
        s_SensorsStartHook();
    // The platform input layer: a fresh touch table and no acceleration queued.
    InputInitialize();
}

void ShellLoadFirstLevel()
{
    // A level that cannot be read would leave an empty world running; it is a start-up failure instead.
    if (!PlayerLoadFirstLevel())
        return FailStartup("first level loading failed");
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BeginFrameStats();
}

int ShellPlayerLoop()
{
    const int pause = GetPlayerPause();
    if (pause != kPlayerRunning)
        return pause;
    PlayerLoop(false, true, nullptr);
    const InputManager* input = GetInputManager();
    if (input != nullptr && input->IsQuitRequested())
    {
        if (s_QuitHook != nullptr)
            s_QuitHook();
        PlayerCleanup(true, true);
        RuntimeCleanup();
        ExitProcess(0);
    }
    return 0;
}

void ShellPlayerLoopNoQuitCheck()
{
    PlayerLoop(false, true, nullptr);
}

void ShellCleanup()
{
    PlayerCleanup(true, true);
    RuntimeCleanup();
}

void ShellSetFocus(int focus)
{
    SetPlayerFocus(focus != 0);
}

void ShellSetPaused(int paused)
{
    SetPlayerPause(paused != 0 ? kPlayerPaused : kPlayerRunning);
    // A paused application may be ended by the system without another word: what was set is on disk by then.
    SyncPlayerPrefs();
}

bool ShellIsPaused()
{
    return GetPlayerPause() == kPlayerPaused;
}

void ShellFrameInput()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    if (s_FrameInputHook != nullptr)
        s_FrameInputHook();
}

bool ShellUse32BitDisplayBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->use32BitDisplayBuffer;
}

bool ShellUse24BitDepthBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->use24BitDepthBuffer;
}

bool ShellUseOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->useOSAutorotation;
}

int ShellTargetResolutionSetting()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetResolution : 0;
}

int ShellAccelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->accelerometerFrequency : 0;
}

int ShellAntiAliasing(int defaultValue)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    const int value = quality != nullptr ? quality->GetCurrentAntiAliasing() : defaultValue;
    return std::clamp(value, 0, 4);
}

bool ShellIsRenderingAPIAllowed(int api)
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const int ceiling = settings != nullptr ? settings->targetIOSGraphics : -1;
    return ceiling == -1 || api <= ceiling;
}

void ShellResetGfxState()
{
    if (GetGfxDevicePtr() != nullptr)
        InvalidateGraphicsStateForPlugins();
}

void ShellSetJoystickPosition(int joystick, int axis, float value)
{
    SetJoystickAxisValue(joystick, axis, value);
}

void ShellSetKeyState(int keyCode, bool down)
{
    SetInputKeyState(keyCode, down);
}

int ShellKeyNameToCode(const char* name)
{
    return name != nullptr ? StringToKeyCode(name) : 0;
}

void SetShellFrameInputHook(ShellFrameInputHook hook)
{
    s_FrameInputHook = hook;
}

void SetShellGfxInitedHook(ShellGfxInitedHook hook)
{
    s_GfxInitedHook = hook;
}

void SetShellSensorsStartHook(ShellSensorsStartHook hook)
{
    s_SensorsStartHook = hook;
}

void SetShellQuitHook(ShellQuitHook hook)
{
    s_QuitHook = hook;
}

void SetShellExitFunction(ShellExitFunction exitFunction)
{
    s_Exit = exitFunction;
}

void ShellUseVirtualClock(double frameSeconds)
{
    s_VirtualClock.frameSeconds = frameSeconds;
    s_VirtualClock.now = 0.0;
    TimeManager::SetRealtimeClock(&ReadVirtualClock, &s_VirtualClock);
}

void ShellAdvanceVirtualClock()
{
    s_VirtualClock.now += s_VirtualClock.frameSeconds;
}

ShellRunSummary ShellGetRunSummary()
{
    const PlayerLoopTotals& totals = GetPlayerLoopTotals();
    const TimeManager* time = GetTimeManager();
    return ShellRunSummary{totals.frames, totals.fixedSteps, GetFirstLevelObjectCount(),
                           time != nullptr ? time->GetCurTime() : 0.0};
}
