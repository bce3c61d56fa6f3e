/*
 * Turns a type number and a few float parameters into a running audio effect over interleaved
 * float blocks. The factory builds the class for the type, whose base constructor loads the
 * starting values; SetParameter then clamps and stores a value and calls ParametersChanged, where
 * a class rebuilds whatever it derives from the values. Process reads those values on each block
 * and carries filter state, delay lines and positions over to the next, so blocks must arrive in
 * order. Process and SetParameter work on the same plain members, so the caller has to keep them
 * from overlapping.
 */
#include "Platform/Audio/AudioEffects.h"

#include "Platform/Audio/AudioKitPrivate.h"
#include "Platform/Audio/AudioReverbProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace
{
constexpr float kEffectsPi = 3.14159265358979f;

// A second-order section in transposed direct form II, one state pair per channel.
struct BiquadSection
{
    // Coefficients are stored already divided by a0. These starting values pass the signal through
    // unchanged.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1[kMaxOutputChannels] = {};
    float z2[kMaxOutputChannels] = {};

    // The cookbook low or high pass at the cutoff with quality q.
    void Design(bool highPass, float cutoff, float q, float sampleRate)
    {
        // Holding the cutoff under half the sample rate keeps w below pi, so the sine and alpha
        // stay positive and the filter stable. At 8000 Hz a cutoff of 5000 is designed as 3920.
        const float w = 2.0f * kEffectsPi * std::min(cutoff, 0.49f * sampleRate) / sampleRate;
        const float cosine = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        // The low pass has gain 1 at 0 Hz and the high pass gain 0 there, since its b1 cancels b0
        // + b2. For a low pass at a quarter of the sample rate with q 0.7071, the cosine is 0 and
        // alpha 0.7071, giving b0 = 0.293, b1 = 0.586, a1 = 0 and a2 = 0.172.
        const float edge = highPass ? (1.0f + cosine) : (1.0f - cosine);
        b0 = edge / 2.0f / a0;
        b1 = (highPass ? -edge : edge) / a0;
        b2 = b0;
        a1 = -2.0f * cosine / a0;
        a2 = (1.0f - alpha) / a0;
    }
};

// Low and high pass. The resonance 1 to 10 is the quality times √2, so resonance 1 is the flat (Butterworth)
// response, 3 dB down at the cutoff.
class PassFilterEffect final : public AudioEffect
{
public:
    // Each triple is minimum, maximum and initial value, placed at its parameter's index. The base
    // class keeps only a pointer to the table, so it must be static.
    static constexpr EffectParameterRange kRanges[2] = {{10.0f, 22000.0f, 5000.0f}, {1.0f, 10.0f, 1.0f}};

    PassFilterEffect(int type, int sampleRate, int channels) : AudioEffect(type, sampleRate, channels, kRanges, 2)
    {
        // The base constructor cannot reach this override, as the derived part does not exist yet,
        // so the first design has to be made here.
        ParametersChanged();
    }
    void Process(const float* in, float* out, unsigned int frames, int channels) override
    {
        BiquadSection& s = m_Section;
        // m_Channels never exceeds kMaxOutputChannels, which keeps c inside the z1 and z2 arrays
        // even when a block has more channels.
        const int filtered = std::min(channels, m_Channels);
        for (unsigned int f = 0; f < frames; ++f)
        {
            const size_t at = size_t(f) * size_t(channels);
            for (int c = 0; c < filtered; ++c)
            {
                const float x = in[at + size_t(c)];
                const float y = s.b0 * x + s.z1[c];
                // Each state takes its new value from the old z2, so z1 has to be updated before
                // z2. Reading x before writing y also lets in and out be the same buffer.
                s.z1[c] = s.b1 * x - s.a1 * y + s.z2[c];
                s.z2[c] = s.b2 * x - s.a2 * y;
                out[at + size_t(c)] = y;
            }
            for (int c = filtered; c < channels; ++c)
                out[at + size_t(c)] = in[at + size_t(c)];
        }
    }

private:
    void ParametersChanged() override
    {
        // Only the coefficients change, so the filter state runs on through a parameter change.
        // The gain at the cutoff equals the quality: resonance 10 gives 7.07, about 17 dB.
        m_Section.Design(m_Type == AUDIOKIT_DSP_TYPE_HIGHPASS, m_Values[0], m_Values[1] / std::sqrt(2.0f),
                         float(m_SampleRate));
    }
    BiquadSection m_Section;
};

// A repeating echo: out = dry × in + wet × line, the line fed by in + decay × line.
class EchoEffect final : public AudioEffect
{
public:
    static constexpr EffectParameterRange kRanges[5] = {
        {10.0f, 5000.0f, 500.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, 16.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}};

    EchoEffect(int sampleRate, int channels)
        : AudioEffect(AUDIOKIT_DSP_TYPE_ECHO, sampleRate, channels, kRanges, 5), m_Line(AUDIOKIT_MEMORY_DSPBUFFER)
    {
        ParametersChanged();
    }
    void Process(const float* in, float* out, unsigned int frames, int channels) override
    {
        // Without a line nothing is echoed, and all channels fall to the copy loop below.
        const int echoed = m_Line.Size() ? std::min(channels, m_Channels) : 0;
        const float decay = m_Values[AUDIOKIT_DSP_ECHO_DECAYRATIO];
        const float dry = m_Values[AUDIOKIT_DSP_ECHO_DRYMIX];
        const float wet = m_Values[AUDIOKIT_DSP_ECHO_WETMIX];
        const size_t stride = size_t(m_Channels);
        for (unsigned int f = 0; f < frames; ++f)
        {
            const size_t at = size_t(f) * size_t(channels);
            // The line holds m_Length frames of m_Channels samples, so its stride is that of the
            // effect, not that of the block.
            float* line = echoed ? m_Line.Data() + m_At * stride : nullptr;
            for (int c = 0; c < echoed; ++c)
            {
                const float x = in[at + size_t(c)];
                // The slot at m_At was written one full delay ago, so it is read before being
                // overwritten. With decay 0.5 and both mixes at 1, a single sample of 1 comes out
                // as 1 at once, then as 1, 0.5 and 0.25 at one, two and three delays.
                const float delayed = line[c];
                line[c] = x + decay * delayed;
                out[at + size_t(c)] = dry * x + wet * delayed;
            }
            for (int c = echoed; c < channels; ++c)
                out[at + size_t(c)] = in[at + size_t(c)];
            // The position moves once per frame, after all channels have used the slot.
            if (echoed && ++m_At == m_Length)
                m_At = 0;
        }
    }

private:
    void ParametersChanged() override
    {
        // Milliseconds become whole frames: 500 ms at 48000 Hz is 24000. The floor of 1 keeps the
        // line from having no frames when the rate is very low.
        const size_t length = std::max<size_t>(
            size_t(std::lround(m_Values[AUDIOKIT_DSP_ECHO_DELAY] / 1000.0f * float(m_SampleRate))), 1);
        // Runs after a change to any parameter, so this return lets the echoes survive a new decay
        // or mix. On construction m_Length is 0 and the length at least 1, so the line is always
        // set up then.
        if (length == m_Length)
            return;
        // A new delay starts from silence, as the old echoes no longer fit it.
        m_Length = length;
        m_At = 0;
        if (m_Line.Allocate(m_Length * size_t(m_Channels)))
            std::memset(m_Line.Data(), 0, sizeof(float) * m_Line.Size());
    }
    KitArray<float> m_Line;
    size_t m_Length = 0;
    size_t m_At = 0;
};

// A waveshaper: y = (1 + k) x / (1 + k |x|) with k = 2 level / (1 − level), so level 0 leaves the signal alone
// and the curve steepens towards a hard limit at ±1 as the level nears 1.
class DistortionEffect final : public AudioEffect
{
public:
    static constexpr EffectParameterRange kRanges[1] = {{0.0f, 1.0f, 0.5f}};

    DistortionEffect(int sampleRate, int channels)
        : AudioEffect(AUDIOKIT_DSP_TYPE_DISTORTION, sampleRate, channels, kRanges, 1)
    {
    }
    void Process(const float* in, float* out, unsigned int frames, int channels) override
    {
        // Level 1 would divide by zero, so it stops at 0.999, where k is 1998. At level 0.5 k is
        // 2, and an input of 0.5 becomes 1.5 / 2 = 0.75, while 1 stays 1.
        const float level = std::min(m_Values[0], 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        const size_t count = size_t(frames) * size_t(channels);
        for (size_t i = 0; i < count; ++i)
            out[i] = (1.0f + k) * in[i] / (1.0f + k * std::fabs(in[i]));
    }
};

// Three voices read a delay line at the delay swung by a sine of the rate, each a third of a turn apart:
// delay × (1 + depth × sin). The first voice feeds back.
class ChorusEffect final : public AudioEffect
{
public:
    static constexpr EffectParameterRange kRanges[8] = {{0.0f, 1.0f, 0.5f},  {0.0f, 1.0f, 0.5f},   {0.0f, 1.0f, 0.5f},
                                                        {0.0f, 1.0f, 0.5f},  {0.1f, 100.0f, 40.0f}, {0.0f, 20.0f, 0.8f},
                                                        {0.0f, 1.0f, 0.03f}, {0.0f, 1.0f, 0.0f}};

    ChorusEffect(int sampleRate, int channels)
        : AudioEffect(AUDIOKIT_DSP_TYPE_CHORUS, sampleRate, channels, kRanges, 8), m_Line(AUDIOKIT_MEMORY_DSPBUFFER)
    {
        // The longest delay swung to its deepest: 100 ms twice, and the interpolation's next sample.
        m_Length = size_t(0.2f * float(sampleRate)) + 4;
        if (m_Line.Allocate(m_Length * size_t(m_Channels)))
            std::memset(m_Line.Data(), 0, sizeof(float) * m_Line.Size());
    }
    void Process(const float* in, float* out, unsigned int frames, int channels) override
    {
        const int voiced = m_Line.Size() ? std::min(channels, m_Channels) : 0;
        const float dry = m_Values[AUDIOKIT_DSP_CHORUS_DRYMIX];
        const float wet[3] = {m_Values[AUDIOKIT_DSP_CHORUS_WETMIX1], m_Values[AUDIOKIT_DSP_CHORUS_WETMIX2],
                              m_Values[AUDIOKIT_DSP_CHORUS_WETMIX3]};
        const float delay = m_Values[AUDIOKIT_DSP_CHORUS_DELAY] / 1000.0f * float(m_SampleRate);
        const float depth = m_Values[AUDIOKIT_DSP_CHORUS_DEPTH];
        const float feedback = m_Values[AUDIOKIT_DSP_CHORUS_FEEDBACK];
        // The advance of the sine per frame, in radians.
        const double step = 2.0 * double(kEffectsPi) * double(m_Values[AUDIOKIT_DSP_CHORUS_RATE]) / m_SampleRate;
        const size_t stride = size_t(m_Channels);
        float* line = m_Line.Data();
        for (unsigned int f = 0; f < frames; ++f)
        {
            const size_t at = size_t(f) * size_t(channels);
            float reach[3];
            for (int v = 0; v < 3; ++v)
            {
                const double phase = m_Phase + double(v) * 2.0 * double(kEffectsPi) / 3.0;
                // The swing is worked out once per frame, so all channels share the same delays.
                // The upper bound leaves room for the sample one frame older that the
                // interpolation also reads.
                reach[v] = std::min(std::max(delay * (1.0f + depth * float(std::sin(phase))), 0.0f),
                                    float(m_Length - 2));
            }
            for (int c = 0; c < voiced; ++c)
            {
                float voices[3];
                for (int v = 0; v < 3; ++v)
                {
                    const float back = reach[v];
                    const size_t whole = size_t(back);
                    const float fraction = back - float(whole);
                    // Adding m_Length first keeps the unsigned subtraction from going below zero.
                    // With a length of 9604, m_At 1 and whole 3, a is 9602 and b, one frame older,
                    // is 9601.
                    const size_t a = (m_At + m_Length - whole) % m_Length;
                    const size_t b = (a + m_Length - 1) % m_Length;
                    // A delay of 2.25 frames blends 0.75 of the sample two frames back with 0.25
                    // of the one three back, so the swing glides instead of jumping from frame to
                    // frame.
                    voices[v] = line[a * stride + size_t(c)] * (1.0f - fraction) + line[b * stride + size_t(c)] * fraction;
                }
                const float x = in[at + size_t(c)];
                // Written after the three voices are read, as the feedback needs the first of
                // them.
                line[m_At * stride + size_t(c)] = x + feedback * voices[0];
                out[at + size_t(c)] = dry * x + wet[0] * voices[0] + wet[1] * voices[1] + wet[2] * voices[2];
            }
            for (int c = voiced; c < channels; ++c)
                out[at + size_t(c)] = in[at + size_t(c)];
            if (voiced && ++m_At == m_Length)
                m_At = 0;
            m_Phase += step;
            // Keeping the phase within one turn preserves its precision over long playback. One
            // subtraction is enough while the rate, at most 20 Hz, is below the sample rate.
            if (m_Phase > 2.0 * double(kEffectsPi))
                m_Phase -= 2.0 * double(kEffectsPi);
        }
    }

private:
    KitArray<float> m_Line;
    size_t m_Length = 0;
    size_t m_At = 0;
    double m_Phase = 0.0;
};

// The reverb of the record's fields, with its input passed through at the dry level.
class SFXReverbEffect final : public AudioEffect
{
public:
    static constexpr EffectParameterRange kRanges[14] = {
        {-10000.0f, 0.0f, 0.0f},   {-10000.0f, 0.0f, -10000.0f}, {-10000.0f, 0.0f, 0.0f},      {0.1f, 20.0f, 1.0f},
        {0.1f, 2.0f, 0.5f},        {-10000.0f, 1000.0f, -10000.0f}, {0.0f, 0.3f, 0.02f},       {-10000.0f, 2000.0f, 0.0f},
        {0.0f, 0.1f, 0.04f},       {0.0f, 100.0f, 100.0f},       {0.0f, 100.0f, 100.0f},     {20.0f, 20000.0f, 5000.0f},
        {-10000.0f, 0.0f, 0.0f},   {20.0f, 10000.0f, 250.0f}};

    SFXReverbEffect(int sampleRate, int channels)
        : AudioEffect(AUDIOKIT_DSP_TYPE_SFXREVERB, sampleRate, channels, kRanges, 14), m_Reverb(sampleRate)
    {
        ParametersChanged();
    }
    void Process(const float* in, float* out, unsigned int frames, int channels) override
    {
        // The dry level is applied here and is not among the properties handed to the reverb.
        const float dry = MillibelsToGain(m_Values[AUDIOKIT_DSP_SFXREVERB_DRYLEVEL]);
        const size_t count = size_t(frames) * size_t(channels);
        for (size_t i = 0; i < count; ++i)
            out[i] = in[i] * dry;
        // The reverb reads in after out has been filled, so the two must be separate buffers for
        // it to get the unscaled input.
        m_Reverb.Process(in, out, frames, channels, 1.0f);
    }

private:
    void ParametersChanged() override
    {
        // Starting from the current properties keeps any field not assigned below as it was. The
        // int casts drop the fraction towards zero, so -1000.7 becomes -1000.
        AUDIOKIT_REVERB_PROPERTIES p = m_Reverb.GetProperties();
        p.Room = int(m_Values[AUDIOKIT_DSP_SFXREVERB_ROOM]);
        p.RoomHF = int(m_Values[AUDIOKIT_DSP_SFXREVERB_ROOMHF]);
        p.DecayTime = m_Values[AUDIOKIT_DSP_SFXREVERB_DECAYTIME];
        p.DecayHFRatio = m_Values[AUDIOKIT_DSP_SFXREVERB_DECAYHFRATIO];
        p.Reflections = int(m_Values[AUDIOKIT_DSP_SFXREVERB_REFLECTIONSLEVEL]);
        p.ReflectionsDelay = m_Values[AUDIOKIT_DSP_SFXREVERB_REFLECTIONSDELAY];
        p.Reverb = int(m_Values[AUDIOKIT_DSP_SFXREVERB_REVERBLEVEL]);
        p.ReverbDelay = m_Values[AUDIOKIT_DSP_SFXREVERB_REVERBDELAY];
        p.Diffusion = m_Values[AUDIOKIT_DSP_SFXREVERB_DIFFUSION];
        p.Density = m_Values[AUDIOKIT_DSP_SFXREVERB_DENSITY];
        p.HFReference = m_Values[AUDIOKIT_DSP_SFXREVERB_HFREFERENCE];
        p.RoomLF = int(m_Values[AUDIOKIT_DSP_SFXREVERB_ROOMLF]);
        p.LFReference = m_Values[AUDIOKIT_DSP_SFXREVERB_LFREFERENCE];
        m_Reverb.SetProperties(p);
    }
    ReverbProcessor m_Reverb;
};
} // namespace

float MillibelsToGain(float millibels)
{
    // A gain of 10 to the power of millibels / 2000: 0 gives 1, -2000 gives 0.1 and 2000 gives 10.
    // At -10000 the formula would still leave 0.00001, so the floor is made true silence.
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// The rate is at least 1 because the effects divide by it, and the channel count is held between 1
// and kMaxOutputChannels, which bounds their per-channel state.
AudioEffect::AudioEffect(int type, int sampleRate, int channels, const EffectParameterRange* ranges, int count)
    : m_Type(type), m_SampleRate(std::max(sampleRate, 1)), m_Channels(std::min(std::max(channels, 1), kMaxOutputChannels)),
      m_Ranges(ranges), m_Count(std::min(count, kMaxParameters))
{
    for (int i = 0; i < m_Count; ++i)
        m_Values[i] = ranges[i].initial;
}

bool AudioEffect::SetParameter(int index, float value)
{
    // NaN is refused because it would pass through the clamp below, where comparisons with it are
    // false. A refused call leaves the stored value and derived state untouched.
    if (index < 0 || index >= m_Count || std::isnan(value))
        return false;
    // A value out of range is clamped and still counts as success: a cutoff of 30000 is stored as
    // 22000.
    m_Values[index] = std::min(std::max(value, m_Ranges[index].minimum), m_Ranges[index].maximum);
    ParametersChanged();
    return true;
}

// The caller owns the effect, and has to check for null, which is the answer to a type not listed
// here.
std::unique_ptr<AudioEffect> CreateAudioEffect(int type, int sampleRate, int channels)
{
    switch (type)
    {
    case AUDIOKIT_DSP_TYPE_LOWPASS:
    // Both types share one class, which picks the response from the type passed on.
    case AUDIOKIT_DSP_TYPE_HIGHPASS: return std::make_unique<PassFilterEffect>(type, sampleRate, channels);
    case AUDIOKIT_DSP_TYPE_ECHO: return std::make_unique<EchoEffect>(sampleRate, channels);
    case AUDIOKIT_DSP_TYPE_DISTORTION: return std::make_unique<DistortionEffect>(sampleRate, channels);
    case AUDIOKIT_DSP_TYPE_CHORUS: return std::make_unique<ChorusEffect>(sampleRate, channels);
    case AUDIOKIT_DSP_TYPE_SFXREVERB: return std::make_unique<SFXReverbEffect>(sampleRate, channels);
    default: return nullptr;
    }
}

} // namespace AudioKit
