// Fuzz target for the ad provider's settings file: any text leaves settings a provider can run with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Services/AdProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    AdProviderConfig config;
    std::vector<std::string> messages;
    config.LoadFromText(text, "fuzz.ads", &messages);
    if (!std::isfinite(config.interstitialDelay) || config.interstitialDelay < 0 || !std::isfinite(config.bannerDelay) ||
        config.bannerDelay < 0)
        abort();
    return 0;
}
