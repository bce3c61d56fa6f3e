/*
 * Declares an echo effect whose delay, decay and two mix levels are set together and reach the DSP
 * through the inherited filter handling.
 */
#pragma once

#include <cstdint>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's echo: repeats after the delay, each quieter by the decay ratio.
class AudioEchoFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter, 168)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioEchoFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    // Milliseconds.
    uint32_t GetDelay() const { return m_Delay; }
    float GetDecayRatio() const { return m_DecayRatio; }
    float GetDryMix() const { return m_DryMix; }
    float GetWetMix() const { return m_WetMix; }
    // Stores the values without clamping or pushing them. Dry comes before wet, and as both are
    // floats, swapped arguments still compile.
    void SetValues(uint32_t delay, float decayRatio, float dryMix, float wetMix);

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    uint32_t m_Delay;
    float m_DecayRatio;
    float m_DryMix;
    float m_WetMix;
};
