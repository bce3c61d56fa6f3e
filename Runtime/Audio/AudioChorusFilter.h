#pragma once

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's chorus: three delayed voices swung by a slow sine beside the dry signal.
class AudioChorusFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter, 166)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioChorusFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float GetDryMix() const { return m_DryMix; }
    float GetWetMix1() const { return m_WetMix1; }
    float GetWetMix2() const { return m_WetMix2; }
    float GetWetMix3() const { return m_WetMix3; }
    float GetDelay() const { return m_Delay; }
    float GetRate() const { return m_Rate; }
    float GetDepth() const { return m_Depth; }
    // Stores as given; CheckConsistency clamps, and the next push sends.
    void SetValues(float dryMix, float wetMix1, float wetMix2, float wetMix3, float delay, float rate, float depth);

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    float m_DryMix;
    float m_WetMix1;
    float m_WetMix2;
    float m_WetMix3;
    float m_Delay;
    float m_Rate;
    float m_Depth;
};
