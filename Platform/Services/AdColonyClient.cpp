/*
 * Keeps a cached flag for each zone and runs a cycle of request, play and request again through
 * the ad provider. Configure resets the flags and requests a video per zone; an answer sets the
 * zone's flag and reports availability; showing a video clears the flag, and its end reports the
 * result and requests the next. The callbacks carry the generation they were made in, which is how
 * those from before the latest Configure are told apart.
 */
#include "Platform/Services/AdColonyClient.h"

#include "Platform/Services/AdProvider.h"

namespace
{
constexpr const char* kAdColonyNetwork = "adcolony";
}

AdColonyClient& AdColonyClient::Shared()
{
    static AdColonyClient client;
    return client;
}

void AdColonyClient::Configure(const std::string&, const std::string&, const std::vector<std::string>& zones)
{
    ++m_Generation;
    m_ZoneCached.clear();
    for (const std::string& zone : zones)
        m_ZoneCached[zone] = false;
    for (const std::string& zone : zones)
        CacheZone(zone);
}

void AdColonyClient::CacheZone(const std::string& zone)
{
    AdProvider::Shared().Request(
        AdProvider::kRewardedVideo,
        [this, zone, generation = m_Generation](bool filled, const std::string&)
        {
            if (generation == m_Generation)
                ZoneAnswered(zone, filled);
        },
        kAdColonyNetwork);
}

void AdColonyClient::ZoneAnswered(const std::string& zone, bool filled)
{
    m_ZoneCached[zone] = filled;
    // The handler hears about the zone that just answered, not the zones together: true for one
    // may be followed by false for another.
    if (OnAdAvailabilityChange)
        OnAdAvailabilityChange(filled);
}

bool AdColonyClient::IsV4VCAvailable(const std::string& zone) const
{
    const auto found = m_ZoneCached.find(zone);
    return found != m_ZoneCached.end() && found->second;
}

void AdColonyClient::ShowV4VC(bool, const std::string& zone)
{
    if (!IsV4VCAvailable(zone))
        return Report(false);
    const bool playing = AdProvider::Shared().PlayVideo(
        [this, zone, generation = m_Generation](double watched, double length)
        {
            if (generation == m_Generation)
                VideoEnded(zone, watched, length);
        },
        kAdColonyNetwork);
    // Another video covers the game: this one stays cached.
    if (!playing)
        return Report(false);
    m_ZoneCached[zone] = false;
}

void AdColonyClient::VideoEnded(const std::string& zone, double watched, double length)
{
    // Only a full viewing succeeds: 30 of 30 seconds reports true, 12 of 30 false.
    Report(watched >= length);
    CacheZone(zone);
}

void AdColonyClient::Report(bool success)
{
    if (OnV4VCResult)
        OnV4VCResult(success);
}
