#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// AdColony's client on this machine: rewarded videos ("V4VC") of the configured zones, cached and played by the
// local ad provider under the network name "adcolony". The client says when a zone's availability changes and how
// a played video ended through the two handlers the game sets.
class AdColonyClient
{
public:
    static AdColonyClient& Shared();

    // Starts the client afresh and caches a video for each zone.
    void Configure(const std::string& appVersion, const std::string& appId, const std::vector<std::string>& zones);
    bool IsV4VCAvailable(const std::string& zone) const;
    // Plays the zone's video; the result reaches OnV4VCResult (a failure when nothing could be played).
    void ShowV4VC(bool popup, const std::string& zone);

    // Each is one handler: setting it replaces the one before.
    std::function<void(bool available)> OnAdAvailabilityChange;
    std::function<void(bool success)> OnV4VCResult;

private:
    void CacheZone(const std::string& zone);
    void ZoneAnswered(const std::string& zone, bool filled);
    void VideoEnded(const std::string& zone, double watched, double length);
    void Report(bool success);

    std::map<std::string, bool> m_ZoneCached;
    // Answers for a client configured before are dropped.
    uint64_t m_Generation = 0;
};
