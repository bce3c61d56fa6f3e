#pragma once

#include "Platform/Host/HostGeometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HostRunLoop;
struct AdVideoFrame;
struct HostInputEvent;

// How the local ad provider answers, read from a file in the host's config format:
//
//     interstitial.fill = yes        # whether an interstitial request gets an ad
//     interstitial.delay = 0.5       # seconds until a request is answered
//     interstitial.showSeconds = 5   # a shown interstitial closes itself after this long; 0 waits for Close
//     video.fill = yes               # whether a rewarded video request gets a video
//     video.delay = 0.5              # seconds until a video request is answered
//     video.length = 30              # seconds a rewarded video runs
//     video.watchedSeconds = 30      # seconds the viewer watches before closing it; a tap on the video's
//                                    # close control or the back key while it plays closes it sooner
//     banner.fill = yes
//     banner.delay = 0.5
//     banner.width = 320             # standard banner, portrait, points
//     banner.height = 50
//     banner.landscapeWidth = 480
//     banner.landscapeHeight = 32
//     mediumRectangle.width = 300
//     mediumRectangle.height = 250
//     noFillError = "No ad inventory available"
//     vungle.fill = no               # one ad network's answers: its fill, its delay and its videos' length, in
//     vungle.delay = 2               # place of the ad kind's (networks: adcolony, admob, chartboost, flurry,
//     vungle.length = 15             # inmobi, orrinads, vungle, iads)
//
// A missing file, a malformed line, an unknown key or a value out of range gives a message and keeps that
// field's default.
struct AdProviderConfig
{
    bool interstitialFill = true;
    double interstitialDelay = 0.5;
    double interstitialShowSeconds = 5;
    bool videoFill = true;
    double videoDelay = 0.5;
    double videoLength = 30;
    double videoWatchedSeconds = 30;
    bool bannerFill = true;
    double bannerDelay = 0.5;
    HostSize bannerPortrait{320, 50};
    HostSize bannerLandscape{480, 32};
    HostSize mediumRectangle{300, 250};
    std::string noFillError = "No ad inventory available";
    // What one network answers where it differs from its ad kind; unset fields follow the kind.
    struct Network
    {
        std::optional<bool> fill;
        std::optional<double> delay;
        std::optional<double> length;
    };
    std::map<std::string, Network> networks;
    static bool IsKnownNetwork(const std::string& name);

    bool Fills(int kind, const std::string& network) const;
    double Delay(int kind, const std::string& network) const;
    double VideoLength(const std::string& network) const;

    bool Load(const std::string& path, std::vector<std::string>* messages = nullptr);
    bool LoadFromText(const std::string& text, const std::string& sourceName,
                      std::vector<std::string>* messages = nullptr);
};

using AdRequestId = uint64_t;

// Ads answered locally: a request gets its ad (or a no-fill error) after the configured delay, on the run
// loop's clock, so headless runs and tests see the same flows as a real network would give.
class AdProvider
{
public:
    enum Kind
    {
        kInterstitial,
        kBanner,
        kRewardedVideo,
    };
    // Called once per request: filled, or the error text.
    using Answer = std::function<void(bool filled, const std::string& error)>;

    static AdProvider& Shared();

    AdProviderConfig& GetConfig() { return m_Config; }
    // The loop the delays run on; the main loop when none is set.
    void SetRunLoop(HostRunLoop* loop) { m_Loop = loop; }

    // 0 when there is no loop to answer on: nothing will be answered. A named network answers by its own
    // settings where it has them.
    AdRequestId Request(Kind kind, Answer answer, const std::string& network = std::string());
    // The answer of a cancelled request never comes.
    void Cancel(AdRequestId id);
    size_t GetPendingCount() const { return m_Pending.size(); }

    // Plays a rewarded video over the game: it ends after the watched seconds (the whole video at most), or
    // when the viewer closes it; `ended` gets the seconds watched and the video's length. False, with nothing
    // called, without a loop or while another video plays.
    using VideoEnded = std::function<void(double watched, double length)>;
    bool PlayVideo(VideoEnded ended, const std::string& network = std::string());
    bool IsVideoPlaying() const { return m_Video.timer != 0; }
    // How far the playing video is: the seconds played and its length. False when none plays.
    bool GetVideoProgress(double& played, double& length) const;
    // The close control the playing video shows, in points of the main screen: a square in its top-right corner.
    HostRect GetVideoCloseControl() const;
    static constexpr float kVideoCloseSize = 44;
    static constexpr float kVideoCloseInset = 8;
    // What the playing video shows now on the main screen (AdVideoView.h). False when none plays.
    bool GetVideoFrame(AdVideoFrame& frame) const;
    // The viewer closes the playing video now.
    void CloseVideo();
    // While a video covers the game it takes the touches and keys: a touch that begins on its close control, or
    // the back key, closes it; any other touch only lands on the video. True when the event was the video's.
    bool HandleInputWhileShowing(const HostInputEvent& event);

    // A timer on the provider's loop (the self-closing interstitial); 0 without a loop.
    uint64_t After(double seconds, std::function<void()> callback);
    void CancelAfter(uint64_t timer);

private:
    HostRunLoop* Loop() const;

    AdProviderConfig m_Config;
    HostRunLoop* m_Loop = nullptr;
    std::map<AdRequestId, uint64_t> m_Pending; // request to timer
    struct PlayingVideo
    {
        uint64_t timer = 0;
        double start = 0;
        double length = 0;
        VideoEnded ended;
    };
    PlayingVideo m_Video;
    std::set<int> m_VideoFingers;
    void EndVideo(double watched);
    AdRequestId m_NextId = 1;
};
