#pragma once

#include "Platform/Services/AdClientEvent.h"

#include <cstdint>
#include <map>
#include <string>

// Chartboost's client on this machine: interstitials, rewarded videos and the more-apps page, each cached per
// location by the local ad provider under the network name "chartboost". Every outcome is an event; a rewarded
// video watched to its end raises its completion (with the reward) before its dismissal.
class ChartboostClient
{
public:
    static constexpr int32_t kReward = 1;

    static ChartboostClient& Shared();

    // Starts the client afresh: nothing is cached.
    void init(const std::string& androidAppId, const std::string& androidSignature, const std::string& appId,
              const std::string& appSignature, bool shouldRequestInterstitialsInFirstSession);

    void cacheInterstitial(const std::string& location);
    bool hasCachedInterstitial(const std::string& location) const;
    void showInterstitial(const std::string& location);
    void cacheRewardedVideo(const std::string& location);
    bool hasCachedRewardedVideo(const std::string& location) const;
    void showRewardedVideo(const std::string& location);
    void cacheMoreApps(const std::string& location);
    bool hasCachedMoreApps(const std::string& location) const;
    void showMoreApps(const std::string& location);

    // (location) or (location, error text); the completion gives the reward.
    AdClientEvent<const std::string&> didCacheInterstitialEvent;
    AdClientEvent<const std::string&, const std::string&> didFailToCacheInterstitialEvent;
    AdClientEvent<const std::string&> didFinishInterstitialEvent;
    AdClientEvent<const std::string&> didCacheMoreAppsEvent;
    AdClientEvent<const std::string&, const std::string&> didFailToCacheMoreAppsEvent;
    AdClientEvent<const std::string&> didFinishMoreAppsEvent;
    AdClientEvent<const std::string&> didCacheRewardedVideoEvent;
    AdClientEvent<const std::string&, const std::string&> didFailToLoadRewardedVideoEvent;
    AdClientEvent<const std::string&> didFinishRewardedVideoEvent;
    AdClientEvent<const std::string&, int32_t> didCompleteRewardedVideoEvent;

private:
    enum Kind
    {
        kInterstitialKind,
        kVideoKind,
        kMoreAppsKind,
    };
    void Cache(Kind kind, const std::string& location);
    void Answered(Kind kind, const std::string& location, bool filled, const std::string& error);
    bool IsCached(Kind kind, const std::string& location) const;
    // A full-screen page that closes itself after the interstitial's time.
    void ShowPage(Kind kind, const std::string& location);
    void VideoEnded(const std::string& location, double watched, double length);

    std::map<std::string, bool> m_Cached[3];
    uint64_t m_Generation = 0;
};
