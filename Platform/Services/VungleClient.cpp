/*
 * Keeps one rewarded video ready from the shared ad provider and reports its playback as events.
 * Both init and the end of a video request a fill through Cache, and playAd uses up the cached
 * one. Provider callbacks carry the m_Generation of their request, so those from before the latest
 * init are ignored.
 */
#include "Platform/Services/VungleClient.h"

#include "Platform/Services/AdProvider.h"

namespace
{
constexpr const char* kVungleNetwork = "vungle";
}

VungleClient& VungleClient::Shared()
{
    static VungleClient client;
    return client;
}

void VungleClient::init(const std::string&, const std::string&)
{
    ++m_Generation;
    m_Cached = false;
    Cache();
}

void VungleClient::Cache()
{
    AdProvider::Shared().Request(
        AdProvider::kRewardedVideo,
        [this, generation = m_Generation](bool filled, const std::string&)
        {
            // An unfilled request is not repeated here; the next one comes from init or a video's
            // end.
            if (generation != m_Generation || !filled)
                return;
            m_Cached = true;
            onCachedAdAvailableEvent.Raise();
        },
        kVungleNetwork);
}

void VungleClient::playAd(bool, const std::string&)
{
    const double length = AdProvider::Shared().GetConfig().VideoLength(kVungleNetwork);
    if (!m_Cached)
        return onAdViewedEvent.Raise(0.0, length);
    const bool playing = AdProvider::Shared().PlayVideo(
        [this, generation = m_Generation](double watched, double duration)
        {
            if (generation == m_Generation)
                VideoEnded(watched, duration);
        },
        kVungleNetwork);
    // Another video covers the game: nothing was seen and this one stays cached.
    if (!playing)
        return onAdViewedEvent.Raise(0.0, length);
    m_Cached = false;
    onAdStartedEvent.Raise();
}

void VungleClient::VideoEnded(double watched, double length)
{
    onAdEndedEvent.Raise();
    // Requested before the viewed event, whose handlers may call init again.
    Cache();
    onAdViewedEvent.Raise(watched, length);
}
