/*
 * Holds the settings of a reverb effect and sends them to its DSP. Loading and SetValues only fill
 * the fields; PushParameters first lets the chosen preset overwrite most of them and then writes
 * the values to the DSP by index. The preset therefore wins over edited fields at the next push,
 * unless it lies outside the table.
 */
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_SFXREVERB)
{
    // Named with its class because virtual calls in a constructor do not reach derived classes
    // anyway; it gives every field a value before first use.
    AudioReverbFilter::Reset();
}

template <class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Values.dryLevel, "m_DryLevel");
    transfer.Transfer(m_Values.room, "m_Room");
    transfer.Transfer(m_Values.roomHF, "m_RoomHF");
    transfer.Transfer(m_Values.roomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_Values.decayTime, "m_DecayTime");
    transfer.Transfer(m_Values.decayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Values.reflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_Values.reverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_Values.reverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Values.diffusion, "m_Diffusion");
    transfer.Transfer(m_Values.density, "m_Density");
    transfer.Transfer(m_Values.hfReference, "m_HFReference");
    transfer.Transfer(m_Values.roomLF, "m_RoomLF");
    transfer.Transfer(m_Values.lfReference, "m_LFReference");
    transfer.Transfer(m_Values.reflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Values.reverbPreset, "m_ReverbPreset");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioReverbFilter)

void AudioReverbFilter::Reset()
{
    Super::Reset();
    // The values follow the member order of Values, so a member added or moved there must be
    // matched here. The last one is the first index past the table, so a new filter keeps these
    // numbers instead of taking a row.
    m_Values = Values{0.0f,  0.0f,   0.0f,   10.0f,   1.0f,  0.5f,    -10000.0f, 0.0f,
                      0.04f, 100.0f, 100.0f, 5000.0f, 0.0f,  250.0f,  0.0f,      kReverbPresetCount};
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Values& v = m_Values;
    v.dryLevel = Clamp(v.dryLevel, -10000.0f, 0.0f);
    v.room = Clamp(v.room, -10000.0f, 0.0f);
    v.roomHF = Clamp(v.roomHF, -10000.0f, 0.0f);
    v.decayTime = Clamp(v.decayTime, 0.1f, 20.0f);
    v.decayHFRatio = Clamp(v.decayHFRatio, 0.1f, 2.0f);
    v.reflectionsLevel = Clamp(v.reflectionsLevel, -10000.0f, 1000.0f);
    v.reverbLevel = Clamp(v.reverbLevel, -10000.0f, 2000.0f);
    v.reverbDelay = Clamp(v.reverbDelay, 0.0f, 0.1f);
    v.diffusion = Clamp(v.diffusion, 0.0f, 100.0f);
    v.density = Clamp(v.density, 0.0f, 100.0f);
    v.hfReference = Clamp(v.hfReference, 20.0f, 20000.0f);
    v.roomLF = Clamp(v.roomLF, -10000.0f, 0.0f);
    v.lfReference = Clamp(v.lfReference, 20.0f, 10000.0f);
}

// The dry level, reflections delay and room rolloff are the component's own whatever the preset.
void AudioReverbFilter::ApplyPreset()
{
    // Anything outside the table, a negative number included, leaves the fields alone. The check
    // also guards the lookup below it.
    if (m_Values.reverbPreset < 0 || m_Values.reverbPreset >= kReverbPresetCount)
        return;
    const AUDIOKIT_REVERB_PROPERTIES& p = GetReverbPreset(m_Values.reverbPreset);
    Values& v = m_Values;
    // The preset table stores levels as whole numbers, while this filter keeps them as floats for
    // setParameter.
    v.room = float(p.Room);
    v.roomHF = float(p.RoomHF);
    v.roomLF = float(p.RoomLF);
    v.decayTime = p.DecayTime;
    v.decayHFRatio = p.DecayHFRatio;
    v.reflectionsLevel = float(p.Reflections);
    v.reverbLevel = float(p.Reverb);
    v.reverbDelay = p.ReverbDelay;
    v.diffusion = p.Diffusion;
    v.density = p.Density;
    v.hfReference = p.HFReference;
    v.lfReference = p.LFReference;
}

void AudioReverbFilter::PushParameters(AudioKit::DSP& dsp)
{
    // Must come before the array is filled, since it changes the same m_Values the array is read
    // from.
    ApplyPreset();
    const Values& v = m_Values;
    // The position in this array is the parameter's index in the kit: decayTime stands at 3, so it
    // goes out as parameter 3. The order differs from that of Values, and roomRolloff is not sent.
    // A change here must keep both the order and the count of 14 in the loop.
    const float values[14] = {v.dryLevel,         v.room,        v.roomHF,    v.decayTime, v.decayHFRatio,
                              v.reflectionsLevel, v.reflectionsDelay, v.reverbLevel, v.reverbDelay, v.diffusion,
                              v.density,          v.hfReference, v.roomLF,    v.lfReference};
    for (int i = 0; i < 14; ++i)
        dsp.setParameter(i, values[i]);
}
