#include "Tests/Support/AudioTestSupport.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "Platform/Audio/AudioCodec.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"

namespace
{
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}
} // namespace

std::vector<float> SineFrames(float frequency, double seconds, int sampleRate, int channels, float amplitude)
{
    const size_t frames = size_t(seconds * double(sampleRate) + 0.5);
    std::vector<float> samples(frames * size_t(channels));
    const double step = 2.0 * M_PI * double(frequency) / double(sampleRate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = float(double(amplitude) * std::sin(step * double(i)));
    return samples;
}

std::vector<uint8_t> EncodeTestWav(const std::vector<float>& samples, int channels, int sampleRate, bool sixteenBit)
{
    const uint32_t bytesPerSample = sixteenBit ? 2 : 4;
    const uint32_t dataBytes = uint32_t(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutText(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, sixteenBit ? 1 : 3);
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate * channels) * bytesPerSample);
    Put16(out, uint32_t(channels) * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    PutText(out, "data");
    Put32(out, dataBytes);
    for (float sample : samples)
    {
        if (sixteenBit)
        {
            const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sample));
            Put16(out, uint32_t(uint16_t(int16_t(std::lrint(clamped * 32767.0f)))));
        }
        else
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &sample, sizeof bits);
            Put32(out, bits);
        }
    }
    return out;
}

std::vector<uint8_t> EncodeTestOgg(const std::vector<float>& samples, int channels, int sampleRate)
{
    std::string bytes, error;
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
    AudioKitOfflineDevice device;
    device.sampleRate = settings.deviceSampleRate;
    device.speakerMode = settings.deviceSpeakerMode;
    AudioKit_SetOfflineDevice(device);
    AudioKit_SetDefaultOutput(output);
    m_Manager = CreateObjectFromCode<AudioManager>();
    m_Manager->SetSettings(settings.volume, settings.rolloffScale, settings.dopplerFactor, settings.speakerMode,
                           settings.dspBufferSize, settings.disableAudio);
    SetManagerInSlot(kAudioManagerSlot, m_Manager);
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

TestAudioManager::~TestAudioManager()
{
    SetManagerInSlot(kAudioManagerSlot, nullptr);
    DestroyObjectImmediately(m_Manager);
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
    m_Manager->Update();
    if (AudioKit::OfflineSink* sink = Sink())
        sink->Render(frames);
}
