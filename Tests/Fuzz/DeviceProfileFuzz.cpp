// Fuzz target for the device profile (--device): any text leaves a usable profile (every bad field at its
// default, with a message) and version comparisons stay consistent.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostDeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HostDeviceProfile profile;
    std::vector<std::string> messages;
    profile.LoadFromText(text, "fuzz.device", &messages);
    if (!std::isfinite(profile.screenWidth) || !std::isfinite(profile.screenHeight) || !std::isfinite(profile.scale))
        abort();
    const std::string& version = profile.systemVersion;
    if (HostCompareVersions(version, version) != 0)
        abort();
    profile.SystemVersionAtLeast(version);
    return 0;
}
