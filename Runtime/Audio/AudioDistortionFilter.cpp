/*
 * Keeps one distortion level for a DSP that the base class makes and releases. Reset gives the
 * level its default, CheckConsistency holds it in range, and PushParameters copies it to the DSP
 * when the base class's Update finds one.
 */
#include "Runtime/Audio/AudioDistortionFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioDistortionFilter)

AudioDistortionFilter::AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_DISTORTION)
{
    // The field has no initialiser, so this call gives it its first value.
    AudioDistortionFilter::Reset();
}

template <class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioDistortionFilter)

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // A level of 1.4 becomes 1, and -0.2 becomes 0.
    m_DistortionLevel = Clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(AUDIOKIT_DSP_DISTORTION_LEVEL, m_DistortionLevel);
}
