#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/SceneTestSupport.h"

// Audio components on game objects, with the audio manager started by the test (the offline output unless it
// says otherwise) at 16 kHz stereo, and clips that go with the test.
class AudioTest : public SceneTest
{
public:
    static constexpr int kRate = 16000;

protected:
    void TearDown() override
    {
        SceneTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectImmediately(clip);
        m_Audio.reset();
    }

    TestAudioManager& StartAudio(TestAudioManager::Settings settings = {},
                                 AUDIOKIT_OUTPUTTYPE output = AUDIOKIT_OUTPUTTYPE_OFFLINE)
    {
        settings.deviceSampleRate = kRate;
        // The old manager leaves the slot before the new one takes it.
        m_Audio.reset();
        m_Audio = std::make_unique<TestAudioManager>(output, settings);
        return *m_Audio;
    }
    AudioManager& Manager() { return m_Audio->Get(); }

    // A clip of the frames (32-bit float WAV at the test rate).
    AudioClip* Clip(const char* name, const std::vector<float>& frames, int channels = 1, bool threeD = false,
                    int loadKind = 0)
    {
        AudioClip* clip = NewTestClip(name, EncodeTestWav(frames, channels, kRate), threeD, loadKind);
        m_Clips.push_back(clip->GetInstanceID());
        return clip;
    }
    AudioClip* Tone(float frequency = 440, double seconds = 0.5, float amplitude = 0.5f, bool threeD = false)
    {
        return Clip("Tone", SineFrames(frequency, seconds, kRate, 1, amplitude), 1, threeD);
    }
    // A source on a new game object, not playing on awake.
    AudioSource* NewSource(AudioClip* clip, Orrin::GameObject* parent = nullptr)
    {
        Orrin::GameObject* gameObject = Make("Source", parent);
        auto* source = Add<AudioSource>(gameObject);
        source->SetPlayOnAwake(false);
        source->SetAudioClip(clip);
        return source;
    }
    // The manager's update, then that many frames mixed; the interleaved stereo samples.
    std::vector<float> Render(uint32_t frames) { return m_Audio->RenderSamples(frames); }
    // The first stereo frame louder than the floor, or the frame count when none is.
    static size_t FirstSoundingFrame(const std::vector<float>& stereo)
    {
        for (size_t i = 0; i < stereo.size(); ++i)
            if (stereo[i] > 1e-6f || stereo[i] < -1e-6f)
                return i / 2;
        return stereo.size() / 2;
    }
    static uint64_t StartTick(AudioKit::Channel channel)
    {
        unsigned int hi = 0, lo = 0;
        channel.getDelay(AUDIOKIT_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
        return (uint64_t(hi) << 32) | lo;
    }

    std::unique_ptr<TestAudioManager> m_Audio;
    std::vector<int> m_Clips;
};
