/*
 * Answers questions about the device from the host's device profile and keeps the answers in one
 * shared cache, so later calls repeat the first result. The model string leads to a generation,
 * and the generation to a pixel density and, with the main display's size, to a rendering
 * resolution. The unique identifier has a second source, the preferences store, for a profile that
 * gives none. Returned strings point into the cache, so they hold only until
 * ResetDeviceSettingsCache.
 */
#include "Classes/DeviceSettings.h"

#include "Classes/Orrin/DisplayManager.h"
#include "Classes/ShellEngine.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/System/PlatformUuid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Each string has its own flag, which is set once a non-empty value has been stored.
struct Cache
{
    std::string uniqueIdentifier, vendorIdentifier, name, systemName, systemVersion, model;
    bool haveUnique = false, haveVendor = false, haveName = false, haveSystemName = false, haveSystemVersion = false,
         haveModel = false;
    // 0 is deviceUnknown and also means "not worked out yet", so an unrecognised model is looked
    // up again on each call.
    int generation = 0;
    // Negative means not worked out; the -1 of an unknown generation is therefore asked for again
    // too.
    float dpi = -1;
} g_Cache;

// A developer's rendering size, which stands in for the player settings' (0: none).
int g_DeveloperRenderWidth = 0;
int g_DeveloperRenderHeight = 0;

// Keeps the first non-empty source and ignores later ones until the cache is reset. An empty
// source leaves the flag unset and gives null, so a later call tries again.
const char* Cached(bool& have, std::string& value, const std::string& source)
{
    if (!have && !source.empty())
    {
        value = source;
        have = true;
    }
    return have ? value.c_str() : nullptr;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, strlen(prefix), prefix) == 0;
}

// The number after the comma: 7 for "iPad4,7", 0 for a model without a comma.
int Minor(const std::string& model)
{
    size_t comma = model.find(',');
    return comma == std::string::npos ? 0 : atoi(model.c_str() + comma + 1);
}
} // namespace

const char* DeviceVendorIdentifier()
{
    return Cached(g_Cache.haveVendor, g_Cache.vendorIdentifier, HostCurrentDeviceProfile().vendorIdentifier);
}

const char* DeviceUniqueIdentifier()
{
    if (g_Cache.haveUnique)
        return g_Cache.uniqueIdentifier.c_str();
    // The profile's identifier goes first, and the preferences are then neither read nor written.
    if (!HostCurrentDeviceProfile().uniqueIdentifier.empty())
        return Cached(g_Cache.haveUnique, g_Cache.uniqueIdentifier, HostCurrentDeviceProfile().uniqueIdentifier);
    PreferencesStore& prefs = GetPreferencesStore();
    std::string id = prefs.GetString(kDeviceIdentifierPreferenceKey, "");
    // 36 is the length of a UUID in canonical text form. A missing entry, or one of another
    // length, is replaced by a new identifier.
    if (id.size() != 36)
    {
        uint8_t bytes[kPlatformUuidSize];
        // Nothing is cached on failure, so the next call tries again.
        if (!PlatformCreateUuid(bytes))
            return nullptr;
        id = PlatformUuidToCanonicalString(bytes);
        prefs.SetString(kDeviceIdentifierPreferenceKey, id);
        // Saved at once: a run that ends without its final save still keeps the identifier it handed out.
        std::string error;
        // A failed save is only reported; this run still uses the new identifier.
        if (!prefs.Flush(&error))
            fprintf(stderr, "grum: %s\n", error.c_str());
    }
    g_Cache.uniqueIdentifier = id;
    g_Cache.haveUnique = true;
    return g_Cache.uniqueIdentifier.c_str();
}

const char* DeviceName()
{
    return Cached(g_Cache.haveName, g_Cache.name, HostCurrentDeviceProfile().name);
}

const char* DeviceSystemName()
{
    return Cached(g_Cache.haveSystemName, g_Cache.systemName, HostCurrentDeviceProfile().systemName);
}

const char* DeviceSystemVersion()
{
    return Cached(g_Cache.haveSystemVersion, g_Cache.systemVersion, HostCurrentDeviceProfile().systemVersion);
}

const char* DeviceModel()
{
    return Cached(g_Cache.haveModel, g_Cache.model, HostCurrentDeviceProfile().model);
}

// Exact models and narrower prefixes are tested first, the bare family names last. Moving a family
// test up would hide the models below it.
int ShellDeviceGenerationFromModel(const std::string& m)
{
    int minor = Minor(m);
    if (m == "iPhone2,1")
        return deviceiPhone3GS;
    if (StartsWith(m, "iPhone3,"))
        return deviceiPhone4;
    if (StartsWith(m, "iPhone4,"))
        return deviceiPhone4S;
    // "iPhone5,2" gives deviceiPhone5, "iPhone5,3" deviceiPhone5C.
    if (StartsWith(m, "iPhone5,"))
        return minor < 3 ? deviceiPhone5 : deviceiPhone5C;
    if (StartsWith(m, "iPhone6,"))
        return deviceiPhone5S;
    if (StartsWith(m, "iPhone7,2"))
        return deviceiPhone6;
    if (StartsWith(m, "iPhone7,1"))
        return deviceiPhone6Plus;
    if (m == "iPod1,1")
        return deviceiPodTouch1Gen;
    if (m == "iPod2,1")
        return deviceiPodTouch2Gen;
    if (m == "iPod3,1")
        return deviceiPodTouch3Gen;
    if (m == "iPod4,1")
        return deviceiPodTouch4Gen;
    if (StartsWith(m, "iPod5,"))
        return deviceiPodTouch5Gen;
    if (m == "iPad1,1")
        return deviceiPad1Gen;
    if (StartsWith(m, "iPad2,"))
        return minor < 5 ? deviceiPad2Gen : deviceiPadMini1Gen;
    if (StartsWith(m, "iPad3,"))
        return minor < 4 ? deviceiPad3Gen : deviceiPad4Gen;
    // Minor numbers up to 3 give deviceiPad5Gen, 4 to 6 deviceiPadMini2Gen, and 7 upwards
    // deviceiPadMini3Gen.
    if (StartsWith(m, "iPad4,"))
        return minor < 4 ? deviceiPad5Gen : (minor <= 6 ? deviceiPadMini2Gen : deviceiPadMini3Gen);
    // "iPad5,1" and "iPad5,2" fail the minor test and end as deviceiPadUnknown.
    if (StartsWith(m, "iPad5,") && minor >= 3)
        return deviceiPadAir2;
    // A known family with an unlisted model, such as "iPhone8,1", still gets a value that
    // ScreenDPIForGeneration can answer.
    if (StartsWith(m, "iPhone"))
        return deviceiPhoneUnknown;
    if (StartsWith(m, "iPad"))
        return deviceiPadUnknown;
    if (StartsWith(m, "iPod"))
        return deviceiPodTouchUnknown;
    return deviceUnknown;
}

int DeviceGeneration()
{
    if (g_Cache.generation == deviceUnknown)
    {
        const char* model = DeviceModel();
        g_Cache.generation = ShellDeviceGenerationFromModel(model ? model : "");
    }
    return g_Cache.generation;
}

float ScreenDPIForGeneration(int g)
{
    switch (g)
    {
    case deviceiPhone:
    case deviceiPhone3G:
    case deviceiPhone3GS:
    case deviceiPodTouch1Gen:
    case deviceiPodTouch2Gen:
    case deviceiPodTouch3Gen:
    case deviceiPadMini1Gen: return 163;
    case deviceiPad1Gen:
    case deviceiPad2Gen: return 132;
    case deviceiPhone4:
    case deviceiPodTouch4Gen:
    case deviceiPhone4S:
    case deviceiPhone5:
    case deviceiPodTouch5Gen:
    case deviceiPhone5C:
    case deviceiPhone5S:
    case deviceiPadMini2Gen:
    case deviceiPhone6:
    case deviceiPadMini3Gen:
    case deviceiPhoneUnknown:
    case deviceiPodTouchUnknown: return 326;
    case deviceiPad3Gen:
    case deviceiPad4Gen:
    case deviceiPad5Gen:
    case deviceiPadAir2:
    case deviceiPadUnknown: return 264;
    case deviceiPhone6Plus: return 401;
    default: return -1;
    }
}

float ScreenDPI()
{
    if (g_Cache.dpi < 0)
        g_Cache.dpi = ScreenDPIForGeneration(DeviceGeneration());
    return g_Cache.dpi;
}

// Settings 3 and 4 scale the screen, with lower factors for two generations; 5 to 7 are fixed
// sizes whatever the screen; others keep the screen's size. Setting 3 on deviceiPad1Gen turns 768
// by 1024 into 384 by 512. Fractions are cut off, not rounded.
void TargetResolutionFor(int setting, int g, float screenWidth, float screenHeight, int* width, int* height)
{
    float scale = 1.0f;
    switch (setting)
    {
    case 3: scale = g == deviceiPhone4 ? 0.6f : (g == deviceiPad1Gen ? 0.5f : 0.75f); break;
    case 4: scale = g == deviceiPhone4 ? 0.8f : (g == deviceiPad1Gen ? 0.75f : 1.0f); break;
    case 5: *width = 320, *height = 480; return;
    case 6: *width = 640, *height = 960; return;
    case 7: *width = 768, *height = 1024; return;
    default: break;
    }
    *width = (int)(screenWidth * scale);
    *height = (int)(screenHeight * scale);
}

// Both sides are stored or neither: 800 by 0 stores 0 by 0. ComputeTargetResolution relies on this
// when it tests the width alone.
void SetDeveloperRenderingSize(int width, int height)
{
    g_DeveloperRenderWidth = width > 0 && height > 0 ? width : 0;
    g_DeveloperRenderHeight = width > 0 && height > 0 ? height : 0;
}

void ComputeTargetResolution(int* width, int* height)
{
    if (g_DeveloperRenderWidth > 0)
    {
        *width = g_DeveloperRenderWidth;
        *height = g_DeveloperRenderHeight;
        return;
    }
    ShellEngine* engine = ShellEngine::Get();
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    // Without a main display the size is 0 by 0, so only the fixed-size settings give a usable
    // resolution.
    HostSize size = main ? main->screenSize() : HostSize{0, 0};
    TargetResolutionFor(engine ? engine->ShellTargetResolutionSetting() : 0, DeviceGeneration(), size.width,
                        size.height, width, height);
}

// Clears the developer's rendering size as well as the cached answers.
void ResetDeviceSettingsCache()
{
    g_Cache = Cache();
    SetDeveloperRenderingSize(0, 0);
}
