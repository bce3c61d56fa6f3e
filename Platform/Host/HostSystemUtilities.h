#pragma once

#include <cstdint>
#include <string>

// What the engine asks the platform about the device it runs on, as the host's device profile describes it.
std::string GetDeviceModel();
std::string GetDeviceName();
std::string GetSystemName();
std::string GetSystemVersion();
// True when the system version, compared number by number, is not below `minimum` and is below `maximum`.
bool IsSystemVersionInRange(const char* minimum, const char* maximum);
// The processors this process may run on; 0 when the query fails.
int QueryProcessorCount();

// The iPhoneGeneration code of a hardware model ("iPhone7,2" is iPhone6, 21); the unknown codes of the family
// for newer models, 0 for anything else.
int32_t DeviceGenerationFromModel(const std::string& model);
// The generation of the device the process runs on, from its hardware model name.
int32_t GetiPhoneGeneration();
