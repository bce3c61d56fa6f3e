#include "Classes/Orrin/VideoPlayer.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Tests/Classes/ShellTestSupport.h"
#include "Tests/Platform/Video/TestClip.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/GLTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

namespace
{
// The grey level of the frame the sampling holds (its centre pixel's blue), -1 without one.
int SampledLevel(const VideoPlayer& player)
{
    const VideoPixelBufferRef& image = player.videoSampling().cvImageBuffer;
    if (!image)
        return -1;
    return image->Row(image->height / 2)[(image->width / 2) * 4];
}

// The decoded level of clip frame i.
int DecodedLevel(int frame)
{
    return (TestClipLevel(frame) - 16) * 255 / 219;
}

struct VideoRecorder : VideoPlayerDelegate
{
    int ready = 0, finished = 0, failed = 0;
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
    void onPlayerFailed() override { ++failed; }
};

class VideoTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Clip = ProcessTempPath("services_clip.mkv");
        s_Other = ProcessTempPath("services_other.mkv");
        ASSERT_TRUE(WriteTestClip(s_Clip, 64, 48, 10, 10));
        ASSERT_TRUE(WriteTestClip(s_Other, 32, 16, 4, 10));
    }
    static void TearDownTestSuite()
    {
        std::remove(s_Clip.c_str());
        std::remove(s_Other.c_str());
    }
    void SetUp() override
    {
        HostRunLoop::SetMain(&m_Loop);
        std::string error;
        m_Context = GLContext::Create(kGLES3, nullptr, nullptr, &error);
        ASSERT_NE(m_Context, nullptr) << error;
        ASSERT_TRUE(m_Context->MakeCurrent(&error)) << error;
        GetShellServiceHooks().setPaused = [this](bool p) { m_Paused.push_back(p); };
        m_Player.delegate = &m_Events;
    }
    void TearDown() override
    {
        m_Player.unloadPlayer();
        GLContext::ClearCurrent();
        GetShellServiceHooks() = ShellServiceHooks();
        HostRunLoop::SetMain(nullptr);
        VideoPlayer::s_AudioRouteChanged = false;
    }
    void Settle()
    {
        for (int i = 0; i < 10 && m_Loop.RunOneTurn(); ++i)
        {
        }
    }
    void Advance(double seconds) { m_Loop.RunUntil(m_Clock.Now() + seconds); }
    void LoadReady(const std::string& path)
    {
        ASSERT_TRUE(m_Player.loadVideo(path));
        Settle();
        ASSERT_TRUE(m_Player.readyToPlay());
    }

    static std::string s_Clip, s_Other;
    ShellFixture m_Shell;
    HostVirtualClock m_Clock;
    std::unique_ptr<GLContext> m_Context;
    HostRunLoop m_Loop{m_Clock};
    VideoPlayer m_Player;
    VideoRecorder m_Events;
    std::vector<bool> m_Paused;
};
std::string VideoTest::s_Clip, VideoTest::s_Other;

// The first sample's gain in the mix against the clip's own samples from `first` on (the left of each stereo
// frame), or -1 when any sounding sample departs from that one gain: the mix then is not the track.
double GainAgainstTrack(const std::vector<float>& stereo, int first, int sampleRate, float frequency)
{
    double gain = 0;
    for (size_t i = 0; i < stereo.size() / 2; ++i)
    {
        const double expected = TestClipSample(first + int(i), sampleRate, frequency) / 32768.0;
        if (std::fabs(expected) < 0.1)
            continue;
        const double ratio = stereo[2 * i] / expected;
        if (gain == 0)
            gain = ratio;
        else if (std::fabs(ratio - gain) > 1e-3)
            return -1;
    }
    return gain;
}

bool Silent(const std::vector<float>& stereo)
{
    return std::all_of(stereo.begin(), stereo.end(), [](float v) { return v == 0.0f; });
}

// A movie with a sound track plays it on the engine's audio from the movie's own time: the mix is the track's
// samples, a pause holds it still, playing on after a seek takes it from the new time, the volume scales it,
// and the end of the movie ends it.
TEST_F(VideoTest, MoviePlaysItsSound)
{
    constexpr int kRate = 16000;
    constexpr float kTone = 500;
    const std::string path = ProcessTempPath("services_sound.mkv");
    ASSERT_TRUE(WriteTestClip(path, 32, 16, 20, 10, kRate, kTone));
    EnsureEngineClassesRegistered();
    TestAudioManager::Settings settings;
    settings.deviceSampleRate = kRate;
    TestAudioManager audio(AUDIOKIT_OUTPUTTYPE_OFFLINE, settings);
    LoadReady(path);
    ASSERT_TRUE(m_Player.playToTexture());
    const double gain = GainAgainstTrack(audio.RenderSamples(1600), 0, kRate, kTone);
    EXPECT_GT(gain, 0.5);

    Advance(0.5);
    m_Player.pause();
    EXPECT_TRUE(Silent(audio.RenderSamples(800)));
    m_Player.seekTo(1);
    m_Player.resume();
    EXPECT_NEAR(GainAgainstTrack(audio.RenderSamples(1600), kRate, kRate, kTone), gain, 1e-3);
    EXPECT_TRUE(m_Player.setAudioVolume(0.5f));
    EXPECT_NEAR(GainAgainstTrack(audio.RenderSamples(1600), kRate + 1600, kRate, kTone), gain / 2, 1e-3);

    Advance(1.5);
    EXPECT_EQ(m_Events.finished, 1);
    EXPECT_TRUE(Silent(audio.RenderSamples(1600)));
    m_Player.unloadPlayer();
    std::remove(path.c_str());
}

// A clip made here plays to a texture frame by frame and ends with one end event; a frame is read only when
// time has moved, and frames the player ran past are skipped.
TEST_F(VideoTest, PlaysClipToTheEnd)
{
    EXPECT_FALSE(m_Player.playToTexture());
    LoadReady("file://" + s_Clip);
    EXPECT_EQ(m_Events.ready, 1);
    EXPECT_EQ(m_Player.videoSize().width, 64);
    EXPECT_NEAR(m_Player.durationSeconds(), 1.0, 0.11);
    ASSERT_TRUE(m_Player.playToTexture());
    EXPECT_TRUE(m_Player.isPlaying());

    Advance(0.05);
    intptr_t texture = m_Player.curFrameTexture();
    EXPECT_EQ(SampledLevel(m_Player), DecodedLevel(1));
    EXPECT_NE(texture, 0);
    EXPECT_EQ(m_Player.curFrameTexture(), texture);
    EXPECT_EQ(SampledLevel(m_Player), DecodedLevel(1));

    Advance(0.3); // t = 0.35: frames 2 and 3 go by unseen
    m_Player.curFrameTexture();
    EXPECT_NEAR(SampledLevel(m_Player), DecodedLevel(4), 4);

    std::set<int> seen;
    for (int i = 0; i < 40 && m_Events.finished == 0; ++i)
    {
        Advance(1.0 / 30);
        m_Player.curFrameTexture();
        seen.insert(SampledLevel(m_Player));
    }
    EXPECT_EQ(m_Events.finished, 1);
    EXPECT_FALSE(m_Player.isPlaying());
    EXPECT_GE(seen.size(), 5u);
    Advance(1);
    EXPECT_EQ(m_Events.finished, 1);
}

// Seeking builds its time in whole seconds; pause and resume follow the rate; after an audio route change a
// paused player asked for a frame plays again.
TEST_F(VideoTest, SeekPauseAndRouteChange)
{
    LoadReady(s_Clip);
    m_Player.playToTexture();
    m_Player.seekTo(0.7f);
    EXPECT_EQ(m_Player.currentTime(), 0);
    m_Player.pause();
    EXPECT_FALSE(m_Player.isPlaying());
    Advance(0.5);
    EXPECT_EQ(m_Player.currentTime(), 0);
    m_Player.resume();
    Advance(0.5);
    EXPECT_NEAR(m_Player.currentTime(), 0.5, 1e-9);
    m_Player.pause();
    VideoPlayer::audioRouteChanged();
    m_Player.curFrameTexture();
    EXPECT_TRUE(m_Player.isPlaying());
    EXPECT_TRUE(m_Player.setAudioVolume(0.25f));
}

// A second file loaded into the same player plays the second file.
TEST_F(VideoTest, SecondFileReplacesFirst)
{
    LoadReady(s_Clip);
    m_Player.playToTexture();
    LoadReady(s_Other);
    EXPECT_EQ(m_Events.ready, 2);
    EXPECT_EQ(m_Player.videoSize().width, 32);
    m_Player.playToTexture();
    Advance(0.05);
    m_Player.curFrameTexture();
    EXPECT_EQ(m_Player.videoSize().height, 16);
}

// Missing and unreadable files print their error and never become ready.
TEST_F(VideoTest, UnreadableFiles)
{
    std::string junk = ProcessTempPath("services_junk.mov");
    std::ofstream(junk) << "no movie here";
    for (const std::string& path : {ProcessTempPath("services_missing.mov"), junk})
    {
        VideoPlayer player;
        VideoRecorder events;
        player.delegate = &events;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(player.loadVideo(path));
        Settle();
        std::string out = testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find("[prepareAsset]Error: "), std::string::npos) << out;
        EXPECT_FALSE(player.readyToPlay());
        EXPECT_EQ(events.failed, 1);
        EXPECT_EQ(player.curFrameTexture(), 0);
    }
    EXPECT_FALSE(m_Player.loadVideo(""));
    std::remove(junk.c_str());
}

// The full-screen movie pauses the engine, draws its frames over the view and resumes the engine at its
// end, on cancel by touch, and at once when the movie cannot be read.
TEST_F(VideoTest, FullScreenMovie)
{
    {
        OrrinVideoViewController movie;
        ASSERT_TRUE(movie.presentMovie(s_Clip, OrrinVideoViewController::kControlsFull));
        EXPECT_EQ(m_Paused, std::vector<bool>{true});
        Settle();
        EXPECT_TRUE(movie.player().isPlaying());
        {
            GLTestTarget target(80, 48);
            ASSERT_TRUE(target.Complete());
            Advance(0.05);
            movie.renderFrame();
            uint8_t centre[4], edge[4];
            glReadPixels(40, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
            glReadPixels(1, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, edge);
            EXPECT_NEAR(centre[0], DecodedLevel(1), 3);
            EXPECT_EQ(edge[0], 0); // the 4:3 picture leaves bars in an 80 x 48 view
            // The movie drew on the engine's context: the engine's cached state is reset after it.
            EXPECT_EQ(std::count(m_Shell.engine.calls.begin(), m_Shell.engine.calls.end(), "ResetGfxState"), 1);
        }
        movie.touchesBegan(); // not a cancelling mode
        EXPECT_TRUE(movie.isPresented());
        Advance(1.2);
        EXPECT_FALSE(movie.isPresented());
        EXPECT_EQ(m_Paused, (std::vector<bool>{true, false}));
    }
    m_Paused.clear();
    {
        OrrinVideoViewController movie;
        movie.presentMovie(s_Clip, OrrinVideoViewController::kControlsCancelOnInput);
        Settle();
        movie.touchesBegan();
        EXPECT_FALSE(movie.isPresented());
        EXPECT_EQ(m_Paused, (std::vector<bool>{true, false}));
    }
    m_Paused.clear();
    {
        OrrinVideoViewController movie;
        testing::internal::CaptureStderr();
        movie.presentMovie(ProcessTempPath("services_nothing.mp4"), OrrinVideoViewController::kControlsFull);
        Settle();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
        EXPECT_FALSE(movie.isPresented());
        EXPECT_EQ(m_Paused, (std::vector<bool>{true, false}));
    }
}
} // namespace
