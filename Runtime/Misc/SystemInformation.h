#pragma once

#include <string>

// What the device says about itself, for the script API's SystemInfo and the hardware report alike. Values that
// cannot change while the application runs are computed on first use and kept.

// The system's name and version, "%s %s".
std::string GetOperatingSystemString();
// The processor's architecture name, "UNKNOWN" when it cannot be had.
std::string GetProcessorTypeString();
int GetProcessorCount();
// Physical memory in MiB, truncated.
int GetPhysicalMemoryMB();
// The application's Documents folder, where persistent data goes: the one the shell made (empty without one).
std::string GetDocumentsDirectory();
// The application's Caches folder.
std::string GetCachesDirectory();
// The install's identifier, as the shell keeps it.
std::string GetDeviceUniqueIdentifier();
// True on phones: the hardware model name begins with "iPhone".
bool SupportsVibration();
// The system's idle timer, which dims and locks an untouched device: true unless the application turned it off.
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);
