#pragma once

#include "Platform/Services/AdClientEvent.h"

#include <cstdint>
#include <string>

// Vungle's client on this machine: one incentivised video cached at a time by the local ad provider under the
// network name "vungle", cached again after each one played.
class VungleClient
{
public:
    static VungleClient& Shared();

    // Starts the client afresh and caches a video.
    void init(const std::string& androidAppId, const std::string& iosAppId);
    bool isAdvertAvailable() const { return m_Cached; }
    void playAd(bool incentivized, const std::string& user);

    AdClientEvent<> onAdStartedEvent;
    AdClientEvent<> onAdEndedEvent;
    // Seconds watched and the video's length.
    AdClientEvent<double, double> onAdViewedEvent;
    AdClientEvent<> onCachedAdAvailableEvent;

private:
    void Cache();
    void VideoEnded(double watched, double length);

    bool m_Cached = false;
    uint64_t m_Generation = 0;
};
