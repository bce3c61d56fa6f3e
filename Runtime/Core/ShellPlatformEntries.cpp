/*
 * Answers the engine's platform questions from the installed shell hooks, falling back for each
 * unset hook on its own to a fixed value or the host layer.
 */
#include "Runtime/Core/ShellPlatformEntries.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostSensors.h"

namespace
{
ShellPlatformHooks s_PlatformHooks;
}

void SetShellPlatformHooks(const ShellPlatformHooks& hooks)
{
    // The struct is copied, so the caller's may go away; passing a default one restores the
    // fallbacks.
    s_PlatformHooks = hooks;
}

int ShellSelectedRenderingAPI()
{
    return s_PlatformHooks.selectedRenderingAPI != nullptr ? s_PlatformHooks.selectedRenderingAPI() : 0;
}

int ShellActivateDisplay()
{
    return 0;
}

RenderSurfaceBase* ShellDisplayTargetSurface()
{
    return nullptr;
}

bool ShellGyroscopeAvailable()
{
    return s_PlatformHooks.gyroscopeAvailable != nullptr ? s_PlatformHooks.gyroscopeAvailable() : HostSensors::Shared().IsGyroAvailable();
}

std::string ShellVendorIdentifier()
{
    if (s_PlatformHooks.vendorIdentifier != nullptr)
    {
        const char* identifier = s_PlatformHooks.vendorIdentifier();
        // A null from an installed hook becomes an empty string; the device profile is not asked
        // in that case.
        return identifier != nullptr ? identifier : "";
    }
    return HostCurrentDeviceProfile().vendorIdentifier;
}
