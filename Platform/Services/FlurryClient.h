#pragma once

#include "Platform/Services/AdProvider.h"
#include "Platform/Services/AnalyticsService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Flurry's client on this machine, which serves both analytics and ads. Analytics: a session started with the
// application's API key, whose events (with their parameters and timed flag), timed events' ends and the user's
// age go to its own analytics service, kept in memory. Ads: an interstitial space and a video space, fetched by
// the local ad provider under the network name "flurry". After a space's ad closed, its video ended or it failed
// to fill, the client asks the game to fetch the space again through the recache handler.
class FlurryClient
{
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    enum class ShowResult
    {
        Complete,
        Skipped,
        Failed,
        NotReady,
    };
    using ShowCallback = std::function<void(ShowResult)>;

    // The client's full-screen ad size.
    static constexpr int32_t kFullScreen = 3;

    static FlurryClient& Shared();

    // The key identifies the application to the service and is never logged. Starting again with the same key
    // keeps the session.
    void StartSession(const std::string& apiKey);
    void LogEvent(const std::string& eventName, bool timed);
    void LogEvent(const std::string& eventName, const Parameters& parameters, bool timed);
    // The interval of the event's timing hit is the whole seconds since its timed start on the run loop's clock;
    // an event that is not pending still gets its end, without an interval.
    void EndTimedEvent(const std::string& eventName, const Parameters* parameters);
    void SetAge(int32_t age);
    AnalyticsService& Analytics() { return m_Analytics; }

    // The ad spaces of the application, fetched at once; what was fetched for earlier spaces is dropped.
    void SetAdSpaces(const std::string& interstitialSpace, const std::string& videoSpace);
    void fetchAdForSpace(const std::string& space, int32_t size);
    // Whether the space of the kind (interstitial or rewarded video) holds an ad.
    bool isAdAvailable(AdProvider::Kind kind) const;
    // Shows the kind's ad: an interstitial is complete when it shows, a video when watched to its end; NotReady
    // without an ad.
    void showAd(AdProvider::Kind kind, ShowCallback callback);
    std::function<void(const std::string& space)> recacheHandler;

private:
    bool IsVideoSpace(const std::string& space) const;
    void SpaceAnswered(const std::string& space, bool filled);
    void Recache(const std::string& space);
    double Now() const;

    AnalyticsService m_Analytics;
    std::string m_ApiKey;
    std::map<std::string, double> m_TimedStarts;
    std::string m_InterstitialSpace;
    std::string m_VideoSpace;
    bool m_InterstitialReady = false;
    bool m_VideoReady = false;
    uint64_t m_Generation = 0;
};
