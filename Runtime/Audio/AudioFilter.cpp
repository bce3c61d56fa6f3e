/*
 * Manages one effect DSP from creation to release and switches it through its bypass flag.
 * Enabling runs CreateDSP if needed, then Update, then lifts the bypass.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "Runtime/Audio/AudioManager.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioFilter)

AudioFilter::AudioFilter(MemLabelId label, ObjectCreationMode mode, int dspType)
    : Behaviour(label, mode), m_DSPType(dspType)
{
}

AudioFilter::~AudioFilter()
{
    Cleanup();
}

void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Update();
}

void AudioFilter::Update()
{
    if (m_DSP)
        PushParameters(*m_DSP);
}

void AudioFilter::CreateDSP()
{
    if (m_DSP || m_DSPType == kNoDSPType)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    if (!system)
        return;
    AudioKit::DSP* dsp = nullptr;
    // On failure m_DSP stays null, so the next request tries again.
    if (!LogAudioKitResult(system->createDSPByType(m_DSPType, &dsp)))
        return;
    m_DSP = dsp;
    // GetOrCreateDSP can run while the component is disabled; the new DSP then starts bypassed.
    m_DSP->setBypass(!GetEnabled());
}

AudioKit::DSP* AudioFilter::GetOrCreateDSP()
{
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

void AudioFilter::AddToManager()
{
    if (!m_DSP)
        CreateDSP();
    // The parameters go in before the bypass is lifted, because CreateDSP itself pushes none.
    Update();
    if (m_DSP)
        m_DSP->setBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP)
        m_DSP->setBypass(true);
}

void AudioFilter::Cleanup()
{
    if (m_DSP)
        m_DSP->release();
    m_DSP = nullptr;
}
