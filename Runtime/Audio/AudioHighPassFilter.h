/*
 * Declares a high-pass effect that adds a cutoff and a resonance to the DSP handling inherited
 * from the filter base.
 */
#pragma once

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's high pass: a second-order filter with a resonance.
class AudioHighPassFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, 165)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    float GetResonanceQ() const { return m_HighpassResonanceQ; }
    // Stores both values unclamped; a DSP that already exists gets them at the next Update.
    void SetValues(float cutoffFrequency, float resonanceQ);

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    float m_CutoffFrequency;
    float m_HighpassResonanceQ;
};
