/*
 * Keeps the four settings of an echo and sends them to the DSP its base class holds. Construction
 * and Reset fill them through SetValues, and Transfer moves them to or from serialized data.
 * CheckConsistency bounds them, and PushParameters copies them out when the base class's Update
 * runs.
 */
#include "Runtime/Audio/AudioEchoFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioEchoFilter)

AudioEchoFilter::AudioEchoFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_ECHO)
{
    AudioEchoFilter::Reset();
}

template <class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    // The wet mix goes before the dry one here, the reverse of the argument order of SetValues.
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioEchoFilter)

void AudioEchoFilter::Reset()
{
    Super::Reset();
    // With 500 ms and a ratio of 0.5, the repeats come at 500, 1000 and 1500 ms with 0.5, 0.25 and
    // 0.125 of the level.
    SetValues(500, 0.5f, 1.0f, 1.0f);
}

void AudioEchoFilter::SetValues(uint32_t delay, float decayRatio, float dryMix, float wetMix)
{
    m_Delay = delay;
    m_DecayRatio = decayRatio;
    m_DryMix = dryMix;
    m_WetMix = wetMix;
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Compared as a signed value: a delay past 2^31 is a negative one and becomes the shortest.
    m_Delay = uint32_t(ClampInt(int32_t(m_Delay), 10, 5000));
    m_DecayRatio = Clamp(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = Clamp(m_WetMix, 0.0f, 1.0f);
    m_DryMix = Clamp(m_DryMix, 0.0f, 1.0f);
}

// The kit's maximum channels (parameter 2) keeps its default.
void AudioEchoFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(AUDIOKIT_DSP_ECHO_DELAY, float(m_Delay));
    dsp.setParameter(AUDIOKIT_DSP_ECHO_DECAYRATIO, m_DecayRatio);
    dsp.setParameter(AUDIOKIT_DSP_ECHO_DRYMIX, m_DryMix);
    dsp.setParameter(AUDIOKIT_DSP_ECHO_WETMIX, m_WetMix);
}
