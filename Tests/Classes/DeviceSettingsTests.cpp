#include "Classes/DeviceSettings.h"
#include "Classes/ShellServices.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Host/PreferencesStore.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

// Model strings map to generations and screen densities by the table; a wrong row gives scripts the wrong
// device and the keyboard the wrong size.
TEST(DeviceSettingsTest, GenerationAndDpiTable)
{
    struct Case
    {
        const char* model;
        int generation;
        float dpi;
    } cases[] = {
        {"iPhone5,2", deviceiPhone5, 326},   {"iPhone5,3", deviceiPhone5C, 326},  {"iPad4,4", deviceiPadMini2Gen, 326},
        {"iPad4,7", deviceiPadMini3Gen, 326}, {"iPad4,1", deviceiPad5Gen, 264},    {"iPad5,1", deviceiPadUnknown, 264},
        {"iPad5,3", deviceiPadAir2, 264},     {"iPhone1,2", deviceiPhoneUnknown, 326}, {"iPhone7,1", deviceiPhone6Plus, 401},
        {"iPhone7,2", deviceiPhone6, 326},    {"iPhone2,1", deviceiPhone3GS, 163}, {"iPad2,5", deviceiPadMini1Gen, 163},
        {"iPod5,1", deviceiPodTouch5Gen, 326}, {"x86_64", deviceUnknown, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(ShellDeviceGenerationFromModel(c.model), c.generation);
        EXPECT_EQ(ScreenDPIForGeneration(c.generation), c.dpi);
    }
}

// The player setting picks a scale per device or a fixed size.
TEST(DeviceSettingsTest, TargetResolution)
{
    struct Case
    {
        int setting, generation;
        float w, h;
        int ew, eh;
    } cases[] = {{3, deviceiPad1Gen, 768, 1024, 384, 512}, {3, deviceiPhone4, 640, 960, 384, 576},
                 {4, deviceiPhone6, 750, 1334, 750, 1334}, {5, deviceiPad2Gen, 768, 1024, 320, 480},
                 {7, deviceiPhone6, 750, 1334, 768, 1024}, {0, deviceiPhone6, 750.5f, 1334, 750, 1334}};
    for (const Case& c : cases)
    {
        int w = 0, h = 0;
        TargetResolutionFor(c.setting, c.generation, c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.setting;
        EXPECT_EQ(h, c.eh) << c.setting;
    }
}

// The device identifier is random, made once and kept in the preferences store; it never comes from a
// hardware address, so a second process reading the same store gets the same one. A profile's own identifier
// replaces it.
TEST(DeviceSettingsTest, IdentifierIsKeptInPreferences)
{
    ShellFixture shell;
    TempFolder folder("grum-prefs");
    ASSERT_TRUE(folder.Valid());
    const std::string file = folder / "prefs";
    PreferencesStore& prefs = GetPreferencesStore();
    ASSERT_TRUE(prefs.Open(file));
    ResetDeviceSettingsCache();
    std::string first = DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, HostCurrentDeviceProfile().linkAddress);
    ASSERT_TRUE(prefs.Open(file));
    ResetDeviceSettingsCache();
    EXPECT_EQ(std::string(DeviceUniqueIdentifier()), first);
    EXPECT_STREQ(DeviceModel(), "iPhone7,2");
    EXPECT_EQ(DeviceGeneration(), deviceiPhone6);
    EXPECT_EQ(ScreenDPI(), 326);
    HostCurrentDeviceProfile().uniqueIdentifier = "test-device-1";
    ResetDeviceSettingsCache();
    EXPECT_STREQ(DeviceUniqueIdentifier(), "test-device-1");
    prefs.Open("");
    ResetDeviceSettingsCache();
}

// The uncaught-exception line names the type and the message.
TEST(ShellServicesTest, UncaughtExceptionText)
{
    char text[128];
    EXPECT_STREQ(DescribeUncaughtException("std::runtime_error", "disk full", text, sizeof text),
                 "Uncaught exception: std::runtime_error: disk full");
}
