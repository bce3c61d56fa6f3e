#include "Runtime/Misc/SystemInformation.h"

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/System/PlatformMachine.h"
#include "Platform/System/PlatformThread.h"

std::string GetOperatingSystemString()
{
    const HostDeviceProfile& profile = HostCurrentDeviceProfile();
    return profile.systemName + " " + profile.systemVersion;
}

std::string GetProcessorTypeString()
{
    const std::string machine = PlatformProcessorType();
    return machine.empty() ? std::string("UNKNOWN") : machine;
}

int GetProcessorCount()
{
    return int(PlatformProcessorCount());
}

int GetPhysicalMemoryMB()
{
    static const int megabytes = int(PlatformPhysicalMemoryBytes() >> 20);
    return megabytes;
}

bool SupportsVibration()
{
    static const bool vibrates = HostCurrentDeviceProfile().model.rfind("iPhone", 0) == 0;
    return vibrates;
}

bool IsIdleTimerEnabled()
{
    const HostApplication* application = HostApplication::GetShared();
    return application == nullptr || !application->IsIdleTimerDisabled();
}

void SetIdleTimerEnabled(bool enabled)
{
    if (HostApplication* application = HostApplication::GetShared())
        application->SetIdleTimerDisabled(!enabled);
}
