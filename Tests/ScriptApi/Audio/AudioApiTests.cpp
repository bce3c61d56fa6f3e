/*
 * Drives the script-facing audio classes and checks what reaches the native side. The fixture's
 * helpers build native sources and clips and hand back their script wrappers; a test calls the
 * wrapper, then reads the native object, its channel's start clock or the captured log. Output is
 * rendered on request, so time moves by exact frame counts and starts and loudness can be checked
 * to the sample. Downloads run through the fixture's own network session and local HTTP server,
 * and progress while a test polls that session.
 */
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Net/NetSession.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Web/WWW.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Audio/WebCamDevice.h"
#include "ScriptApi/Services/WWW.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

namespace AudioApiTestsLocal
{
namespace SR = ScriptRuntime;
namespace SE = OrrinEngine;

constexpr int kRate = 16000;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The script callbacks in the clip test are lambdas without captures, so they record through this
// shared list. It outlives a single test, which is why it is cleared before use.
std::vector<std::string> s_Calls;

// Adds nothing to the image: the tests work with engine classes alone and need no script class of
// their own.
void Populate() {}
SCRIPT_DEFINE_IMAGE(AudioApiTestImage, "AudioApiTests.dll", Populate)

// The script faces of audio over the audio module, with an offline-rendering audio manager at 16 kHz.
class AudioApiTest : public BehaviourFrameTest
{
protected:
    // Order matters here: scripting and class registration come first, then the audio module, then
    // the manager that runs on top of it. TearDown undoes the audio part in the opposite order.
    void SetUp() override
    {
        SetUpWithImages({AudioApiTestImage()});
        EnsureEngineClassesRegistered();
        GetAudioEngineModule().initialize();
        TestAudioManager::Settings settings;
        settings.deviceSampleRate = kRate;
        m_Audio = std::make_unique<TestAudioManager>(AUDIOKIT_OUTPUTTYPE_OFFLINE, settings);
        SetWWWSession(&m_Session);
    }
    // Sources are destroyed before the clips they may be playing, and both go while the audio
    // manager still exists. The web session pointer is cleared first, because it points at a
    // member of this fixture.
    void TearDown() override
    {
        SetWWWSession(nullptr);
        for (Orrin::GameObject* gameObject : m_Objects)
            DestroyObjectImmediately(gameObject);
        // Clips are found by class, not tracked by the helpers, so that clips made by a download
        // are destroyed as well as those from NewClip.
        std::vector<Object*> clips;
        Object::CollectObjectsOfClass(::AudioClip::kClassID, &clips, false);
        for (Object* clip : clips)
            DestroyObjectImmediately(clip);
        m_Audio.reset();
        GetAudioEngineModule().cleanup();
        BehaviourFrameTest::TearDown();
    }

    // Play-on-awake is switched off so that a source starts only when a test tells it to. Pass
    // native to also get the engine object behind the returned wrapper.
    SE::AudioSource* NewSource(::AudioSource** native = nullptr)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform("Speaker", true);
        // TearDown destroys these through raw pointers, so a test may destroy the source component
        // but must leave its game object alone.
        m_Objects.push_back(gameObject);
        auto* source = static_cast<::AudioSource*>(AddComponentToGameObject(gameObject, ::AudioSource::kClassID));
        source->SetPlayOnAwake(false);
        if (native)
            *native = source;
        return reinterpret_cast<SE::AudioSource*>(GetOrCreateScriptingWrapper(source));
    }
    // The clip has the same rate as the output, so clip samples and rendered frames match one to
    // one: the default 2 seconds are 32000 of each.
    SE::AudioClip* NewClip(double seconds = 2.0)
    {
        ::AudioClip* clip = NewTestClip("Tone", EncodeTestWav(SineFrames(500, seconds, kRate), 1, kRate));
        return reinterpret_cast<SE::AudioClip*>(GetOrCreateScriptingWrapper(clip));
    }
    static ::AudioSource& Native(SE::AudioSource* source)
    {
        return *ScriptingObjectToNative<::AudioSource>(reinterpret_cast<ScriptingObjectPtr>(source));
    }
    // The channel reports its start on the output clock as two 32-bit halves, joined here: hi 1
    // and lo 5 give 4294967301. The tests read 0 as a start without a scheduled time.
    static uint64_t StartTick(::AudioSource& source)
    {
        unsigned int hi = 0, lo = 0;
        source.GetMainChannel().getDelay(AUDIOKIT_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
        return (uint64_t(hi) << 32) | lo;
    }
    std::vector<float> Render(uint32_t frames) { return m_Audio->RenderSamples(frames); }
    // Gives the largest absolute sample, and 0 for an empty buffer. A NaN sample would not show
    // up, since fmax returns the other operand.
    static float Peak(const std::vector<float>& samples)
    {
        float peak = 0;
        for (float sample : samples)
            peak = std::fmax(peak, std::fabs(sample));
        return peak;
    }

    // Held by pointer because it can be built only after SetUp has initialized the audio module,
    // and must be gone before the module is cleaned up.
    std::unique_ptr<TestAudioManager> m_Audio;
    std::vector<Orrin::GameObject*> m_Objects;
    NetSession m_Session;
    LocalHttpServer m_Server;
};

// A non-finite pitch from script is warned about, naming the source, and the pitch kept; a finite one is stored
// (above 3 too, for a clip from data).
TEST_F(AudioApiTest, PitchFromScriptRefusesNonFiniteValues)
{
    ::AudioSource* native = nullptr;
    SE::AudioSource* source = NewSource(&native);
    source->set_clip(NewClip());
    // A value other than the usual 1 makes it visible below that a refused call keeps the old
    // pitch and does not reset it.
    source->set_pitch(3.5f);
    const struct
    {
        float value;
        const char* warning;
    } cases[] = {
        {kInf, "Attempt to set pitch to infinite value from script ignored!"},
        {-kInf, "Attempt to set pitch to infinite value from script ignored!"},
        {NAN, "Attempt to set pitch to NaN value from script ignored!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A new capture for each case, so that the check for exactly one entry counts this call's
        // warning alone.
        LogCapture log;
        source->set_pitch(c.value);
        EXPECT_EQ(native->GetPitch(), 3.5f);
        const std::vector<LogCapture::Entry> entries = log.All();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, c.warning);
        EXPECT_EQ(entries[0].type, LogType_Warning);
        EXPECT_EQ(entries[0].instanceID, native->GetInstanceID());
    }
}

// Play with a sample delay warns and starts that many 44.1 kHz samples after the next update, Play() starts at
// once without a word, and a scheduled time before 0 is 0.
TEST_F(AudioApiTest, PlayDelaysAndScheduledTimes)
{
    ::AudioSource* native = nullptr;
    SE::AudioSource* source = NewSource(&native);
    source->set_clip(NewClip());
    // Moves the output clock off 0, so the start tick checked below shows that the delay counts
    // from the current time and not from the beginning.
    Render(1000);
    {
        LogCapture log;
        // 44100 samples at 44.1 kHz are one second, which is 16000 frames at this output rate.
        source->Play(44100);
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                      "Delayed playback via the optional argument of Play is deprecated. Use "
                                      "PlayDelayed instead!"});
        EXPECT_EQ(log.All()[0].instanceID, native->GetInstanceID());
    }
    // Rendering no frames runs the update that turns the request into a start tick while the clock
    // stays at 1000. The expected tick is 1000 + 16000 = 17000.
    Render(0);
    EXPECT_EQ(StartTick(*native), 1000u + kRate);
    // These 15999 frames take the clock to 16999, one short of the start, so all must be silent.
    // The next 100 frames cross it and must sound.
    EXPECT_EQ(Peak(Render(kRate - 1)), 0.0f);
    EXPECT_GT(Peak(Render(100)), 0.4f);

    LogCapture log;
    // Stopping first ends the delayed playback, so the tick of 0 below belongs to the plain Play
    // call.
    source->Stop();
    source->Play();
    Render(0);
    EXPECT_EQ(StartTick(*native), 0u);
    EXPECT_GT(Peak(Render(100)), 0.4f);
    source->PlayScheduled(-5);
    Render(0);
    EXPECT_EQ(StartTick(*native), 0u);
    EXPECT_TRUE(source->get_isPlaying());
    EXPECT_TRUE(log.All().empty());
}

// What the setters store, clamped, and the calls that change nothing: a null one-shot, the same clip again.
TEST_F(AudioApiTest, SettersClampAndSameClipPlaysOn)
{
    ::AudioSource* native = nullptr;
    SE::AudioSource* source = NewSource(&native);
    for (const auto& [value, stored] : std::vector<std::pair<float, float>>{{2, 1}, {-1, 0}, {0.3f, 0.3f}})
    {
        source->set_volume(value);
        EXPECT_EQ(source->get_volume(), stored);
    }
    // The stored range is 0 to 255: 300 comes down to 255, -3 goes up to 0, and 7 is kept.
    for (const auto& [value, stored] : std::vector<std::pair<int, int>>{{300, 255}, {-3, 0}, {7, 7}})
    {
        source->set_priority(value);
        EXPECT_EQ(native->GetPriority(), stored);
    }
    source->set_loop(true);
    source->set_playOnAwake(true);
    source->set_ignoreListenerVolume(true);
    EXPECT_TRUE(native->GetLoop());
    EXPECT_TRUE(native->GetPlayOnAwake());
    EXPECT_TRUE(native->GetIgnoreListenerVolume());

    SE::AudioClip* clip = NewClip();
    source->set_clip(clip);
    EXPECT_EQ(source->get_clip(), clip);
    source->Play();
    EXPECT_EQ(RaisedMessage([&] { source->PlayOneShot(nullptr, 1.0f); }), "(nothing raised)");
    EXPECT_EQ(native->GetOneShotCount(), 0u);
    // Assigning the clip that is already set must not stop the playback started above.
    source->set_clip(clip);
    EXPECT_TRUE(source->get_isPlaying());
    // Time is given in seconds and stored as a sample position: 1.0 at 16 kHz is sample 16000.
    source->set_time(1.0f);
    EXPECT_EQ(native->GetStartSample(), uint32_t(kRate));
    source->Pause();
    EXPECT_FALSE(source->get_isPlaying());
    source->set_clip(nullptr);
    EXPECT_EQ(source->get_clip(), nullptr);
}

// A destroyed source raises the null-reference exception in every call but the pitch warnings, which are logged
// with no context object.
TEST_F(AudioApiTest, DestroyedSourceRaises)
{
    ::AudioSource* native = nullptr;
    SE::AudioSource* source = NewSource(&native);
    SE::AudioClip* clip = NewClip();
    // Only the native component goes. The script wrapper stays reachable with no engine object
    // behind it, which is the state each call below is made in.
    DestroyObjectImmediately(native);
    const std::vector<std::function<void()>> calls = {
        [&] { source->get_isPlaying(); },   [&] { source->get_clip(); },         [&] { source->set_clip(clip); },
        [&] { source->get_volume(); },      [&] { source->set_volume(1); },      [&] { source->set_pitch(1); },
        [&] { source->set_time(0); },       [&] { source->set_loop(true); },     [&] { source->set_priority(1); },
        [&] { source->Play(); },            [&] { source->Stop(); },             [&] { source->Pause(); },
        [&] { source->PlayScheduled(1); },  [&] { source->PlayOneShot(clip); },  [&] { source->set_playOnAwake(true); },
        [&] { source->set_ignoreListenerVolume(true); },
    };
    // The index in the failure text tells which entry of the list did not raise.
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(RaisedClass(calls[i]), "System.NullReferenceException") << "call " << i;
    LogCapture log;
    // The NaN check comes before the native object is looked up, so this call logs where
    // set_pitch(1) in the list raises.
    EXPECT_EQ(RaisedMessage([&] { source->set_pitch(NAN); }), "(nothing raised)");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.All()[0].instanceID, 0);

    DestroyObjectImmediately(ScriptingObjectToNative<::AudioClip>(reinterpret_cast<ScriptingObjectPtr>(clip)));
    EXPECT_EQ(RaisedClass([&] { clip->get_length(); }), "System.NullReferenceException");
}

// The settings and the listener's volume are the manager's; a clip's length is the kit's, and its sample
// callbacks are called only when it has them.
TEST_F(AudioApiTest, SettingsListenerVolumeAndClips)
{
    EXPECT_EQ(SE::AudioSettings::get_speakerMode(), SE::AudioSpeakerMode::Stereo);
    // A quarter of the rate is 4000 frames, and 4000 / 16000 gives the 0.25 seconds expected of
    // the clock.
    Render(kRate / 4);
    EXPECT_DOUBLE_EQ(SE::AudioSettings::get_dspTime(), 0.25);
    SE::AudioListener::set_volume(0.5f);
    EXPECT_EQ(m_Audio->Get().GetVolume(), 0.5f);

    SE::AudioClip* clip = NewClip(1.5);
    EXPECT_FLOAT_EQ(clip->get_length(), 1.5f);
    auto* samples = SR::ArrayOf<float>::New(4);
    // Neither callback is set yet, so both calls must pass without doing anything; the same calls
    // are repeated once the callbacks exist.
    clip->InvokePCMReaderCallback_Internal(samples);
    clip->InvokePCMSetPositionCallback_Internal(3);
    s_Calls.clear();
    clip->m_PCMReaderCallback = SE::PCMReaderCallback::FromLambda<SE::PCMReaderCallback>(
        [](SR::ArrayOf<float>* data) { s_Calls.push_back("read " + std::to_string(data->get_Length())); });
    clip->m_PCMSetPositionCallback = SE::PCMSetPositionCallback::FromLambda<SE::PCMSetPositionCallback>(
        [](int32_t position) { s_Calls.push_back("at " + std::to_string(position)); });
    clip->InvokePCMReaderCallback_Internal(samples);
    clip->InvokePCMSetPositionCallback_Internal(3);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"read 4", "at 3"}));
}

// A WAV download played as a stream sounds while it is still arriving from the server, and plays to its end
// once the rest has come; a finished Ogg Vorbis download becomes a clip through oggVorbis, and audioClip refuses it.
TEST_F(AudioApiTest, DownloadPlaysWhileItStreams)
{
    // Every sample is 0.5, so a played frame can be told from silence by its level alone and the
    // frames can be counted.
    const std::vector<uint8_t> wav = EncodeTestWav(std::vector<float>(kRate, 0.5f), 1, kRate, true);
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    m_Server.Route("/level.wav", [&](const HttpTestRequest&, HttpTestConnection& c) {
        const std::string bytes(wav.begin(), wav.end());
        // The server sends 44 + 8000 = 8044 bytes and holds back the rest until the test sets
        // release.
        const size_t first = 44 + kRate / 2;
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n" +
               bytes.substr(0, first));
        {
            // Unlocked before the rest goes out: once it has, the test may end and take the mutex with it.
            std::unique_lock<std::mutex> lock(mutex);
            // The condition is tested before waiting, so a release that comes early is not missed,
            // and a spurious wake-up does not send the rest too soon.
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        }
        c.Send(bytes.substr(first));
    });
    auto* www = SR::New<SE::WWW>(Str(m_Server.Url("/level.wav")));
    ::WWW* request = static_cast<::WWW*>(www->m_Ptr);
    // The download advances only while the session is polled. The limit of 400 polls makes a
    // stalled transfer fail the check below instead of hanging the test.
    for (int i = 0; i < 400 && request->GetPartialSize() < 44 + kRate / 2; ++i)
        m_Session.PollWait(0.05);
    ASSERT_EQ(request->GetPartialSize(), 44u + kRate / 2);

    SE::AudioClip* clip = www->GetAudioClip(false, true, SE::AudioType::WAV);
    ASSERT_NE(clip, nullptr);
    SE::AudioSource* source = NewSource();
    source->set_clip(clip);
    source->Play();
    EXPECT_TRUE(source->get_isPlaying());
    const std::vector<float> early = Render(kRate / 8);
    // Checked after rendering, so the sound in early was certainly produced before the download
    // had finished.
    EXPECT_FALSE(www->get_isDone());
    EXPECT_NEAR(Peak(early), 0.5f, 1e-3f);
    {
        // The flag is set under the mutex so that the server thread cannot test it, find it false
        // and then sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (int i = 0; i < 400 && !www->get_isDone(); ++i)
        m_Session.PollWait(0.05);
    ASSERT_TRUE(www->get_isDone());
    size_t loud = 0;
    // Ten blocks of 3200 frames make two seconds, longer than what is left of the clip, so a
    // repeat would be counted too.
    for (int block = 0; block < 10; ++block)
        for (float sample : Render(kRate / 5))
            loud += std::fabs(sample) > 0.25f;
    // Output is stereo, so each frame counts twice and the total is halved. Of 16000 frames 2000
    // were rendered early, which leaves 14000, with 300 frames of tolerance.
    EXPECT_NEAR(double(loud) / 2, double(kRate) * 7 / 8, 300.0) << "the rest of the second, once";
    www->Dispose();

    const std::vector<uint8_t> ogg = EncodeTestOgg(SineFrames(500, 0.5, kRate), 1, kRate);
    m_Server.Route("/tone.ogg", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(200, std::string(ogg.begin(), ogg.end()));
    });
    auto* oggRequest = SR::New<SE::WWW>(Str(m_Server.Url("/tone.ogg")));
    for (int i = 0; i < 400 && !oggRequest->get_isDone(); ++i)
        m_Session.PollWait(0.05);
    SE::AudioClip* vorbis = oggRequest->get_oggVorbis();
    ASSERT_NE(vorbis, nullptr);
    EXPECT_FLOAT_EQ(vorbis->get_length(), 0.5f);
    {
        LogCapture log;
        EXPECT_EQ(oggRequest->get_audioClip(), nullptr);
        EXPECT_TRUE(log.Contains("Streaming of 'ogg' on this platform is not supported"));
    }
    oggRequest->Dispose();
}

// Bit 0 of a camera's flags says it faces the user, whatever the other bits hold; the name is the record's.
TEST_F(AudioApiTest, WebCamDeviceFacing)
{
    const struct
    {
        // 3 and 2 differ only in bit 0, as do 1 and 0, so the pairs show that the second bit has
        // no influence.
        int32_t flags;
        bool front;
    } cases[] = {{3, true}, {2, false}, {1, true}, {0, false}};
    for (const auto& c : cases)
    {
        OrrinEngine::WebCamDevice device;
        device.m_Flags = c.flags;
        EXPECT_EQ(device.get_isFrontFacing(), c.front) << c.flags;
    }
    OrrinEngine::WebCamDevice named;
    named.m_Name = Str("Camera 1");
    EXPECT_EQ(named.get_name(), named.m_Name.Get());
}
} // namespace AudioApiTestsLocal
