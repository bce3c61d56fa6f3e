/*
 * Declares a distortion effect that adds one stored level to the DSP handling inherited from the
 * filter base.
 */
#pragma once

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's distortion: a waveshaper of one level.
class AudioDistortionFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, 170)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float GetDistortionLevel() const { return m_DistortionLevel; }
    // Stores the level as given; clamping waits for CheckConsistency, and the DSP gets it at the
    // next Update.
    void SetDistortionLevel(float level) { m_DistortionLevel = level; }

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    float m_DistortionLevel;
};
