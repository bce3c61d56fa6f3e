/*
 * Keeps the seven settings of a chorus effect and hands them to the kit's DSP. Values enter
 * through Reset, SetValues or Transfer and are stored unchecked; CheckConsistency brings them into
 * range, and PushParameters sends whatever is stored at that moment.
 */
#include "Runtime/Audio/AudioChorusFilter.h"

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioChorusFilter)

AudioChorusFilter::AudioChorusFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, AUDIOKIT_DSP_TYPE_CHORUS)
{
    // Gives the settings their first values, as the initialiser list sets none. The qualified name
    // makes plain that no derived override runs from a constructor.
    AudioChorusFilter::Reset();
}

template <class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these calls is the order of the fields in binary data, and the names are the
    // keys in named formats, so changing either breaks saved filters.
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioChorusFilter)

void AudioChorusFilter::Reset()
{
    Super::Reset();
    // These defaults lie inside the ranges of CheckConsistency.
    SetValues(0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f);
}

void AudioChorusFilter::SetValues(float dryMix, float wetMix1, float wetMix2, float wetMix3, float delay, float rate,
                                  float depth)
{
    m_DryMix = dryMix;
    m_WetMix1 = wetMix1;
    m_WetMix2 = wetMix2;
    m_WetMix3 = wetMix3;
    m_Delay = delay;
    m_Rate = rate;
    m_Depth = depth;
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryMix = Clamp(m_DryMix, 0.0f, 1.0f);
    m_WetMix1 = Clamp(m_WetMix1, 0.0f, 1.0f);
    m_WetMix2 = Clamp(m_WetMix2, 0.0f, 1.0f);
    m_WetMix3 = Clamp(m_WetMix3, 0.0f, 1.0f);
    // The lower bound is 0.1, so a stored delay of 0 becomes 0.1 and not silence of the setting.
    m_Delay = Clamp(m_Delay, 0.1f, 100.0f);
    m_Rate = Clamp(m_Rate, 0.0f, 20.0f);
    m_Depth = Clamp(m_Depth, 0.0f, 1.0f);
}

// The kit's feedback (parameter 7) keeps its default.
void AudioChorusFilter::PushParameters(AudioKit::DSP& dsp)
{
    // No clamping happens here, so CheckConsistency has to run before the push.
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_DRYMIX, m_DryMix);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_WETMIX1, m_WetMix1);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_WETMIX2, m_WetMix2);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_WETMIX3, m_WetMix3);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_DELAY, m_Delay);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_RATE, m_Rate);
    dsp.setParameter(AUDIOKIT_DSP_CHORUS_DEPTH, m_Depth);
}
