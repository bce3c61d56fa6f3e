/*
 * Keeps the cutoff and resonance of a high-pass effect and sends them to the DSP its base class
 * holds. Construction and Reset set defaults through SetValues, CheckConsistency bounds both
 * numbers, and PushParameters copies them out when the base class's Update runs.
 */
#include "Runtime/Audio/AudioHighPassFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioHighPassFilter)

AudioHighPassFilter::AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_HIGHPASS)
{
    // Neither field has an initialiser, so this call gives both their first values.
    AudioHighPassFilter::Reset();
}

template <class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioHighPassFilter)

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    SetValues(5000.0f, 1.0f);
}

void AudioHighPassFilter::SetValues(float cutoffFrequency, float resonanceQ)
{
    m_CutoffFrequency = cutoffFrequency;
    m_HighpassResonanceQ = resonanceQ;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // A cutoff of 5 becomes 10 and one of 30000 becomes 22000; a resonance below 1 becomes 1.
    m_CutoffFrequency = Clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = Clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(AUDIOKIT_DSP_HIGHPASS_CUTOFF, m_CutoffFrequency);
    dsp.setParameter(AUDIOKIT_DSP_HIGHPASS_RESONANCE, m_HighpassResonanceQ);
}
