/*
 * Computes a reverb signal from interleaved sound and adds it to an output buffer. Configure turns
 * the property record into delays, gains and filter coefficients, on construction and on each
 * change of properties; Process then works from those values frame by frame. Each frame becomes
 * one mono sample in a circular history, from which the early taps and the feed of the late
 * network are read at their own delays. The buffers are sized once for the longest settings, so
 * new properties only move read points and loop ends. Nothing here locks, so changing properties,
 * clearing and processing must not overlap.
 */
#include "Platform/Audio/AudioReverbProcessor.h"

#include "Platform/Audio/AudioEffects.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
constexpr float kReverbPi = 3.14159265358979f;
// The late lines at full density, in milliseconds: no two share a factor, so their echoes do not line up.
constexpr float kReverbLineMs[8] = {22.1f, 25.3f, 29.7f, 33.1f, 37.9f, 41.3f, 47.1f, 53.3f};
constexpr float kReverbDiffuserMs[2] = {5.3f, 7.9f};
// Fractions of the tap span with widening gaps, from the reflections delay itself to the end of
// the span.
constexpr float kReverbTapPlace[8] = {0.0f, 0.07f, 0.16f, 0.27f, 0.39f, 0.53f, 0.71f, 1.0f};
// The longest reflections delay (0.3 s), tap span (45 ms) and late delay (0.1 s) the input history must hold.
constexpr float kReverbHistorySeconds = 0.46f;

// NaN and both infinities give the low bound, so even positive infinity does not become high.
float ClampReverb(float value, float low, float high)
{
    return std::isfinite(value) ? std::min(std::max(value, low), high) : low;
}

// Rounds to the nearest sample: 0.0221 s at 48000 Hz is 1060.8, so 1061.
size_t ReverbSamples(float seconds, int sampleRate)
{
    return size_t(std::lround(std::max(seconds, 0.0f) * float(sampleRate)));
}
} // namespace

const AUDIOKIT_REVERB_PROPERTIES kReverbOffProperties = {0,      -1,   1.0f,   -10000, -10000,  0,      1.0f,
                                                         1.0f,   1.0f, -2602,  0.007f, 200,     0.011f, 0.25f,
                                                         0.0f,   5000.0f, 250.0f, 0.0f, 0.0f,   0x33F};

// A corner of 5000 Hz at 48000 Hz gives a coefficient of about 0.48. Holding the corner between 1
// Hz and 0.49 of the rate keeps the coefficient between 0 and 1, where the lowpass is stable. The
// state is left alone, so new settings do not restart the filter.
void ReverbProcessor::OnePoleShelf::Set(float corner, float sampleRate, float lowGain, float highGain)
{
    const float nyquist = 0.49f * sampleRate;
    coefficient = 1.0f - std::exp(-2.0f * kReverbPi * std::min(std::max(corner, 1.0f), nyquist) / sampleRate);
    low = lowGain;
    high = highGain;
}

ReverbProcessor::ReverbProcessor(int sampleRate) : m_SampleRate(std::max(sampleRate, 8000)), m_Properties(kReverbOffProperties)
{
    // The farthest reads are the late feed at 0.4 s and the last tap at 0.345 s, both inside this
    // length.
    m_Input.assign(ReverbSamples(kReverbHistorySeconds, m_SampleRate) + 2, 0.0f);
    // Each line gets at least one sample, because Allpass::Run reads it without testing for an
    // empty one.
    for (int i = 0; i < 2; ++i)
        m_Diffusers[i].line.assign(std::max<size_t>(ReverbSamples(kReverbDiffuserMs[i] / 1000.0f, m_SampleRate), 1),
                                   0.0f);
    for (int i = 0; i < kLines; ++i)
        m_Lines[i].assign(std::max<size_t>(ReverbSamples(kReverbLineMs[i] / 1000.0f, m_SampleRate), 1), 0.0f);
    Configure();
}

// The record is stored as given and limited only in Configure, so GetProperties returns exactly
// what was set.
void ReverbProcessor::SetProperties(const AUDIOKIT_REVERB_PROPERTIES& properties)
{
    m_Properties = properties;
    Configure();
}

void ReverbProcessor::Configure()
{
    const AUDIOKIT_REVERB_PROPERTIES& p = m_Properties;
    const float rate = float(m_SampleRate);
    const float hfReference = ClampReverb(p.HFReference, 20.0f, 20000.0f);
    const float lfReference = ClampReverb(p.LFReference, 20.0f, 10000.0f);
    m_RoomHF.Set(hfReference, rate, 1.0f, MillibelsToGain(float(p.RoomHF)));
    m_RoomLF.Set(lfReference, rate, MillibelsToGain(float(p.RoomLF)), 1.0f);
    m_RoomGain = MillibelsToGain(float(p.Room));

    const float diffusion = ClampReverb(p.Diffusion, 0.0f, 100.0f) / 100.0f;
    const float density = ClampReverb(p.Density, 0.0f, 100.0f) / 100.0f;
    const float reflectionsDelay = ClampReverb(p.ReflectionsDelay, 0.0f, 0.3f);
    // With full diffusion, a reflections delay of 0.007 s and 48000 Hz, tap 4 lies at 0.007 + 0.39
    // × 0.030 = 0.0187 s, or 898 samples.
    const float span = 0.030f * (1.5f - 0.5f * diffusion);
    const float reflections = MillibelsToGain(float(p.Reflections));
    float energy = 0;
    for (int k = 0; k < kTaps; ++k)
    {
        m_TapDelay[k] = ReverbSamples(reflectionsDelay + kReverbTapPlace[k] * span, m_SampleRate);
        m_TapGain[k] = 1.0f - 0.08f * float(k);
        energy += m_TapGain[k] * m_TapGain[k];
    }
    // Dividing by the root of the summed squares makes the squared tap gains add up to the square
    // of reflections, whatever the slope from 1.0 down to 0.44.
    for (float& gain : m_TapGain)
        gain *= reflections / std::sqrt(energy);

    m_LateDelay = ReverbSamples(reflectionsDelay + ClampReverb(p.ReverbDelay, 0.0f, 0.1f), m_SampleRate);
    // Without diffusion the gain is 0 and each diffuser is a plain delay; the top value of 0.7
    // stays below 1, as its feedback needs to die away.
    for (Allpass& diffuser : m_Diffusers)
        diffuser.gain = 0.7f * diffusion;

    const float decay = ClampReverb(p.DecayTime, 0.1f, 20.0f);
    // Capping the ratio at 1 keeps hfGain from exceeding the line's own gain, so the damping shelf
    // cannot amplify inside the loop.
    const float hfDecay = decay * std::min(ClampReverb(p.DecayHFRatio, 0.1f, 2.0f), 1.0f);
    float meanSquare = 0;
    for (int i = 0; i < kLines; ++i)
    {
        // The 1061-sample line runs at 636 samples when density is 0. The result does not exceed
        // the allocated size.
        const size_t length =
            std::max<size_t>(size_t(float(m_Lines[i].size()) * (0.6f + 0.4f * density)), 1);
        m_LineLength[i] = length;
        // A shortened loop can leave the position behind its new end; Process relies on it being
        // below the length.
        if (m_LineAt[i] >= length)
            m_LineAt[i] = 0;
        // 60 dB over the decay time: each pass through a line of n samples loses 60 × n / (time × rate) dB.
        const float seconds = float(length) / rate;
        // A 0.0221 s line with a decay of 1 s gets 10^-0.0663, about 0.86.
        m_LineGain[i] = std::pow(10.0f, -3.0f * seconds / decay);
        const float hfGain = std::pow(10.0f, -3.0f * seconds / hfDecay);
        // Process applies the line gain before this shelf, so the shelf carries only the ratio:
        // together they approach hfGain above the corner.
        m_Damping[i].Set(0.5f * hfReference, rate, 1.0f, hfGain / m_LineGain[i]);
        meanSquare += m_LineGain[i] * m_LineGain[i];
    }
    // The closer this mean comes to 1, the smaller the late gain; the floor of 1e-4 holds the root
    // at 0.01 or more, so very long decays stay audible.
    meanSquare /= float(kLines);
    // A longer decay rings louder for the same input: the tail's energy is kept about the same.
    m_LateGain = MillibelsToGain(float(p.Reverb)) * 0.5f * std::sqrt(std::max(1.0f - meanSquare, 1e-4f));
}

// The positions stay where they are, which makes no difference once all contents are zero.
void ReverbProcessor::Clear()
{
    std::fill(m_Input.begin(), m_Input.end(), 0.0f);
    for (Allpass& diffuser : m_Diffusers)
        std::fill(diffuser.line.begin(), diffuser.line.end(), 0.0f);
    for (std::vector<float>& line : m_Lines)
        std::fill(line.begin(), line.end(), 0.0f);
    for (OnePoleShelf& shelf : m_Damping)
        shelf.state = 0;
    m_RoomHF.state = m_RoomLF.state = 0;
}

// Each input frame is read before its output frame is written, so in and out may be the same
// buffer.
void ReverbProcessor::Process(const float* in, float* out, unsigned int frames, int channels, float gain)
{
    if (channels <= 0)
        return;
    const size_t history = m_Input.size();
    const float scale = gain * m_RoomGain;
    const float inverseChannels = 1.0f / float(channels);
    for (unsigned int f = 0; f < frames; ++f)
    {
        const float* frame = in + size_t(f) * size_t(channels);
        float x = 0;
        for (int c = 0; c < channels; ++c)
            x += frame[c];
        x = m_RoomLF.Run(m_RoomHF.Run(x * inverseChannels));
        m_Input[m_InputAt] = x;
        // A delay of 0 is the sample just stored. Adding history before subtracting keeps the
        // unsigned index from wrapping below zero.
        auto past = [&](size_t delay) { return m_Input[(m_InputAt + history - std::min(delay, history - 1)) % history]; };

        float early = 0;
        for (int k = 0; k < kTaps; ++k)
            early += past(m_TapDelay[k]) * m_TapGain[k];

        float late = m_Diffusers[1].Run(m_Diffusers[0].Run(past(m_LateDelay)));
        float outputs[kLines];
        float sum = 0;
        // All eight outputs must be known before any line is written, because the feedback below
        // needs their sum; hence two loops.
        for (int i = 0; i < kLines; ++i)
        {
            outputs[i] = m_Lines[i][m_LineAt[i]];
            const float z = m_Damping[i].Run(outputs[i] * m_LineGain[i]);
            outputs[i] = z;
            sum += z;
        }
        // Subtracting a quarter of the sum from each output mixes the lines without changing their
        // total energy, so the decay comes from the line gains and shelves alone.
        const float householder = 2.0f * sum / float(kLines);
        float side[2] = {0, 0};
        for (int i = 0; i < kLines; ++i)
        {
            // The output takes the line's value before gain and damping, and must do so before the
            // next statement overwrites it.
            side[i & 1] += m_Lines[i][m_LineAt[i]];
            m_Lines[i][m_LineAt[i]] = outputs[i] - householder + ((i & 1) ? -late : late);
            m_LineAt[i] = m_LineAt[i] + 1 >= m_LineLength[i] ? 0 : m_LineAt[i] + 1;
        }
        m_InputAt = m_InputAt + 1 == history ? 0 : m_InputAt + 1;

        float* target = out + size_t(f) * size_t(channels);
        // The early part is the same in each channel; a mono output hears only the even lines of
        // the late part.
        for (int c = 0; c < channels; ++c)
            target[c] += (early + side[c & 1] * m_LateGain) * scale;
    }
}

} // namespace AudioKit
