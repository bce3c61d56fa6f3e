/*
 * Measures what the kit adds around its effects by running equal chains with and without it. Both
 * benchmarks take their mono sines from EffectVoices(), their chain from kEffectTypes and their
 * reverb settings from SetUpEffect(). The kit side wraps each sine as a looping WAV, hangs the
 * effects on its channel and renders blocks through an offline sink. The plain side calls
 * Process() on effect objects it owns and sums the results. Setup happens before the timing loops
 * in both.
 */
#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioEffects.h"
#include "Platform/Audio/AudioKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The six built-in effects (low pass, high pass, echo, distortion, chorus, SFX reverb), in that order on each of
// 64 playing voices, mixed by the kit into blocks of 1024 stereo frames; beside it the same effect loops run
// alone: each voice's block laid out in stereo by hand, put through the six effects and summed. Target: within
// 1.3x.

namespace
{
constexpr int kEffectsRate = 44100;
constexpr int kEffectsVoices = 64;
constexpr unsigned int kEffectsBlock = 1024;
constexpr size_t kEffectsVoiceFrames = size_t(kEffectsRate) * 2;
constexpr int kEffectTypes[] = {AUDIOKIT_DSP_TYPE_LOWPASS,   AUDIOKIT_DSP_TYPE_HIGHPASS, AUDIOKIT_DSP_TYPE_ECHO,
                                AUDIOKIT_DSP_TYPE_DISTORTION, AUDIOKIT_DSP_TYPE_CHORUS,  AUDIOKIT_DSP_TYPE_SFXREVERB};

const std::vector<std::vector<float>>& EffectVoices()
{
    static const std::vector<std::vector<float>> s_Voices = [] {
        std::vector<std::vector<float>> voices;
        for (int v = 0; v < kEffectsVoices; ++v)
        {
            std::vector<float> buffer(kEffectsVoiceFrames);
            for (size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = float(0.2 * std::sin(2 * M_PI * (200 + 13 * v) * double(i) / kEffectsRate));
            voices.push_back(std::move(buffer));
        }
        return voices;
    }();
    return s_Voices;
}

// The SFX reverb of a small room, heard: its defaults reverberate at -10000 mB.
template <class SetParameter>
void SetUpEffect(int type, SetParameter&& set)
{
    // Only the reverb is adjusted; the other types keep their defaults. The setter is passed in
    // because one benchmark sets parameters on a kit DSP and the other on a bare effect object,
    // and both must get equal values.
    if (type == AUDIOKIT_DSP_TYPE_SFXREVERB)
    {
        set(AUDIOKIT_DSP_SFXREVERB_ROOM, -1000.0f);
        set(AUDIOKIT_DSP_SFXREVERB_REFLECTIONSLEVEL, -1200.0f);
    }
}

void BM_KitEffects64Voices(benchmark::State& state)
{
    AudioKitOfflineDevice device;
    device.sampleRate = kEffectsRate;
    AudioKit_SetOfflineDevice(device);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AUDIOKIT_OUTPUTTYPE_OFFLINE);
    system->setDSPBufferSize(kEffectsBlock, 4);
    system->init(100, 0, nullptr);
    AudioKit::OfflineSink* sink = nullptr;
    system->getOfflineSink(&sink);
    std::vector<AudioKit::Sound*> sounds;
    for (int v = 0; v < kEffectsVoices; ++v)
    {
        const std::vector<float>& samples = EffectVoices()[size_t(v)];
        const std::string wav = EncodeWav(samples.data(), samples.size(), 1, kEffectsRate, true);
        AUDIOKIT_CREATESOUNDEXINFO exinfo;
        exinfo.length = unsigned(wav.size());
        AudioKit::Sound* sound = nullptr;
        system->createSound(wav.data(), AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESAMPLE | AUDIOKIT_2D | AUDIOKIT_LOOP_NORMAL,
                            &exinfo, &sound);
        sounds.push_back(sound);
        AudioKit::Channel channel;
        // Held paused until its whole chain is attached, so that no block is rendered with only
        // part of the effects.
        system->playSound(-1, sound, true, &channel);
        for (int type : kEffectTypes)
        {
            AudioKit::DSP* dsp = nullptr;
            system->createDSPByType(type, &dsp);
            SetUpEffect(type, [&](int index, float value) { dsp->setParameter(index, value); });
            channel.addDSP(dsp);
        }
        channel.setPaused(false);
    }
    for (auto _ : state)
    {
        system->update();
        sink->Render(kEffectsBlock);
        benchmark::DoNotOptimize(sink->GetSamples());
        sink->Clear();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEffectsBlock);
    for (AudioKit::Sound* sound : sounds)
        sound->release();
    system->release();
    // Replaces the device settings made at the top with default ones, after the system that ran
    // under them is released.
    AudioKit_SetOfflineDevice(AudioKitOfflineDevice());
}
BENCHMARK(BM_KitEffects64Voices)->Unit(benchmark::kMicrosecond);

// The same effect objects over the same buffers, without the kit around them.
void BM_PlainEffects64Voices(benchmark::State& state)
{
    const std::vector<std::vector<float>>& voices = EffectVoices();
    // Every voice owns its six effects, 384 objects in all. Effects such as echo and reverb carry
    // sound over from one block to the next, so sharing them would blend the voices' histories.
    std::vector<std::vector<std::unique_ptr<AudioKit::AudioEffect>>> chains(kEffectsVoices);
    for (auto& chain : chains)
        for (int type : kEffectTypes)
        {
            chain.push_back(AudioKit::CreateAudioEffect(type, kEffectsRate, 2));
            SetUpEffect(type, [&](int index, float value) { chain.back()->SetParameter(index, value); });
        }
    std::vector<float> a(kEffectsBlock * 2), b(kEffectsBlock * 2), out(kEffectsBlock * 2);
    // A single position serves all voices, as they play at the same rate from buffers of equal
    // length.
    size_t position = 0;
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kEffectsVoices; ++v)
        {
            const float* buffer = voices[size_t(v)].data();
            for (unsigned int i = 0; i < kEffectsBlock; ++i)
            {
                // The modulo wraps inside a block: one that starts at 88064 reads 136 samples to
                // the end, then goes on from 0, and the next block starts at 888.
                const float sample = buffer[(position + i) % kEffectsVoiceFrames];
                a[2 * i] = sample;
                a[2 * i + 1] = sample;
            }
            // The two buffers trade places after each effect, so in points at the newest result.
            // The chain overwrites a as well, which is why it is refilled for every voice.
            float* in = a.data();
            float* into = b.data();
            for (auto& effect : chains[size_t(v)])
            {
                effect->Process(in, into, kEffectsBlock, 2);
                std::swap(in, into);
            }
            // Read through in, not a or b, so the sum stays right for any chain length; with six
            // effects the result ends up back in a.
            for (size_t i = 0; i < out.size(); ++i)
                out[i] += in[i];
        }
        position = (position + kEffectsBlock) % kEffectsVoiceFrames;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEffectsBlock);
}
BENCHMARK(BM_PlainEffects64Voices)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
