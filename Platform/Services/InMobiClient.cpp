/*
 * Turns loads into requests to the local ad provider and its answers into events. A filled answer
 * takes the single loaded slot, presenting empties it, and the dismissal follows when the video or
 * the show time ends. Callbacks carry the m_Generation they were made under, so those from before
 * an initialize are dropped.
 */
#include "Platform/Services/InMobiClient.h"

#include "Platform/Services/AdProvider.h"

namespace
{
constexpr const char* kInMobiNetwork = "inmobi";
}

InMobiClient& InMobiClient::Shared()
{
    static InMobiClient client;
    return client;
}

void InMobiClient::initialize(const std::string&)
{
    ++m_Generation;
    // Video units are forgotten too, so SetVideoUnit has to follow initialize.
    m_VideoUnits.clear();
    m_LoadedUnit.clear();
    m_Loaded = false;
}

void InMobiClient::SetVideoUnit(const std::string& unit)
{
    m_VideoUnits.insert(unit);
}

void InMobiClient::loadInterstitialWithAppId(const std::string& unit)
{
    AdProvider::Shared().Request(
        m_VideoUnits.count(unit) ? AdProvider::kRewardedVideo : AdProvider::kInterstitial,
        [this, unit, generation = m_Generation](bool filled, const std::string&)
        {
            if (generation == m_Generation)
                UnitAnswered(unit, filled);
        },
        kInMobiNetwork);
}

void InMobiClient::UnitAnswered(const std::string& unit, bool filled)
{
    // A failed load leaves an ad loaded earlier in place.
    if (!filled)
        return interstitialDidFailToReceiveAdEvent.Raise(unit);
    m_LoadedUnit = unit;
    m_Loaded = true;
    interstitialDidReceiveAdEvent.Raise(unit);
}

void InMobiClient::presentInterstitial()
{
    if (!m_Loaded)
        return interstitialDidFailToPresentScreenEvent.Raise();
    const std::string unit = m_LoadedUnit;
    // Emptied before the event, so an ad loaded by a handler is not wiped.
    m_Loaded = false;
    interstitialWillPresentScreenEvent.Raise();
    const auto dismissed = [this, unit, generation = m_Generation]
    {
        if (generation == m_Generation)
            Dismissed(unit);
    };
    // When no video starts, the timed presentation below takes over.
    if (m_VideoUnits.count(unit) &&
        AdProvider::Shared().PlayVideo([dismissed](double, double) { dismissed(); }, kInMobiNetwork))
        return;
    AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds, dismissed);
}

void InMobiClient::Dismissed(const std::string& unit)
{
    interstitialDidDismissScreenEvent.Raise(unit);
}
