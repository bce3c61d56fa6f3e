/*
 * Serves event logging and ads, which share little beyond the object. LogEvent and EndTimedEvent
 * build hits for m_Analytics, with m_TimedStarts linking a timed event's start to its end. On the
 * ad side, SetAdSpaces requests both spaces, SpaceAnswered records which are ready, and showAd
 * uses that up. Recache then only notifies the game, which has to call fetchAdForSpace itself to
 * get another ad. Ad callbacks from before the latest SetAdSpaces are ignored through
 * m_Generation.
 */
#include "Platform/Services/FlurryClient.h"

#include "Platform/Host/HostRunLoop.h"

namespace
{
constexpr const char* kFlurryNetwork = "flurry";
}

FlurryClient& FlurryClient::Shared()
{
    static FlurryClient client;
    return client;
}

double FlurryClient::Now() const
{
    // Without a main loop the time stays at 0, so timed events logged and ended that way get an
    // interval of 0.
    HostRunLoop* loop = HostRunLoop::GetMain();
    return loop ? loop->Now() : 0.0;
}

void FlurryClient::StartSession(const std::string& apiKey)
{
    if (m_Analytics.SessionRunning() && apiKey == m_ApiKey)
        return;
    m_ApiKey = apiKey;
    // Starts noted under the previous session must not be paired with ends in the new one.
    m_TimedStarts.clear();
    AnalyticsIdentity identity;
    identity.trackingCode = apiKey;
    m_Analytics.StartSession(identity);
}

void FlurryClient::LogEvent(const std::string& eventName, bool timed)
{
    LogEvent(eventName, Parameters(), timed);
}

void FlurryClient::LogEvent(const std::string& eventName, const Parameters& parameters, bool timed)
{
    AnalyticsHit hit;
    hit.category = eventName;
    hit.parameters = parameters;
    hit.timed = timed;
    // The start is noted only if the hit was accepted, so an event logged outside a session leaves
    // nothing pending. Logging the same name again restarts its time.
    if (m_Analytics.Send(std::move(hit)) && timed)
        m_TimedStarts[eventName] = Now();
}

void FlurryClient::EndTimedEvent(const std::string& eventName, const Parameters* parameters)
{
    AnalyticsHit hit;
    hit.kind = AnalyticsHit::Kind::Timing;
    hit.category = eventName;
    if (parameters)
        hit.parameters = *parameters;
    if (const auto started = m_TimedStarts.find(eventName); started != m_TimedStarts.end())
    {
        // The cast drops the fraction: 2.9 seconds are sent as 2.
        hit.value = int64_t(Now() - started->second);
        // Each start serves one end; a second end for the same name is sent without a value.
        m_TimedStarts.erase(started);
    }
    m_Analytics.Send(std::move(hit));
}

void FlurryClient::SetAge(int32_t age)
{
    m_Analytics.SetAge(age);
}

void FlurryClient::SetAdSpaces(const std::string& interstitialSpace, const std::string& videoSpace)
{
    // Has to change before the fetches below, so that they capture the new number while answers
    // for earlier spaces are dropped.
    ++m_Generation;
    m_InterstitialSpace = interstitialSpace;
    m_VideoSpace = videoSpace;
    m_InterstitialReady = false;
    m_VideoReady = false;
    fetchAdForSpace(m_InterstitialSpace, kFullScreen);
    fetchAdForSpace(m_VideoSpace, kFullScreen);
}

bool FlurryClient::IsVideoSpace(const std::string& space) const
{
    // If both spaces have the same name, it counts as the interstitial one, and the video is then
    // never marked ready.
    return space == m_VideoSpace && space != m_InterstitialSpace;
}

void FlurryClient::fetchAdForSpace(const std::string& space, int32_t)
{
    const bool video = IsVideoSpace(space);
    AdProvider::Shared().Request(
        video ? AdProvider::kRewardedVideo : AdProvider::kInterstitial,
        [this, space, generation = m_Generation](bool filled, const std::string&)
        {
            if (generation == m_Generation)
                SpaceAnswered(space, filled);
        },
        kFlurryNetwork);
}

void FlurryClient::SpaceAnswered(const std::string& space, bool filled)
{
    (IsVideoSpace(space) ? m_VideoReady : m_InterstitialReady) = filled;
    if (!filled)
        Recache(space);
}

void FlurryClient::Recache(const std::string& space)
{
    if (recacheHandler)
        recacheHandler(space);
}

bool FlurryClient::isAdAvailable(AdProvider::Kind kind) const
{
    // Any other kind, such as a banner, is never available.
    return kind == AdProvider::kInterstitial ? m_InterstitialReady : kind == AdProvider::kRewardedVideo && m_VideoReady;
}

void FlurryClient::showAd(AdProvider::Kind kind, ShowCallback callback)
{
    // Holding the callback by reference works because this helper runs only before showAd returns;
    // the video's callback runs later and captures a copy.
    const auto answer = [&callback](ShowResult result)
    {
        if (callback)
            callback(result);
    };
    if (!isAdAvailable(kind))
        return answer(ShowResult::NotReady);
    if (kind == AdProvider::kInterstitial)
    {
        m_InterstitialReady = false;
        AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds,
                                   [this, generation = m_Generation]
                                   {
                                       if (generation == m_Generation)
                                           Recache(m_InterstitialSpace);
                                   });
        // The caller hears Complete at once, while the request to fetch again waits until the show
        // time has passed.
        return answer(ShowResult::Complete);
    }
    const bool playing = AdProvider::Shared().PlayVideo(
        [this, callback, generation = m_Generation](double watched, double length)
        {
            if (generation != m_Generation)
                return;
            // The game is asked to refetch before it learns the result, and this happens for
            // skipped videos too.
            Recache(m_VideoSpace);
            if (callback)
                callback(watched >= length ? ShowResult::Complete : ShowResult::Skipped);
        },
        kFlurryNetwork);
    // Another video covers the game: this one stays in its space.
    if (!playing)
        return answer(ShowResult::Failed);
    m_VideoReady = false;
}
