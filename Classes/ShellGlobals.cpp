#include "Classes/ShellGlobals.h"

#include "Classes/GameControllers.h"
#include "Classes/ShellServices.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>
#include <cstdlib>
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
// The system log stands in for the device console; the engine goes on to print the line itself too.
int LogToSystemConsole(int, const char* format, va_list args)
{
    vsyslog(LOG_USER | LOG_INFO, format, args);
    return 1;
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

void InitShellEnvironment(const HostDeviceProfile& profile, const std::string& configHome)
{
    InstallUncaughtExceptionLogger();
    SetOSVersionFlags(profile);
    printf("\n");
    fflush(stdout);
    // No position on standard output means a terminal or a pipe: engine lines then go to the console.
    if (lseek(STDOUT_FILENO, 0, SEEK_CUR) < 0)
        SetLogPrintHook(LogToSystemConsole);
    std::string home = configHome;
    if (home.empty())
    {
        const char* h = getenv("HOME");
        home = std::string(h ? h : ".") + "/Documents";
    }
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    GameControllersLoad();
}

void ResetShellGlobals()
{
    EngineReady = RenderingInited = SkipPresent = DidResignActive = false;
    OSVersionAtLeast60 = OSVersionAtLeast70 = OSVersionAtLeast80 = OSVersionAtLeast81 = OSVersionAtLeast82 = false;
}

const char* const* GetSystemFontDirectories()
{
    static const char* const kDirectories[] = {"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                               "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra", nullptr};
    return kDirectories;
}
