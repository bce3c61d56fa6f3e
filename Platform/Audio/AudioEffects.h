#pragma once

#include "Platform/Audio/AudioKit.h"

#include <memory>

// The kit's built-in effects behind System::createDSPByType. An effect keeps its parameters and its state for
// up to the channels it was made for; it runs on the mixer thread under the system lock, and its parameters are
// set under the same lock, so a change takes effect at the next block.

namespace AudioKit
{

struct EffectParameterRange
{
    float minimum;
    float maximum;
    float initial;
};

class AudioEffect
{
public:
    static constexpr int kMaxParameters = 16;

    AudioEffect(int type, int sampleRate, int channels, const EffectParameterRange* ranges, int count);
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    int GetType() const { return m_Type; }
    int GetParameterCount() const { return m_Count; }
    float GetParameter(int index) const { return m_Values[index]; }
    // Clamped into the parameter's range; false for an index it does not have or a value that is not a number.
    bool SetParameter(int index, float value);
    // frames of interleaved samples of `channels` channels; channels past those it was made for pass through.
    virtual void Process(const float* in, float* out, unsigned int frames, int channels) = 0;

protected:
    virtual void ParametersChanged() {}

    int m_Type;
    int m_SampleRate;
    int m_Channels;
    const EffectParameterRange* m_Ranges;
    int m_Count;
    float m_Values[kMaxParameters] = {};
};

// Null for a type the kit does not have.
std::unique_ptr<AudioEffect> CreateAudioEffect(int type, int sampleRate, int channels);

// Millibels to a linear gain (-10000 and below is silence).
float MillibelsToGain(float millibels);

} // namespace AudioKit
