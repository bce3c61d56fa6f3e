#pragma once

#include "Platform/Audio/AudioKit.h"

#include <vector>

// The kit's reverb, shared by the SFX reverb effect and the 3D reverb of the zones. It is an approximation of
// what the reverb record means, built from textbook parts:
// - the input (all channels averaged) is shaped by the room levels: a first-order shelf above HFReference at
//   RoomHF and one below LFReference at RoomLF, then scaled by Room;
// - early reflections: eight taps spread over the 30 ms after ReflectionsDelay (45 ms without Diffusion),
//   at the Reflections level;
// - late reverberation: from ReflectionsDelay + ReverbDelay, through two allpass diffusers (their gain follows
//   Diffusion) into a feedback delay network of eight lines with a Householder matrix, at the Reverb level. The
//   lines are 22 to 53 ms long at full Density and shrink to 60 % as it falls; each line's loop gain gives the
//   DecayTime at low frequencies (60 dB down), and a first-order shelf in each loop shortens the decay above
//   half the HFReference towards DecayTime × DecayHFRatio (a ratio above 1 keeps it).
// Even lines feed the left output, odd lines the right (further channels alternate); ModulationTime and
// ModulationDepth are not heard, DecayLFRatio is not used.
namespace AudioKit
{

// The first preset, "off": nothing heard.
extern const AUDIOKIT_REVERB_PROPERTIES kReverbOffProperties;

class ReverbProcessor
{
public:
    explicit ReverbProcessor(int sampleRate);

    void SetProperties(const AUDIOKIT_REVERB_PROPERTIES& properties);
    const AUDIOKIT_REVERB_PROPERTIES& GetProperties() const { return m_Properties; }
    // Adds the wet signal, times gain, to out (both frames of `channels` interleaved).
    void Process(const float* in, float* out, unsigned int frames, int channels, float gain);
    // Silence: every delay line and filter cleared.
    void Clear();

private:
    static constexpr int kLines = 8;
    static constexpr int kTaps = 8;

    struct OnePoleShelf
    {
        // y = lowpassed × low + (x − lowpassed) × high, the lowpass at the corner.
        float coefficient = 0;
        float low = 1;
        float high = 1;
        float state = 0;
        void Set(float corner, float sampleRate, float lowGain, float highGain);
        float Run(float x)
        {
            state += coefficient * (x - state);
            return state * low + (x - state) * high;
        }
    };
    struct Allpass
    {
        std::vector<float> line;
        size_t at = 0;
        float gain = 0;
        float Run(float x)
        {
            const float delayed = line[at];
            const float v = x + gain * delayed;
            line[at] = v;
            at = at + 1 == line.size() ? 0 : at + 1;
            return delayed - gain * v;
        }
    };

    void Configure();

    int m_SampleRate;
    AUDIOKIT_REVERB_PROPERTIES m_Properties;
    // The input history, long enough for the longest reflections and late delay.
    std::vector<float> m_Input;
    size_t m_InputAt = 0;
    OnePoleShelf m_RoomHF;
    OnePoleShelf m_RoomLF;
    float m_RoomGain = 0;
    size_t m_TapDelay[kTaps] = {};
    float m_TapGain[kTaps] = {};
    size_t m_LateDelay = 0;
    float m_LateGain = 0;
    Allpass m_Diffusers[2];
    std::vector<float> m_Lines[kLines];
    size_t m_LineLength[kLines] = {};
    size_t m_LineAt[kLines] = {};
    float m_LineGain[kLines] = {};
    OnePoleShelf m_Damping[kLines];
};

} // namespace AudioKit
