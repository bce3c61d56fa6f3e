#pragma once

#include "Classes/Orrin/CMVideoSampling.h"
#include "Platform/Host/HostView.h"

#include <cstdint>
#include <memory>
#include <string>

class VideoDecoder;
class VideoPlayerSound;

// A media time: value / timescale seconds, valid when flag bit 0 is set.
struct MediaTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;

    static MediaTime FromSeconds(double seconds, int32_t timescale);
    bool IsValid() const { return (flags & 1) && timescale > 0; }
    double Seconds() const { return IsValid() ? double(value) / timescale : 0; }
};

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() {}
    virtual void onPlayerDidFinishPlayingVideo() {}
    // The movie could not be loaded or read (the reason was printed).
    virtual void onPlayerFailed() {}
};

class VideoPlayer;

// A view that shows a player's picture.
class VideoPlayerView : public HostView
{
public:
    VideoPlayer* player() const { return m_Player; }
    void setPlayer(VideoPlayer* player) { m_Player = player; }

private:
    VideoPlayer* m_Player = nullptr;
};

// Plays a movie file on the main run loop's clock, into a view or frame by frame into a texture, with its sound
// on the engine's audio (VideoPlayerSound), and tells its delegate when it is ready and when it has played to
// the end.
class VideoPlayer
{
public:
    static bool CanPlayToTexture(const std::string& url);

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    VideoPlayerDelegate* delegate = nullptr;

    // A path or a "file://" URL; false when no asset can be made for it. Readiness follows on later turns of
    // the main loop, errors are printed.
    bool loadVideo(const std::string& url);
    bool readyToPlay() const { return m_PlayerReady; }
    HostSize videoSize() const { return m_VideoSize; }
    MediaTime duration() const { return m_Duration; }
    float durationSeconds() const { return m_Duration.IsValid() ? float(m_Duration.Seconds()) : 0; }

    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    bool isPlaying() const { return m_PlayerReady && m_Rate != 0; }
    void pause();
    void resume();
    void rewind();
    void seekTo(float seconds);
    void seekToTimestamp(const MediaTime& time);
    intptr_t curFrameTexture();
    bool setAudioVolume(float volume);
    float audioVolume() const { return m_Volume; }
    void unloadPlayer();

    // The last sampled frame and its texture.
    const CMVideoSampling& videoSampling() const { return m_VideoSampling; }
    // The player's current time in seconds.
    double currentTime() const;
    static void reportError(const std::string& description, const std::string& failureReason, const char* category);
    static void reportErrorWithString(const char* text, const char* category);

    // Set by the first audio-route change after a player was set up; never cleared.
    static bool s_AudioRouteChanged;
    static void audioRouteChanged();

private:
    void prepareAsset();
    void itemStatusReady();
    void itemBecameCurrent();
    void checkReady();
    void prepareReader();
    void play();
    void setRate(double rate);
    void scheduleEnd();
    void playerItemDidReachEnd();
    void releaseSampling();

    std::string m_Url;
    std::string m_Path;
    bool m_FileUrl = false;
    std::unique_ptr<VideoDecoder> m_Asset;
    std::unique_ptr<VideoDecoder> m_Reader;
    std::unique_ptr<VideoPlayerSound> m_Sound;
    bool m_HasItem = false;
    VideoPixelBufferRef m_SampleBuffer;
    CMVideoSampling m_VideoSampling;
    MediaTime m_Duration, m_CurTime, m_CurFrameTimestamp, m_LastFrameTimestamp;
    HostSize m_VideoSize;
    bool m_PlayerReady = false, m_AssetReady = false, m_ItemReady = false;
    double m_Rate = 0;
    double m_Position = 0;   // seconds at m_RateOrigin
    double m_RateOrigin = 0; // loop time when the rate last changed
    float m_Volume = 1;
    uint64_t m_EndTimer = 0;
    uint64_t m_Generation = 0; // loads posted for an older item are dropped
    VideoPlayerView* m_View = nullptr;
};

// The full-screen movie over the GL view. Presenting pauses the engine; the movie ends at its end, by the
// Done control, or by a touch when the control mode cancels on input, and its disappearance resumes the engine.
class OrrinVideoViewController : public VideoPlayerDelegate
{
public:
    enum ControlMode
    {
        kControlsFull = 0,
        kControlsMinimal = 1,
        kControlsCancelOnInput = 2,
        kControlsHidden = 3,
    };

    static void Initialize();

    OrrinVideoViewController();
    ~OrrinVideoViewController() override;

    // False (with a message, the engine resumed at once) when the movie cannot be played.
    bool presentMovie(const std::string& path, int controlMode);
    bool isPresented() const { return m_Presented; }
    VideoPlayer& player() { return m_Player; }

    // Draws the current frame over the bound framebuffer's viewport (a GL context must be current).
    void renderFrame();
    // The Done control (full and minimal modes).
    void tapDone();
    void touchesBegan();
    void willRotateToInterfaceOrientation(int orientation);
    void didRotateFromInterfaceOrientation(int orientation);
    void viewDidDisappear();

    void onPlayerReady() override;
    void onPlayerDidFinishPlayingVideo() override;
    void onPlayerFailed() override;

private:
    void dismiss();

    VideoPlayer m_Player;
    int m_ControlMode = kControlsFull;
    bool m_Presented = false;
    unsigned m_Program = 0;
    unsigned m_Buffer = 0;
};
