/*
 * Sends one report about the device and the app to a configured endpoint, as a URL-encoded form
 * over HTTPS. SendHardwareStatistics checks that a report is wanted and possible, marks it as
 * done, gathers the values, builds the body and starts the request in the caller's slot. The
 * process-wide functions do the same with one shared slot: after the send, the update function
 * polls the request to move the transfer on, and the release function drops it.
 */
#include "Runtime/Web/HardwareStatistics.h"

#include <cstdio>
#include <cstring>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/System/PlatformMd5.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/SystemInformation.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/TextEncoding.h"
#include "Runtime/Web/WWW.h"

namespace
{
WWW* g_HardwareStatisticsRequest = nullptr;

// The flag bits the receiver expects always, and the two that depend on the device.
constexpr uint32_t kAlwaysSetFlags = (1u << 6) | (1u << 7) | (1u << 11) | (1u << 30);
constexpr uint32_t kDepthTexturesFlag = 1u << 24;
constexpr uint32_t kShadowComparisonFlag = 1u << 25;

std::string Md5Hex(const std::string& text)
{
    uint8_t digest[16];
    ComputeMD5(text.data(), uint32_t(text.size()), digest);
    std::string hex;
    // Two hex digits and the terminating NUL; the 16 digest bytes give 32 lowercase characters.
    char pair[3];
    for (uint8_t byte : digest)
    {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

// The driver string once more at the end of the version string, after a separator, carries nothing new.
void RemoveDriverFromVersion(std::string& version, const std::string& driver)
{
    if (driver.empty())
        return;
    const size_t at = version.find(driver);
    // Erases the separator along with the driver: in "4.6 545.29" the driver "545.29" is found at
    // 4, so 7 characters go from 3 on and "4.6" stays. Below 2 there is no text before a separator
    // to keep.
    if (at != std::string::npos && at >= 2)
        version.erase(at - 1, driver.size() + 1);
}

bool HasStatisticsEndpoint(const ScriptPlatformServices& services)
{
    // The scheme prefix has 8 characters, so something must follow it.
    return services.statisticsEndpoint.rfind("https://", 0) == 0 && services.statisticsEndpoint.size() > 8 &&
           !services.statisticsHashKey.empty();
}
} // namespace

std::string EscapeFormValue(const std::string& text)
{
    static const char* const kReserved = "@&;:<>=?\"'/\\!#%+";
    std::string out;
    out.reserve(text.size());
    char escaped[4];
    // Unsigned, so that bytes of 0x80 and above compare as greater than 0x7E and not as negative.
    // Each byte of a UTF-8 character is escaped on its own: "é" becomes "%c3%a9", while "a b&c"
    // becomes "a+b%26c".
    for (unsigned char c : text)
    {
        if (c == ' ')
            out += '+';
        else if (c < 0x20 || c > 0x7E || std::strchr(kReserved, c) != nullptr)
        {
            std::snprintf(escaped, sizeof(escaped), "%%%02x", c);
            out += escaped;
        }
        else
            out += char(c);
    }
    return out;
}

HardwareStatisticsValues GatherHardwareStatistics()
{
    HardwareStatisticsValues values;
    const HostDeviceProfile& profile = HostCurrentDeviceProfile();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    values.os = GetOperatingSystemString();
    values.platform = GetRuntimePlatform();
    values.cpu = GetProcessorTypeString();
    values.gfxName = caps.rendererString;
    values.gfxVendor = caps.vendorString;
    values.gfxVersion = caps.versionString;
    values.gfxDriver = caps.driverVersionString;
    values.cpuCount = GetProcessorCount();
    values.ramMB = GetPhysicalMemoryMB();
    values.vramMB = int(caps.videoMemoryMB);
    // Without a screen manager the width and height keep the initial values of the struct.
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        values.screenWidth = screen->GetWidth();
        values.screenHeight = screen->GetHeight();
    }
    // With neither feature the flags are 64 + 128 + 2048 + 1073741824 = 1073744064; depth textures
    // add 16777216.
    values.flags = kAlwaysSetFlags | (caps.hasDepthTextures ? kDepthTexturesFlag : 0u) |
                   (caps.hasShadowSamplers ? kShadowComparisonFlag : 0u);
    if (const PlayerSettings* settings = GetPlayerSettingsPtr())
        values.appId = settings->iPhoneBundleIdentifier;
    // The install's random identifier: never a hardware address.
    values.uuid = GetDeviceUniqueIdentifier();
    values.model = profile.model;
    values.engineVersion = services.engineVersion;
    const BuildSettings* build = GetBuildSettingsPtr();
    values.build = build ? build->version : "0.0.0";
    return values;
}

// Takes the values by copy, so shortening gfxVersion leaves the caller's untouched.
std::string BuildHardwareStatisticsBody(HardwareStatisticsValues v, const std::string& hashKey)
{
    // Must come before the hash, which has to cover the same gfxVersion that the body sends.
    RemoveDriverFromVersion(v.gfxVersion, v.gfxDriver);
    // The key goes into the hash but not into the body. The hash takes the values in this fixed
    // order and before form escaping, so a change to either gives another hash for the same
    // device.
    const std::string hash = Md5Hex(hashKey + v.uuid + v.os + v.cpu + v.gfxName + v.gfxVendor + v.gfxVersion);
    char screen[32];
    std::snprintf(screen, sizeof(screen), "%u x %u", unsigned(v.screenWidth), unsigned(v.screenHeight));
    std::string body;
    body += "os=" + EscapeFormValue(v.os);
    body += "&cpu=" + EscapeFormValue(v.cpu);
    body += "&gfxname=" + EscapeFormValue(v.gfxName);
    body += "&gfxvendor=" + EscapeFormValue(v.gfxVendor);
    body += "&gfxversion=" + EscapeFormValue(v.gfxVersion);
    body += "&gfxdriver=" + EscapeFormValue(v.gfxDriver);
    body += "&cpucount=" + std::to_string(v.cpuCount);
    body += "&ram=" + std::to_string(v.ramMB);
    body += "&vram=" + std::to_string(v.vramMB);
    // A screen of 1920 by 1080 goes out as "1920+x+1080".
    body += "&screen=" + EscapeFormValue(screen);
    body += "&platform=" + std::to_string(v.platform);
    body += "&flags=" + std::to_string(v.flags);
    body += "&hash=" + hash;
    body += "&appId=" + EscapeFormValue(v.appId);
    body += "&uuid=" + v.uuid;
    body += "&model=" + v.model;
    body += "&orrin=" + v.engineVersion;
    body += "&build=" + v.build;
    return body;
}

void SendHardwareStatistics(WWW*& slot)
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (!IsInteractiveSession() || settings == nullptr || !settings->enableHWStatistics)
        return;
    // Without a secure endpoint and the key the report is not sent, and not marked as sent either.
    const ScriptPlatformServices& services = GetScriptPlatformServices();
    if (!HasStatisticsEndpoint(services))
        return;
    if (GetPrefYesNo("StatsDone", false))
        return;
    // Marked before the request exists, so a transfer that fails later is not tried again: the
    // next call stops at the check above.
    SetPrefYesNo("StatsDone", true);
    const std::string body = BuildHardwareStatisticsBody(GatherHardwareStatistics(), services.statisticsHashKey);
    std::string url = services.statisticsEndpoint;
    // All trailing slashes go, so that the path added below is joined by exactly one.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += "/HWStats.cgi";
    WWW::Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    // A request still in the slot is released first; overwriting the pointer would lose the
    // reference to it.
    ReleaseHardwareStatisticsRequest(slot);
    slot = WWW::Create(url.c_str(), body.data(), int32_t(body.size()), headers);
}

// Clearing the slot makes a second call do nothing, and an empty slot is accepted.
void ReleaseHardwareStatisticsRequest(WWW*& slot)
{
    if (slot != nullptr)
        slot->Release();
    slot = nullptr;
}

void SendProcessHardwareStatistics()
{
    SendHardwareStatistics(g_HardwareStatisticsRequest);
}

void UpdateProcessHardwareStatistics()
{
    // Asking moves the transfer on; the answer itself is not read.
    if (g_HardwareStatisticsRequest != nullptr)
        g_HardwareStatisticsRequest->IsDone();
}

void ReleaseProcessHardwareStatistics()
{
    ReleaseHardwareStatisticsRequest(g_HardwareStatisticsRequest);
}
