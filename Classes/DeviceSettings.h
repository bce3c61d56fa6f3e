#pragma once

#include <string>

// Device generations, the values of the script API's generation enumeration.
enum DeviceGenerationValue
{
    deviceUnknown = 0,
    deviceiPhone = 1,
    deviceiPhone3G = 2,
    deviceiPhone3GS = 3,
    deviceiPodTouch1Gen = 4,
    deviceiPodTouch2Gen = 5,
    deviceiPodTouch3Gen = 6,
    deviceiPad1Gen = 7,
    deviceiPhone4 = 8,
    deviceiPodTouch4Gen = 9,
    deviceiPad2Gen = 10,
    deviceiPhone4S = 11,
    deviceiPad3Gen = 12,
    deviceiPhone5 = 13,
    deviceiPodTouch5Gen = 14,
    deviceiPadMini1Gen = 15,
    deviceiPad4Gen = 16,
    deviceiPhone5C = 17,
    deviceiPhone5S = 18,
    deviceiPad5Gen = 19,
    deviceiPadMini2Gen = 20,
    deviceiPhone6 = 21,
    deviceiPhone6Plus = 22,
    deviceiPadMini3Gen = 23,
    deviceiPadAir2 = 24,
    deviceiPhoneUnknown = 10001,
    deviceiPadUnknown = 10002,
    deviceiPodTouchUnknown = 10003,
};

// Answers about the device, computed on first use and kept. Strings are owned by the cache; null when the
// device profile does not offer the value.
const char* DeviceUniqueIdentifier();
const char* DeviceVendorIdentifier();
const char* DeviceName();
const char* DeviceSystemName();
const char* DeviceSystemVersion();
const char* DeviceModel();
int DeviceGeneration();
float ScreenDPI();
// The rendering resolution the player settings ask for on this device (from the main display's size), or the
// developer's size when one was set (0 by 0 sets none).
void ComputeTargetResolution(int* width, int* height);
void SetDeveloperRenderingSize(int width, int height);

// The pure rules behind the answers.
int ShellDeviceGenerationFromModel(const std::string& model);
float ScreenDPIForGeneration(int generation); // -1 for an unknown generation
void TargetResolutionFor(int targetResolution, int generation, float screenWidth, float screenHeight, int* width,
                         int* height);

// The preferences key of the device identifier: a random identifier made once and kept there, never derived
// from a hardware address. A device profile's "uniqueIdentifier" takes its place.
constexpr const char* kDeviceIdentifierPreferenceKey = "OrrinDeviceUniqueIdentifier";

// Drops every cached answer (a new device profile, tests).
void ResetDeviceSettingsCache();
