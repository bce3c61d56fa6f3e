#include "Runtime/Core/ShellPlatformEntries.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostSensors.h"

namespace
{
ShellPlatformHooks s_Hooks;
}

void SetShellPlatformHooks(const ShellPlatformHooks& hooks)
{
    s_Hooks = hooks;
}

int ShellSelectedRenderingAPI()
{
    return s_Hooks.selectedRenderingAPI != nullptr ? s_Hooks.selectedRenderingAPI() : 0;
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
    return s_Hooks.gyroscopeAvailable != nullptr ? s_Hooks.gyroscopeAvailable() : HostSensors::Shared().IsGyroAvailable();
}

std::string ShellVendorIdentifier()
{
    if (s_Hooks.vendorIdentifier != nullptr)
    {
        const char* identifier = s_Hooks.vendorIdentifier();
        return identifier != nullptr ? identifier : "";
    }
    return HostCurrentDeviceProfile().vendorIdentifier;
}
