#pragma once

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's resonant low pass. Its curve gives the cutoff by distance for the audio source on the same game
// object: times are distances over the source's maximum distance, values a level, cutoff = 22000 − 21990 × level.
class AudioLowPassFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, 169)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    float GetResonanceQ() const { return m_LowpassResonanceQ; }
    void SetValues(float cutoffFrequency, float resonanceQ);
    AnimationCurve& GetCustomLowpassLevelCurve() { return m_LowpassLevelCustomCurve; }
    // The audio source's distance ratio: the cutoff from the curve, pushed at once.
    void SetCutoffFromDistance(float ratio);

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    float m_CutoffFrequency;
    float m_LowpassResonanceQ;
    AnimationCurve m_LowpassLevelCustomCurve{kMemAudio};
};
