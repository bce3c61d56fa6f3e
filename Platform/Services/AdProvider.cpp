/*
 * Plays the part of the ad networks on this machine, with timers on the host run loop standing in
 * for their servers. Settings read from a text file decide whether a request is filled, how long
 * its answer takes and how long a video lasts. A request becomes a timer that delivers the answer;
 * a video becomes a timer that ends it, unless the close control or the escape key does so sooner.
 * While a video plays, touches and keys are kept from the game.
 */
#include "Platform/Services/AdProvider.h"

#include "Platform/Host/HostConfigFile.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostKeys.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Services/AdVideoView.h"

#include <algorithm>

namespace
{
// `out` is written only on success, so a rejected line leaves the default or the earlier value in
// place.
bool ReadSeconds(const HostConfigEntry& e, double& out, std::vector<std::string>* messages, const std::string& source)
{
    float value = 0;
    if (!HostParseConfigFloat(e.value, value) || value < 0 || value > 3600)
    {
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key +
                                " must be a number of seconds from 0 to 3600");
        return false;
    }
    out = value;
    return true;
}

// Follows the pattern of ReadSeconds, but the range starts at 1: a zero delay is accepted, a zero
// size is not.
bool ReadSize(const HostConfigEntry& e, float& out, std::vector<std::string>* messages, const std::string& source)
{
    float value = 0;
    if (!HostParseConfigFloat(e.value, value) || value < 1 || value > 4096)
    {
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key +
                                " must be a size from 1 to 4096 points");
        return false;
    }
    out = value;
    return true;
}
// `field` is the key without its network prefix, "delay" for "admob.delay"; the messages use the
// full key from the entry.
bool ReadNetworkSetting(const HostConfigEntry& e, const std::string& field, AdProviderConfig::Network& network,
                        std::vector<std::string>* messages, const std::string& source)
{
    double seconds = 0;
    if (field == "fill")
    {
        bool value = false;
        if (HostParseConfigBool(e.value, value))
        {
            network.fill = value;
            return true;
        }
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key + " must be yes or no");
        return false;
    }
    // The name is checked before the number, so a misspelt key is reported as unknown and not as a
    // bad value.
    if (field != "delay" && field != "length")
    {
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": unknown key \"" + e.key + "\"");
        return false;
    }
    if (!ReadSeconds(e, seconds, messages, source))
        return false;
    (field == "delay" ? network.delay : network.length) = seconds;
    return true;
}
} // namespace

bool AdProviderConfig::IsKnownNetwork(const std::string& name)
{
    static const char* const kNetworks[] = {"adcolony", "admob", "chartboost", "flurry",
                                            "inmobi",   "orrinads", "vungle", "iads"};
    for (const char* known : kNetworks)
        if (name == known)
            return true;
    return false;
}

bool AdProviderConfig::Fills(int kind, const std::string& network) const
{
    if (const auto found = networks.find(network); found != networks.end() && found->second.fill)
        return *found->second.fill;
    // A kind that is neither interstitial nor banner takes the video setting.
    return kind == AdProvider::kInterstitial ? interstitialFill : kind == AdProvider::kBanner ? bannerFill : videoFill;
}

double AdProviderConfig::Delay(int kind, const std::string& network) const
{
    if (const auto found = networks.find(network); found != networks.end() && found->second.delay)
        return *found->second.delay;
    return kind == AdProvider::kInterstitial ? interstitialDelay : kind == AdProvider::kBanner ? bannerDelay : videoDelay;
}

double AdProviderConfig::VideoLength(const std::string& network) const
{
    if (const auto found = networks.find(network); found != networks.end() && found->second.length)
        return *found->second.length;
    return videoLength;
}

bool AdProviderConfig::Load(const std::string& path, std::vector<std::string>* messages)
{
    std::string text, reason;
    if (!HostReadConfigText(path, text, &reason))
    {
        if (messages)
            messages->push_back(path + ": cannot read the ad provider settings (" + reason + "); using the defaults");
        return false;
    }
    return LoadFromText(text, path, messages);
}

// A bad line is reported and passed over, so the good lines take effect even when the result is
// false. Settings that the text leaves out keep the values they had.
bool AdProviderConfig::LoadFromText(const std::string& text, const std::string& source,
                                    std::vector<std::string>* messages)
{
    HostConfig config = HostParseConfig(text, source);
    bool ok = config.errors.empty();
    if (messages)
        messages->insert(messages->end(), config.errors.begin(), config.errors.end());
    for (const HostConfigEntry& e : config.entries)
    {
        bool good = true;
        // The exact keys are tried first. What remains is read as a network setting only when the
        // part before the first dot is a known network, so "admob.delay" is one and "video.speed"
        // ends as an unknown key.
        if (e.key == "interstitial.fill" || e.key == "banner.fill" || e.key == "video.fill")
        {
            bool value = false;
            good = HostParseConfigBool(e.value, value);
            if (good)
                (e.key == "banner.fill" ? bannerFill : e.key == "video.fill" ? videoFill : interstitialFill) = value;
            else if (messages)
                messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key + " must be yes or no");
        }
        else if (e.key == "interstitial.delay")
            good = ReadSeconds(e, interstitialDelay, messages, source);
        else if (e.key == "interstitial.showSeconds")
            good = ReadSeconds(e, interstitialShowSeconds, messages, source);
        else if (e.key == "video.delay")
            good = ReadSeconds(e, videoDelay, messages, source);
        else if (e.key == "video.length")
            good = ReadSeconds(e, videoLength, messages, source);
        else if (e.key == "video.watchedSeconds")
            good = ReadSeconds(e, videoWatchedSeconds, messages, source);
        else if (e.key == "banner.delay")
            good = ReadSeconds(e, bannerDelay, messages, source);
        else if (e.key == "banner.width")
            good = ReadSize(e, bannerPortrait.width, messages, source);
        else if (e.key == "banner.height")
            good = ReadSize(e, bannerPortrait.height, messages, source);
        else if (e.key == "banner.landscapeWidth")
            good = ReadSize(e, bannerLandscape.width, messages, source);
        else if (e.key == "banner.landscapeHeight")
            good = ReadSize(e, bannerLandscape.height, messages, source);
        else if (e.key == "mediumRectangle.width")
            good = ReadSize(e, mediumRectangle.width, messages, source);
        else if (e.key == "mediumRectangle.height")
            good = ReadSize(e, mediumRectangle.height, messages, source);
        else if (e.key == "noFillError")
            noFillError = e.value;
        else if (const size_t dot = e.key.find('.'); dot != std::string::npos && IsKnownNetwork(e.key.substr(0, dot)))
            good = ReadNetworkSetting(e, e.key.substr(dot + 1), networks[e.key.substr(0, dot)], messages, source);
        else
        {
            good = false;
            if (messages)
                messages->push_back(source + ":" + std::to_string(e.line) + ": unknown key \"" + e.key + "\"");
        }
        ok = ok && good;
    }
    return ok;
}

AdProvider& AdProvider::Shared()
{
    static AdProvider provider;
    return provider;
}

// A loop held in m_Loop takes the place of the main one. The result can be null, which the callers
// check.
HostRunLoop* AdProvider::Loop() const
{
    return m_Loop ? m_Loop : HostRunLoop::GetMain();
}

// The outcome and the delay are settled here, not when the timer fires, so a later change of
// settings does not alter a pending answer. A result of 0 means that nothing was scheduled and
// `answer` will not be called.
AdRequestId AdProvider::Request(Kind kind, Answer answer, const std::string& network)
{
    HostRunLoop* loop = Loop();
    if (!loop || !answer)
        return 0;
    AdRequestId id = m_NextId++;
    const bool filled = m_Config.Fills(kind, network);
    const double delay = m_Config.Delay(kind, network);
    std::string error = filled ? std::string() : m_Config.noFillError;
    m_Pending[id] = loop->AddTimer(delay, 0, [this, id, filled, error, answer = std::move(answer)] {
        // The entry goes before the callback runs, so an answer that cancels its own id finds
        // nothing to cancel.
        m_Pending.erase(id);
        answer(filled, error);
    });
    return id;
}

void AdProvider::Cancel(AdRequestId id)
{
    auto it = m_Pending.find(id);
    if (it == m_Pending.end())
        return;
    if (HostRunLoop* loop = Loop())
        loop->CancelTimer(it->second);
    m_Pending.erase(it);
}

// One video plays at a time. On false, `ended` is dropped without being called.
bool AdProvider::PlayVideo(VideoEnded ended, const std::string& network)
{
    HostRunLoop* loop = Loop();
    if (!loop || !ended || IsVideoPlaying())
        return false;
    const double length = m_Config.VideoLength(network);
    // The viewing time is capped at the length: with a length of 30, a setting of 45 gives 30, a
    // full viewing, and a setting of 10 gives 10.
    const double watched = m_Config.videoWatchedSeconds < length ? m_Config.videoWatchedSeconds : length;
    m_Video.start = loop->Now();
    m_Video.length = length;
    m_Video.ended = std::move(ended);
    m_Video.timer = loop->AddTimer(watched, 0, [this, watched] {
        // Cleared before EndVideo, because the callback may start another video, and clearing
        // afterwards would wipe out the new timer's id.
        m_Video.timer = 0;
        EndVideo(watched);
    });
    return true;
}

void AdProvider::CloseVideo()
{
    if (!IsVideoPlaying())
        return;
    HostRunLoop* loop = Loop();
    // The time is taken from the clock, not from the settings: a video closed 12 seconds in
    // reports 12. Without a loop it reports 0.
    const double watched = loop ? loop->Now() - m_Video.start : 0;
    if (loop)
        loop->CancelTimer(m_Video.timer);
    m_Video.timer = 0;
    EndVideo(watched);
}

bool AdProvider::GetVideoProgress(double& played, double& length) const
{
    HostRunLoop* loop = Loop();
    if (!IsVideoPlaying() || !loop)
        return false;
    length = m_Video.length;
    // The clock may have passed the end before the timer is served, so the progress is held
    // between 0 and the length.
    played = std::clamp(loop->Now() - m_Video.start, 0.0, length);
    return true;
}

// The square lies one inset in from the right edge: a width of 320, an inset of 10 and a size of
// 30 would put its left side at 280. The video's layout and the touch test both use this
// rectangle, so they agree on where the control is.
HostRect AdProvider::GetVideoCloseControl() const
{
    float width = 0;
    if (const HostScreen* screen = HostScreenList::Shared().GetMain())
        width = screen->bounds.size.width;
    HostRect control;
    control.origin = {width - kVideoCloseInset - kVideoCloseSize, kVideoCloseInset};
    control.size = {kVideoCloseSize, kVideoCloseSize};
    return control;
}

// On false, with no main screen or no video playing, `frame` is left as it was.
bool AdProvider::GetVideoFrame(AdVideoFrame& frame) const
{
    double played = 0, length = 0;
    const HostScreen* screen = HostScreenList::Shared().GetMain();
    if (!screen || !GetVideoProgress(played, length))
        return false;
    frame = LayOutAdVideo(screen->bounds.size, played, length, GetVideoCloseControl());
    return true;
}

void AdProvider::EndVideo(double watched)
{
    // The callback may start the next video, so the finished one is cleared first.
    VideoEnded ended = std::move(m_Video.ended);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    m_Video.ended = nullptr;
    if (ended)
        ended(watched, m_Video.length);
}

// Returns true for an event that the video keeps, which includes the one that closes it.
bool AdProvider::HandleInputWhileShowing(const HostInputEvent& event)
{
    const bool touch = event.type == HostInputEventType::kTouch;
    // A finger that touched the video stays the video's until it lifts, after the video closed too.
    if (touch && m_VideoFingers.count(event.touchId))
    {
        // Phases other than these three end the touch. The finger is then forgotten, but its last
        // event is still kept, as the game was not given the touch's beginning.
        if (event.phase != kHostTouchBegan && event.phase != kHostTouchMoved && event.phase != kHostTouchStationary)
            m_VideoFingers.erase(event.touchId);
        return true;
    }
    if (!IsVideoPlaying())
        return false;
    // Noted before the close test below: a touch on the close control ends the video at once, and
    // the rest of that touch must still be caught by the check above.
    if (touch && event.phase == kHostTouchBegan)
        m_VideoFingers.insert(event.touchId);
    // Escape closes the video on release, not on press. Closing on press would end the video first
    // and let the release through to the game.
    const bool key = event.type == HostInputEventType::kKeyDown || event.type == HostInputEventType::kKeyUp;
    // A stray touch must not cut the video short: only its close control does.
    if ((touch && event.phase == kHostTouchBegan && GetVideoCloseControl().Contains({event.x, event.y})) ||
        (event.type == HostInputEventType::kKeyUp && event.keyCode == kHostKeyEscape))
        CloseVideo();
    // Every touch and key the covered game would have had is the video's.
    return touch || key;
}

// Returns 0 when there is no loop, and the callback is then dropped.
uint64_t AdProvider::After(double seconds, std::function<void()> callback)
{
    HostRunLoop* loop = Loop();
    return loop ? loop->AddTimer(seconds, 0, std::move(callback)) : 0;
}

// Zero is ignored, so a caller can pass on what After returned without checking it.
void AdProvider::CancelAfter(uint64_t timer)
{
    if (HostRunLoop* loop = Loop(); loop && timer)
        loop->CancelTimer(timer);
}
