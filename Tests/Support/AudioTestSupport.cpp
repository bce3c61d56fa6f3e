/*
 * Builds sound data in memory, runs an audio manager over the kit's offline output and compares
 * what it mixes with stored WAV files. A test usually makes samples, encodes them, wraps them in a
 * clip, then pulls frames through TestAudioManager and hands them to the reference check. The
 * fixture changes state shared by the whole process (kit defaults, the audio module, the manager
 * slot), so its constructor and destructor bracket everything that plays sound.
 */
#include "Tests/Support/AudioTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioOutput.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"

std::vector<float> SineFrames(float frequency, double seconds, int sampleRate, int channels, float amplitude)
{
    // Adding 0.5 before the cast rounds to the nearest frame: 0.01 s at 48000 Hz gives 480 frames
    // even if the product lands just under 480.
    const size_t frames = size_t(seconds * double(sampleRate) + 0.5);
    std::vector<float> samples(frames * size_t(channels));
    // Phase advance per frame in radians; 1000 Hz at 48000 Hz repeats every 48 frames. The phase
    // is computed from the frame index, not summed up, so rounding errors don't build up over long
    // signals.
    const double step = 2.0 * M_PI * double(frequency) / double(sampleRate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = float(double(amplitude) * std::sin(step * double(i)));
    return samples;
}

std::vector<uint8_t> EncodeTestWav(const std::vector<float>& samples, int channels, int sampleRate, bool sixteenBit)
{
    // The encoder counts frames, not samples, so 960 stereo samples go in as 480. Its last flag
    // asks for float, hence the negation.
    const std::string bytes =
        EncodeWav(samples.data(), samples.size() / size_t(channels), channels, sampleRate, !sixteenBit);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> EncodeTestOgg(const std::vector<float>& samples, int channels, int sampleRate)
{
    std::string bytes, error;
    // A failure is recorded without ending the test, so the caller still gets whatever bytes were
    // written.
    if (!EncodeOggVorbis(samples.data(), samples.size() / size_t(channels), channels, sampleRate, 4.0f, bytes,
                         &error))
        ADD_FAILURE() << "Ogg Vorbis encoding failed: " << error;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

AudioClip* NewTestClip(const char* name, const std::vector<uint8_t>& data, bool threeD, int loadKind, int type)
{
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->SetName(name);
    clip->SetData(data.data(), data.size(), threeD, false, loadKind, false, type, 0);
    return clip;
}

TestAudioManager::TestAudioManager(AUDIOKIT_OUTPUTTYPE output) : TestAudioManager(output, Settings()) {}

TestAudioManager::TestAudioManager(AUDIOKIT_OUTPUTTYPE output, const Settings& settings)
{
    // The device and the default output are chosen before the manager exists, and its settings are
    // in place before it wakes.
    AudioKitOfflineDevice device;
    device.sampleRate = settings.deviceSampleRate;
    device.speakerMode = settings.deviceSpeakerMode;
    AudioKit_SetOfflineDevice(device);
    AudioKit_SetDefaultOutput(output);
    // The module's interfaces, as the engine starts them: script filters reach the kit through them.
    GetAudioEngineModule().initialize();
    m_Manager = CreateObjectFromCode<AudioManager>();
    m_Manager->SetSettings(settings.volume, settings.rolloffScale, settings.dopplerFactor, settings.speakerMode,
                           settings.dspBufferSize, settings.disableAudio);
    SetManagerInSlot(kAudioManagerSlot, m_Manager);
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

TestAudioManager::~TestAudioManager()
{
    // The slot is emptied first so that nothing can find the manager through it during or after
    // its destruction.
    SetManagerInSlot(kAudioManagerSlot, nullptr);
    DestroyObjectImmediately(m_Manager);
    GetAudioEngineModule().cleanup();
    // Both settings are global to the kit and would otherwise carry over into the next test.
    AudioKit_SetDefaultOutput(AUDIOKIT_OUTPUTTYPE_NOSOUND);
    AudioKit_SetOfflineDevice(AudioKitOfflineDevice());
}

AudioKit::OfflineSink* TestAudioManager::Sink() const
{
    AudioKit::OfflineSink* sink = nullptr;
    if (AudioKit::System* system = m_Manager->GetAudioKitSystem())
        system->getOfflineSink(&sink);
    return sink;
}

void TestAudioManager::Render(uint32_t frames) const
{
    // The update runs even without a sink, so on another output this call still applies pending
    // changes.
    m_Manager->Update();
    if (AudioKit::OfflineSink* sink = Sink())
        sink->Render(frames);
}

std::vector<float> TestAudioManager::RenderSamples(uint32_t frames) const
{
    AudioKit::OfflineSink* sink = Sink();
    if (!sink)
        return {};
    // Cleared before, so earlier renders don't leak into the result, and again after, so these
    // frames don't stay behind. Two floats per frame: 512 frames return 1024 values.
    sink->Clear();
    Render(frames);
    std::vector<float> out(sink->GetSamples(), sink->GetSamples() + sink->GetFrameCount() * 2);
    sink->Clear();
    return out;
}

testing::AssertionResult MatchesAudioReference(const std::vector<float>& render, const std::string& name,
                                               int sampleRate)
{
    const std::string path = (std::filesystem::path(GRUM_TEST_FIXTURES) / "audio" / (name + ".wav")).string();
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> reference;
    AudioStreamInfo info;
    const bool read = !bytes.empty() && DecodeAudioData(bytes.data(), bytes.size(), AUDIOKIT_SOUND_TYPE_WAV,
                                                        size_t(1) << 24, reference, info, nullptr) == 0;
    // Doubles as the verdict: it stays empty only when the render matches.
    std::string problem;
    if (!read)
        problem = "no readable reference " + path;
    else if (info.channels != 2 || info.sampleRate != sampleRate || reference.size() != render.size())
        problem = "the reference has another shape";
    else
    {
        // The size check above keeps render[i] in range here. Only the largest deviation is
        // reported: 0.5 against 0.50005 passes, 0.5 against 0.5002 fails.
        float largest = 0;
        for (size_t i = 0; i < reference.size(); ++i)
            largest = std::max(largest, std::fabs(reference[i] - render[i]));
        if (largest > 1e-4f)
            problem = "a sample differs by " + std::to_string(largest);
    }
    if (problem.empty())
        return testing::AssertionSuccess();
    const std::filesystem::path folder = std::filesystem::path(GRUM_BUILD_DIR) / "audio-test-output";
    std::filesystem::create_directories(folder);
    const std::string actual = (folder / (name + "-actual.wav")).string();
    AudioKit::WriteFloatWav(actual.c_str(), render.data(), render.size() / 2, 2, sampleRate);
    return testing::AssertionFailure() << name << ": " << problem << "; the render is in " << actual;
}
