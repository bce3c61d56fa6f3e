/*
 * Builds the process's single services object from the device profile and the environment on first
 * use.
 */
#include "Runtime/Core/ScriptPlatformServices.h"

#include <cstdlib>

#include "Platform/Host/HostDeviceProfile.h"

namespace
{
ScriptPlatformServices MakeDefaults()
{
    ScriptPlatformServices services;
    const HostDeviceProfile& profile = HostCurrentDeviceProfile();
    // The cast drops the fraction: 414 at a native scale of 2.608 is 1079.7 and gives 1079.
    services.screen.width = int32_t(profile.screenWidth * profile.nativeScale);
    services.screen.height = int32_t(profile.screenHeight * profile.nativeScale);
    // Points are 1/163 inch on the phone screens this profile describes.
    services.screen.dpi = 163.0f * profile.scale;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next name is tried.
        if (value && *value)
        {
            services.preferredLanguage = value;
            break;
        }
    }
    return services;
}
}

ScriptPlatformServices& GetScriptPlatformServices()
{
    static ScriptPlatformServices services = MakeDefaults();
    return services;
}

void ResetScriptPlatformServices()
{
    // Assigns into the same object, so held references stay valid, but installed functions and
    // paths are replaced by defaults too.
    GetScriptPlatformServices() = MakeDefaults();
}
