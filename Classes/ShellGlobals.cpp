#include "Classes/ShellGlobals.h"

#include "Classes/GameControllers.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellServices.h"
#include "Platform/Camera/SyntheticCaptureDevice.h"
#include "Platform/Host/HostDeviceProfile.h"

#include <cstdio>
#include <memory>
#include <syslog.h>
#include <unistd.h>

bool EngineReady = false;
bool RenderingInited = false;
bool SkipPresent = false;
bool DidResignActive = false;

bool OSVersionAtLeast60 = false;
bool OSVersionAtLeast70 = false;
bool OSVersionAtLeast80 = false;
bool OSVersionAtLeast81 = false;
bool OSVersionAtLeast82 = false;

const char* AppControllerClassName = "OrrinAppController";

namespace
{
HostUserFolders g_UserFolders;
} // namespace

namespace
{
// The system log stands in for the device console; the engine goes on to print the line itself too.
int LogToSystemConsole(int, const char* format, va_list args)
{
    vsyslog(LOG_USER | LOG_INFO, format, args);
    return 1;
}

// The profile's cameras, after the machine's own: each shows the synthetic pattern.
void AddProfileCameras(const HostDeviceProfile& profile)
{
    for (bool front : profile.camerasFrontFacing)
    {
        SyntheticCaptureDevice::Description camera;
        camera.name = front ? "Front Camera" : "Back Camera";
        camera.frontFacing = front;
        CaptureDevicesAddSynthetic(std::make_shared<SyntheticCaptureDevice>(camera));
    }
}
} // namespace

void SetOSVersionFlags(const HostDeviceProfile& profile)
{
    OSVersionAtLeast60 = profile.SystemVersionAtLeast("6.0");
    OSVersionAtLeast70 = profile.SystemVersionAtLeast("7.0");
    OSVersionAtLeast80 = profile.SystemVersionAtLeast("8.0");
    OSVersionAtLeast81 = profile.SystemVersionAtLeast("8.1");
    OSVersionAtLeast82 = profile.SystemVersionAtLeast("8.2");
}

void InitShellEnvironment(const HostDeviceProfile& profile, ShellEngine& engine, bool hostControllers)
{
    InstallUncaughtExceptionLogger();
    SetOSVersionFlags(profile);
    AddProfileCameras(profile);
    printf("\n");
    fflush(stdout);
    // No position on standard output means a terminal or a pipe: engine lines then go to the console.
    if (lseek(STDOUT_FILENO, 0, SEEK_CUR) < 0)
        engine.ShellSetConsolePrintHook(LogToSystemConsole);
    // Headless runs take controllers from the input script only; the host's would start SDL for nothing.
    if (hostControllers)
        GameControllersLoad();
    else
        GameControllersLeaveOut();
}

void SetShellUserFolders(const HostUserFolders& folders)
{
    g_UserFolders = folders;
}

const HostUserFolders& GetShellUserFolders()
{
    return g_UserFolders;
}

void ResetShellGlobals()
{
    g_UserFolders = HostUserFolders();
    CaptureDevicesClearSynthetic();
    EngineReady = RenderingInited = SkipPresent = DidResignActive = false;
    OSVersionAtLeast60 = OSVersionAtLeast70 = OSVersionAtLeast80 = OSVersionAtLeast81 = OSVersionAtLeast82 = false;
}

const char* const* GetSystemFontDirectories()
{
    static const char* const kDirectories[] = {"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                               "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra", nullptr};
    return kDirectories;
}
