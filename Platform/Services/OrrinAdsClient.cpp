/*
 * Keeps a rewarded video requested from the ad provider and plays it on demand, handing the
 * outcome to a callback. Initialize starts a new generation and may request a video, a fill sets
 * the ready flag, and Show uses that video up and requests the next one when it ends. Provider
 * callbacks carry the generation they began in, so an answer from before a later Initialize leaves
 * the new ready state alone.
 */
#include "Platform/Services/OrrinAdsClient.h"

#include "Platform/Services/AdProvider.h"

namespace
{
constexpr const char* kOrrinAdsNetwork = "orrinads";
}

OrrinAdsClient& OrrinAdsClient::Shared()
{
    static OrrinAdsClient client;
    return client;
}

void OrrinAdsClient::Initialize(const std::string&, bool)
{
    // Must come before Cache, which captures the number: a fill requested under generation 1 is
    // ignored once this makes it 2.
    ++m_Generation;
    m_Initialised = true;
    m_Ready = false;
    if (allowPrecache)
        Cache();
}

void OrrinAdsClient::Cache()
{
    AdProvider::Shared().Request(
        AdProvider::kRewardedVideo,
        [this, generation = m_Generation](bool filled, const std::string&)
        {
            if (generation == m_Generation)
                m_Ready = filled;
        },
        kOrrinAdsNetwork);
}

bool OrrinAdsClient::isReady(const std::string&) const
{
    return m_Initialised && m_Ready;
}

void OrrinAdsClient::Show(const std::string& zone, ShowOptions options)
{
    const auto report = [](const std::function<void(ShowResult)>& callback, ShowResult result)
    {
        if (callback)
            callback(result);
    };
    if (!isReady(zone))
        return report(options.resultCallback, ShowResult::Failed);
    const bool pause = options.pause && enginePause;
    const bool playing = AdProvider::Shared().PlayVideo(
        [this, report, pause, callback = options.resultCallback, generation = m_Generation](double watched,
                                                                                             double length)
        {
            // The engine paused for this video resumes whatever became of the service meanwhile.
            if (pause && enginePause)
                enginePause(false);
            if (generation != m_Generation)
                return;
            Cache();
            // A watched value of 30 against a length of 30 is Finished, 12 against 30 is Skipped.
            report(callback, watched >= length ? ShowResult::Finished : ShowResult::Skipped);
        },
        kOrrinAdsNetwork);
    // Another video covers the game: this one stays cached.
    if (!playing)
        return report(options.resultCallback, ShowResult::Failed);
    m_Ready = false;
    if (pause)
        enginePause(true);
}
