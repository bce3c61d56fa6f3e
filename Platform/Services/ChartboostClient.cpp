/*
 * Caches and shows ads by kind and location, leaving the answers and the timing to AdProvider. A
 * cache call goes through Cache to Answered, which stores whether the location was filled and
 * raises the matching event. A show call needs that stored flag, uses it up and raises the finish
 * event later from a provider callback. Each callback carries the m_Generation it started under
 * and does nothing once init has moved the number on.
 */
#include "Platform/Services/ChartboostClient.h"

#include "Platform/Services/AdProvider.h"

namespace
{
constexpr const char* kChartboostNetwork = "chartboost";
}

ChartboostClient& ChartboostClient::Shared()
{
    static ChartboostClient client;
    return client;
}

void ChartboostClient::init(const std::string&, const std::string&, const std::string&, const std::string&, bool)
{
    // Requests and pages still pending are not cancelled; their callbacks hold the old number, so
    // they can neither refill the maps cleared here nor raise events.
    ++m_Generation;
    for (auto& cached : m_Cached)
        cached.clear();
}

bool ChartboostClient::IsCached(Kind kind, const std::string& location) const
{
    // Looking up with find leaves the map unchanged. An entry may exist and be false, after a
    // failed request or once its ad was shown, so finding it is not enough.
    const auto found = m_Cached[kind].find(location);
    return found != m_Cached[kind].end() && found->second;
}

void ChartboostClient::Cache(Kind kind, const std::string& location)
{
    // The more-apps page is a full-screen page like an interstitial.
    AdProvider::Shared().Request(
        kind == kVideoKind ? AdProvider::kRewardedVideo : AdProvider::kInterstitial,
        [this, kind, location, generation = m_Generation](bool filled, const std::string& error)
        {
            if (generation == m_Generation)
                Answered(kind, location, filled, error);
        },
        kChartboostNetwork);
}

void ChartboostClient::Answered(Kind kind, const std::string& location, bool filled, const std::string& error)
{
    // Stored before the event is raised, so a handler that asks whether the location is cached
    // sees the new state. A failed request also overwrites an ad cached there earlier.
    m_Cached[kind][location] = filled;
    switch (kind)
    {
    case kInterstitialKind:
        return filled ? didCacheInterstitialEvent.Raise(location)
                      : didFailToCacheInterstitialEvent.Raise(location, error);
    case kVideoKind:
        return filled ? didCacheRewardedVideoEvent.Raise(location)
                      : didFailToLoadRewardedVideoEvent.Raise(location, error);
    case kMoreAppsKind:
        return filled ? didCacheMoreAppsEvent.Raise(location) : didFailToCacheMoreAppsEvent.Raise(location, error);
    }
}

void ChartboostClient::cacheInterstitial(const std::string& location)
{
    Cache(kInterstitialKind, location);
}

bool ChartboostClient::hasCachedInterstitial(const std::string& location) const
{
    return IsCached(kInterstitialKind, location);
}

void ChartboostClient::showInterstitial(const std::string& location)
{
    ShowPage(kInterstitialKind, location);
}

void ChartboostClient::cacheMoreApps(const std::string& location)
{
    Cache(kMoreAppsKind, location);
}

bool ChartboostClient::hasCachedMoreApps(const std::string& location) const
{
    return IsCached(kMoreAppsKind, location);
}

void ChartboostClient::showMoreApps(const std::string& location)
{
    ShowPage(kMoreAppsKind, location);
}

void ChartboostClient::ShowPage(Kind kind, const std::string& location)
{
    // With nothing cached the call ends silently: no finish event follows.
    if (!IsCached(kind, location))
        return;
    // Used up when the page opens, not when it closes, so showing it again needs a new successful
    // cache call.
    m_Cached[kind][location] = false;
    AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds,
                               [this, kind, location, generation = m_Generation]
                               {
                                   if (generation != m_Generation)
                                       return;
                                   if (kind == kMoreAppsKind)
                                       didFinishMoreAppsEvent.Raise(location);
                                   else
                                       didFinishInterstitialEvent.Raise(location);
                               });
}

void ChartboostClient::cacheRewardedVideo(const std::string& location)
{
    Cache(kVideoKind, location);
}

bool ChartboostClient::hasCachedRewardedVideo(const std::string& location) const
{
    return IsCached(kVideoKind, location);
}

void ChartboostClient::showRewardedVideo(const std::string& location)
{
    if (!IsCached(kVideoKind, location))
        return;
    // When PlayVideo refuses, it never runs this callback, so the finish event is raised below
    // instead.
    const bool playing = AdProvider::Shared().PlayVideo(
        [this, location, generation = m_Generation](double watched, double length)
        {
            if (generation == m_Generation)
                VideoEnded(location, watched, length);
        },
        kChartboostNetwork);
    // Another video covers the game: this one is dismissed unseen and stays cached.
    if (!playing)
        return didFinishRewardedVideoEvent.Raise(location);
    // Cleared only after the video was accepted, which is what keeps a refused one cached.
    m_Cached[kVideoKind][location] = false;
}

void ChartboostClient::VideoEnded(const std::string& location, double watched, double length)
{
    // Watching 30 of 30 seconds raises the completion and then the finish; closing at 12 raises
    // the finish alone.
    if (watched >= length)
        didCompleteRewardedVideoEvent.Raise(location, kReward);
    didFinishRewardedVideoEvent.Raise(location);
}
