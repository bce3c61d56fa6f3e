#pragma once

#include <cstdint>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The kit's SFX reverb as an effect on one source or the listener. A preset below 27 sets the reverb fields
// from its row at every push; 27 and above use the fields as they are.
class AudioReverbFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioReverbFilter, AudioFilter, 164)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void ApplyPreset();

    struct Values
    {
        float dryLevel;
        float room;
        float roomHF;
        float roomRolloff;
        float decayTime;
        float decayHFRatio;
        float reflectionsLevel;
        float reverbLevel;
        float reverbDelay;
        float diffusion;
        float density;
        float hfReference;
        float roomLF;
        float lfReference;
        float reflectionsDelay;
        int32_t reverbPreset;
    };
    const Values& GetValues() const { return m_Values; }
    // Stored as given; CheckConsistency clamps.
    void SetValues(const Values& values) { m_Values = values; }

protected:
    void PushParameters(AudioKit::DSP& dsp) override;

private:
    Values m_Values;
};
