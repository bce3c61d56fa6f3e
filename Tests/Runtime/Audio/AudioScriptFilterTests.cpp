#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/BehaviourTestSupport.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

namespace Game
{
// Doubles every sample it is handed; remembers the array and the thread of its last call.
class AudioDoubler : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(AudioDoubler)
public:
    AudioDoubler() {}
    void OnAudioFilterRead(ScriptRuntime::ArrayOf<float>* data, int32_t channels)
    {
        for (int32_t i = 0; i < data->get_Length(); ++i)
            (*data)[i] *= 2.0f;
        s_LastArray = data;
        s_LastChannels = channels;
        s_LastThread = std::this_thread::get_id();
        ++s_Calls;
    }
    static inline std::atomic<void*> s_LastArray{nullptr};
    static inline std::atomic<int32_t> s_LastChannels{0};
    static inline std::thread::id s_LastThread;
    static inline std::atomic<int> s_Calls{0};
};

// Raises from inside the filter.
class AudioFilterRaises : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(AudioFilterRaises)
public:
    AudioFilterRaises() {}
    void OnAudioFilterRead(ScriptRuntime::ArrayOf<float>*, int32_t)
    {
        ScriptRuntime::RaiseInvalidOperationException("filter failed");
    }
};
} // namespace Game

SCRIPT_DEFINE_CLASS(Game::AudioDoubler, FakeEngine::ScriptBehaviourBase, "Game", "AudioDoubler", Game::Image)
{
    builder.Method<&Game::AudioDoubler::OnAudioFilterRead>("OnAudioFilterRead");
}

SCRIPT_DEFINE_CLASS(Game::AudioFilterRaises, FakeEngine::ScriptBehaviourBase, "Game", "AudioFilterRaises", Game::Image)
{
    builder.Method<&Game::AudioFilterRaises::OnAudioFilterRead>("OnAudioFilterRead");
}

namespace
{
constexpr int kScriptFilterRate = 16000;

// Script behaviours with an audio manager on the offline output at 16 kHz stereo, in blocks of 512 frames.
class AudioScriptFilterTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        TestAudioManager::Settings settings;
        settings.deviceSampleRate = kScriptFilterRate;
        settings.dspBufferSize = 512;
        m_Audio = std::make_unique<TestAudioManager>(AUDIOKIT_OUTPUTTYPE_OFFLINE, settings);
        Game::AudioDoubler::s_Calls = 0;
    }
    void TearDown() override
    {
        ScriptBehaviourTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectImmediately(clip);
        m_Audio.reset();
    }
    // A playing source of a steady level of 0.25 with a script behaviour of the class beside it.
    ScriptBehaviour* SourceWithFilter(ScriptRuntime::Class* klass)
    {
        AudioClip* clip = NewTestClip("Level", EncodeTestWav(std::vector<float>(kScriptFilterRate, 0.25f), 1,
                                                             kScriptFilterRate));
        m_Clips.push_back(clip->GetInstanceID());
        ScriptBehaviour* behaviour = AddBehaviour("Filtered", klass);
        auto* source = Add<AudioSource>(behaviour->GetGameObjectPtr());
        source->SetPlayOnAwake(false);
        source->SetAudioClip(clip);
        source->Play();
        return behaviour;
    }

    std::unique_ptr<TestAudioManager> m_Audio;
    std::vector<int> m_Clips;
};

// OnAudioFilterRead runs on the thread that mixes, whose every sample it doubles; the thread is attached to the
// script runtime once however many blocks it mixes, and the stereo block reuses the preallocated array.
TEST_F(AudioScriptFilterTest, ScriptDoublesSamplesOnTheMixingThread)
{
    SourceWithFilter(ScriptRuntime::ClassOf<Game::AudioDoubler>());
    m_Audio->Render(0);
    AudioKit::OfflineSink* sink = m_Audio->Sink();
    sink->Clear();
    int attachments = -1;
    const int slotsBefore = ScriptingThreadAttachSlotCount();
    std::thread mixer([&] {
        sink->Render(2048);
        attachments = ScriptingThreadAttachCount();
    });
    mixer.join();
    EXPECT_EQ(attachments, 1) << "attached once for four blocks";
    EXPECT_EQ(ScriptingThreadAttachSlotCount(), slotsBefore) << "detached when the thread ended";
    EXPECT_EQ(Game::AudioDoubler::s_Calls.load(), 4);
    EXPECT_NE(Game::AudioDoubler::s_LastThread, std::this_thread::get_id());
    EXPECT_EQ(Game::AudioDoubler::s_LastChannels.load(), 2);
    ASSERT_EQ(sink->GetFrameCount(), 2048u);
    for (size_t i = 0; i < 2048 * 2; ++i)
        ASSERT_FLOAT_EQ(sink->GetSamples()[i], 0.5f) << i;

    AudioScratchBuffer& scratch = m_Audio->Get().GetScratchBuffer();
    EXPECT_EQ(scratch.secondCount, 1024);
    EXPECT_EQ(Game::AudioDoubler::s_LastArray.load(), static_cast<void*>(scratch.second));
    ScriptingArrayPtr mono = scratch.GetFilterArray(512);
    EXPECT_NE(mono, scratch.second) << "a mono block of 512 gets an array of its own";
    EXPECT_EQ(ScriptingArrayLength(mono), 512);
    EXPECT_EQ(scratch.GetFilterArray(1024), scratch.second);
}

// The read callback never leaves the kit's buffer as it found it: a disabled behaviour passes the block through,
// one without a script object and one whose script raises (logged) write silence.
TEST_F(AudioScriptFilterTest, ReadCallbackWritesEveryBlock)
{
    ScriptBehaviour* disabled = AddBehaviour("Disabled", ScriptRuntime::ClassOf<Game::AudioDoubler>());
    disabled->SetEnabled(false);
    ScriptBehaviour* raising = AddBehaviour("Raising", ScriptRuntime::ClassOf<Game::AudioFilterRaises>());
    ScriptBehaviour* scriptless = Add<ScriptBehaviour>(Make("Scriptless"));
    const struct
    {
        const char* name;
        ScriptBehaviour* behaviour;
        float expected;
    } cases[] = {{"disabled", disabled, 0.25f}, {"raising", raising, 0.0f}, {"without a script", scriptless, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioCustomFilter filter(*c.behaviour);
        filter.Init();
        std::vector<float> in(1024, 0.25f), out(1024, 7.0f);
        AUDIOKIT_DSP_STATE state{filter.GetDSP(), &filter};
        ScriptExceptionRecorder exceptions;
        EXPECT_EQ(AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 512, 2, 2), AUDIOKIT_OK);
        for (float sample : out)
            ASSERT_EQ(sample, c.expected);
        const std::vector<ScriptExceptionRecorder::Entry> raised = exceptions.All();
        ASSERT_EQ(raised.size(), c.behaviour == raising ? 1u : 0u);
        if (!raised.empty())
        {
            EXPECT_EQ(raised[0].instanceID, raising->GetInstanceID());
        }
        EXPECT_FALSE(filter.IsInCallback());
    }
    EXPECT_EQ(Game::AudioDoubler::s_Calls.load(), 0);
}

// A behaviour whose script lacks OnAudioFilterRead never gets a filter; one that has it gets its DSP into the
// source's path, bypassed while it is disabled.
TEST_F(AudioScriptFilterTest, OnlyScriptsWithTheMethodGetAFilter)
{
    ScriptBehaviour* plain = SourceWithFilter(ScriptRuntime::ClassOf<Game::LifecycleProbe>());
    EXPECT_EQ(plain->GetAudioFilter(), nullptr);
    ScriptBehaviour* doubler = SourceWithFilter(ScriptRuntime::ClassOf<Game::AudioDoubler>());
    auto* dsp = static_cast<AudioKit::DSP*>(doubler->GetAudioFilterDSP());
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(AudioCustomFilter::FromDSP(dsp), doubler->GetAudioFilter());
    bool bypass = true;
    dsp->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    doubler->SetEnabled(false);
    dsp->getBypass(&bypass);
    EXPECT_TRUE(bypass);
}
} // namespace
