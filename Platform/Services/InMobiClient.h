#pragma once

#include "Platform/Services/AdClientEvent.h"

#include <cstdint>
#include <set>
#include <string>

// InMobi's client on this machine: interstitial units loaded by the local ad provider under the network name
// "inmobi". The client holds the ad it loaded last and presents that one. A unit whose ads are videos (set on the
// network's side on a device) plays them as rewarded videos.
class InMobiClient
{
public:
    static InMobiClient& Shared();

    // Starts the client afresh: nothing is loaded.
    void initialize(const std::string& appId);
    void SetVideoUnit(const std::string& unit);
    void loadInterstitialWithAppId(const std::string& unit);
    // Presents the ad loaded last; without one the presentation fails.
    void presentInterstitial();

    AdClientEvent<const std::string&> interstitialDidReceiveAdEvent;
    AdClientEvent<const std::string&> interstitialDidFailToReceiveAdEvent;
    AdClientEvent<> interstitialWillPresentScreenEvent;
    AdClientEvent<> interstitialDidFailToPresentScreenEvent;
    AdClientEvent<const std::string&> interstitialDidDismissScreenEvent;

private:
    void UnitAnswered(const std::string& unit, bool filled);
    void Dismissed(const std::string& unit);

    std::set<std::string> m_VideoUnits;
    std::string m_LoadedUnit;
    bool m_Loaded = false;
    uint64_t m_Generation = 0;
};
