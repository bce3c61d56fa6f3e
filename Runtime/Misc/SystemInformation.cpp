/*
 * Answers questions about the device and the application by forwarding to the platform layer, the
 * script platform services and the host application. The memory size and the phone test are kept
 * in function-local statics, while the other functions ask again at each call. The idle timer pair
 * inverts the host's "disabled" flag.
 */
#include "Runtime/Misc/SystemInformation.h"

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostSystemUtilities.h"
#include "Platform/Host/HostUserFolders.h"
#include "Platform/System/PlatformMachine.h"
#include "Runtime/Core/ScriptPlatformServices.h"

std::string GetOperatingSystemString()
{
    return GetSystemName() + " " + GetSystemVersion();
}

std::string GetProcessorTypeString()
{
    const std::string machine = PlatformProcessorType();
    return machine.empty() ? std::string("UNKNOWN") : machine;
}

int GetProcessorCount()
{
    return QueryProcessorCount();
}

int GetPhysicalMemoryMB()
{
    // Shifting by 20 divides by 1,048,576 and drops the rest: 1,073,741,823 bytes give 1023.
    static const int megabytes = int(PlatformPhysicalMemoryBytes() >> 20);
    return megabytes;
}

std::string GetDocumentsDirectory()
{
    return GetScriptPlatformServices().persistentDataPath;
}

std::string GetCachesDirectory()
{
    return GetUserCachesPath();
}

std::string GetDeviceUniqueIdentifier()
{
    return GetScriptPlatformServices().deviceUniqueIdentifier;
}

bool SupportsVibration()
{
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    static const bool vibrates = GetDeviceModel().rfind("iPhone", 0) == 0;
    return vibrates;
}

bool IsIdleTimerEnabled()
{
    const HostApplication* application = HostApplication::GetShared();
    // Without a host application the timer counts as enabled, and SetIdleTimerEnabled does
    // nothing.
    return application == nullptr || !application->IsIdleTimerDisabled();
}

void SetIdleTimerEnabled(bool enabled)
{
    if (HostApplication* application = HostApplication::GetShared())
        application->SetIdleTimerDisabled(!enabled);
}
