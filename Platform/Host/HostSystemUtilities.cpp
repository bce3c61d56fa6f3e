/*
 * Answers questions about the device from the current device profile, and about processors from
 * the thread layer. Nothing is cached here, so each answer follows the profile in force at the
 * time of the call. The generation code is worked out from the profile's model string, first by a
 * table and then by the family prefix.
 */
#include "Platform/Host/HostSystemUtilities.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/System/PlatformThread.h"

std::string GetDeviceModel()
{
    return HostCurrentDeviceProfile().model;
}

std::string GetDeviceName()
{
    return HostCurrentDeviceProfile().name;
}

std::string GetSystemName()
{
    return HostCurrentDeviceProfile().systemName;
}

std::string GetSystemVersion()
{
    return HostCurrentDeviceProfile().systemVersion;
}

bool IsSystemVersionInRange(const char* minimum, const char* maximum)
{
    const std::string version = GetSystemVersion();
    // The range is half open: from "7.0" to "8.0", version 7.1 is inside and 8.0 is outside, so
    // adjoining ranges never overlap.
    return HostCompareVersions(version, minimum) >= 0 && HostCompareVersions(version, maximum) < 0;
}

int QueryProcessorCount()
{
    return PlatformProcessorCount();
}

int32_t DeviceGenerationFromModel(const std::string& model)
{
    // Matched on the whole string, since the number before the comma does not settle the code:
    // "iPad2,4" gives 10 but "iPad2,5" gives 15.
    static const struct
    {
        const char* model;
        int32_t generation;
    } kModels[] = {
        {"iPhone1,1", 1},  {"iPhone1,2", 2},  {"iPhone2,1", 3},  {"iPhone3,1", 8},  {"iPhone3,2", 8},
        {"iPhone3,3", 8},  {"iPhone4,1", 11}, {"iPhone5,1", 13}, {"iPhone5,2", 13}, {"iPhone5,3", 17},
        {"iPhone5,4", 17}, {"iPhone6,1", 18}, {"iPhone6,2", 18}, {"iPhone7,2", 21}, {"iPhone7,1", 22},
        {"iPod1,1", 4},    {"iPod2,1", 5},    {"iPod3,1", 6},    {"iPod4,1", 9},    {"iPod5,1", 14},
        {"iPad1,1", 7},    {"iPad2,1", 10},   {"iPad2,2", 10},   {"iPad2,3", 10},   {"iPad2,4", 10},
        {"iPad2,5", 15},   {"iPad2,6", 15},   {"iPad2,7", 15},   {"iPad3,1", 12},   {"iPad3,2", 12},
        {"iPad3,3", 12},   {"iPad3,4", 16},   {"iPad3,5", 16},   {"iPad3,6", 16},   {"iPad4,1", 19},
        {"iPad4,2", 19},   {"iPad4,3", 19},   {"iPad4,4", 20},   {"iPad4,5", 20},   {"iPad4,6", 20},
        {"iPad4,7", 23},   {"iPad4,8", 23},   {"iPad4,9", 23},   {"iPad5,3", 24},   {"iPad5,4", 24},
    };
    for (const auto& entry : kModels)
        if (model == entry.model)
            return entry.generation;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It must follow the table, or listed models would get the family code too; "iPhone9,1"
    // is not listed and gives 10001.
    if (model.rfind("iPhone", 0) == 0)
        return 10001;
    if (model.rfind("iPad", 0) == 0)
        return 10002;
    if (model.rfind("iPod", 0) == 0)
        return 10003;
    return 0;
}

int32_t GetiPhoneGeneration()
{
    return DeviceGenerationFromModel(GetDeviceModel());
}
