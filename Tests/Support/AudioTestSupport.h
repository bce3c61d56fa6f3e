#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Audio/AudioKit.h"

class AudioClip;
class AudioManager;

// Interleaved sine frames.
std::vector<float> SineFrames(float frequency, double seconds, int sampleRate, int channels = 1,
                              float amplitude = 0.5f);
// A WAV file of interleaved frames: 32-bit float, or 16-bit integer when asked.
std::vector<uint8_t> EncodeTestWav(const std::vector<float>& samples, int channels, int sampleRate,
                                   bool sixteenBit = false);
// Ogg Vorbis bytes of interleaved frames (the codec library's encoder, quality 4).
std::vector<uint8_t> EncodeTestOgg(const std::vector<float>& samples, int channels, int sampleRate);
// A clip holding the data as a data file would (2D unless asked; decoded whole on load unless a load kind is
// given), made with the audio manager of the slot when there is one.
AudioClip* NewTestClip(const char* name, const std::vector<uint8_t>& data, bool threeD = false, int loadKind = 0,
                       int type = AUDIOKIT_SOUND_TYPE_WAV);

// A stereo render at the rate against the reference WAV Tests/Fixtures/audio/<name>.wav, sample for sample within
// 1e-4. A mismatch writes the render into the build's "audio-test-output" folder as <name>-actual.wav;
// references are made once from such a render, checked and committed.
testing::AssertionResult MatchesAudioReference(const std::vector<float>& render, const std::string& name,
                                               int sampleRate);

// An audio manager in its slot with a kit system on the output, for the fixture's life. The offline output mixes
// only when the sink is asked to render; the no-sound output keeps time with the engine's real-time clock.
class TestAudioManager
{
public:
    struct Settings
    {
        int speakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
        bool disableAudio = false;
        float volume = 1.0f;
        float rolloffScale = 1.0f;
        float dopplerFactor = 1.0f;
        int dspBufferSize = 0;
        // What the offline output reports as its driver.
        int deviceSampleRate = 48000;
        int deviceSpeakerMode = AUDIOKIT_SPEAKERMODE_STEREO;
    };

    explicit TestAudioManager(AUDIOKIT_OUTPUTTYPE output = AUDIOKIT_OUTPUTTYPE_OFFLINE);
    TestAudioManager(AUDIOKIT_OUTPUTTYPE output, const Settings& settings);
    ~TestAudioManager();
    TestAudioManager(const TestAudioManager&) = delete;
    TestAudioManager& operator=(const TestAudioManager&) = delete;

    AudioManager& Get() const { return *m_Manager; }
    AudioManager* operator->() const { return m_Manager; }
    // Null unless the output is the offline one.
    AudioKit::OfflineSink* Sink() const;
    // Renders the frames, after the manager's update applied what was set up.
    void Render(uint32_t frames) const;
    // The same, and the interleaved stereo samples of those frames alone (empty without the offline output).
    std::vector<float> RenderSamples(uint32_t frames) const;

private:
    AudioManager* m_Manager = nullptr;
};
