/*
 * Keeps the cutoff, resonance and a level curve of a low-pass effect and sends the first two to
 * the DSP its base class holds. The curve is not pushed: SetCutoffFromDistance evaluates it to get
 * a new cutoff, then calls Update to send that on.
 */
#include "Runtime/Audio/AudioLowPassFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsCurves.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter)

AudioLowPassFilter::AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_LOWPASS)
{
    AudioLowPassFilter::Reset();
}

template <class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioLowPassFilter)

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    SetValues(5000.0f, 1.0f);
    // The curve is emptied after the cutoff is set, so that CheckConsistency refills it from the
    // new cutoff and not the old one.
    m_LowpassLevelCustomCurve.RemoveKeys(0, m_LowpassLevelCustomCurve.GetKeyCount());
    AudioLowPassFilter::CheckConsistency();
}

void AudioLowPassFilter::SetValues(float cutoffFrequency, float resonanceQ)
{
    m_CutoffFrequency = cutoffFrequency;
    m_LowpassResonanceQ = resonanceQ;
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = Clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = Clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    // An empty curve gets one flat key that matches the clamped cutoff: 5000 gives a level of 1 -
    // 5000 / 22000, about 0.77.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        AnimationCurve::Keyframe key(0.0f, 1.0f - m_CutoffFrequency / 22000.0f);
        key.inSlope = key.outSlope = 0.0f;
        m_LowpassLevelCustomCurve.AddKey(key);
    }
}

void AudioLowPassFilter::SetCutoffFromDistance(float ratio)
{
    const std::pair<float, float> range = m_LowpassLevelCustomCurve.GetRange();
    const float level = m_LowpassLevelCustomCurve.Evaluate(Clamp(ratio, range.first, range.second));
    // Level 0 gives 22000, 0.5 gives 11005 and 1 gives 10, so a higher level muffles more. This
    // overwrites the cutoff that SetValues stored.
    m_CutoffFrequency = 22000.0f - 21990.0f * level;
    Update();
}

void AudioLowPassFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(AUDIOKIT_DSP_LOWPASS_CUTOFF, m_CutoffFrequency);
    dsp.setParameter(AUDIOKIT_DSP_LOWPASS_RESONANCE, m_LowpassResonanceQ);
}
