#include "Runtime/Audio/AudioCustomFilter.h"

#include <cstring>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The mixer thread is attached to the script runtime on its first script filter and stays attached until it
// ends, so a steady mixer does not attach and detach for every block.
struct CustomFilterThreadAttachment
{
    bool attached = false;
    ~CustomFilterThreadAttachment()
    {
        if (attached)
            ScriptingThreadDetachIfLast();
    }
};
thread_local CustomFilterThreadAttachment t_CustomFilterAttachment;
} // namespace

AudioCustomFilter::AudioCustomFilter(ScriptBehaviour& behaviour) : m_Behaviour(behaviour) {}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

void AudioCustomFilter::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    if (!m_DSP && system)
    {
        // An empty name and no channel count: only the read callback and its user data.
        AUDIOKIT_DSP_DESCRIPTION description{};
        description.read = &AudioCustomFilter::ReadCallback;
        description.userdata = this;
        AudioKit::DSP* dsp = nullptr;
        const AUDIOKIT_RESULT result = system->createDSP(&description, &dsp);
        if (result != AUDIOKIT_OK)
            ErrorString(AudioKit_ErrorString(result));
        else
        {
            m_DSP = dsp;
            m_DSP->setUserData(this);
        }
    }
    if (m_DSP)
        m_DSP->setBypass(true);
    m_Domain = GetScriptingDomain();
    // The mixer thread reuses the scratch array; it is made here, on the main thread.
    if (manager)
        manager->GetScratchBuffer();
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (!m_DSP)
        Init();
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    if (!m_DSP)
        return;
    if (AudioSource* source = m_PlayingSource)
    {
        m_PlayingSource = nullptr;
        source->Stop(true);
    }
    const AUDIOKIT_RESULT result = m_DSP->release();
    if (result != AUDIOKIT_OK)
        ErrorString(AudioKit_ErrorString(result));
    m_DSP = nullptr;
}

// The engine makes DSPs of a description only for custom filters, and they carry their filter as user data.
AudioCustomFilter* AudioCustomFilter::FromDSP(AudioKit::DSP* dsp)
{
    int type = AUDIOKIT_DSP_TYPE_UNKNOWN;
    void* filter = nullptr;
    if (!dsp || dsp->getType(&type) != AUDIOKIT_OK || type != AUDIOKIT_DSP_TYPE_UNKNOWN ||
        dsp->getUserData(&filter) != AUDIOKIT_OK)
        return nullptr;
    return static_cast<AudioCustomFilter*>(filter);
}

AUDIOKIT_RESULT AudioCustomFilter::ReadCallback(AUDIOKIT_DSP_STATE* state, float* in, float* out,
                                                unsigned int length, int inChannels, int)
{
    auto* filter = static_cast<AudioCustomFilter*>(state->plugindata);
    const size_t count = size_t(length) * size_t(inChannels);
    if (!filter->m_Behaviour.GetEnabled())
    {
        std::memcpy(out, in, sizeof(float) * count);
        return AUDIOKIT_OK;
    }
    filter->m_InCallback = true;
    if (!ScriptingIsMainThread() && !t_CustomFilterAttachment.attached)
    {
        ScriptingThreadAttachIfNeeded(filter->m_Domain);
        t_CustomFilterAttachment.attached = true;
    }
    std::memset(out, 0, sizeof(float) * count);
    AudioManager* manager = GetAudioManagerPtr();
    if (manager && count > 0 && count <= 0x7FFFFFFFu)
    {
        ScriptingArrayPtr samples = manager->GetFilterArray(int32_t(count));
        float* data = samples ? static_cast<float*>(ScriptingArrayElementAddress(samples, 0, sizeof(float))) : nullptr;
        if (data)
        {
            std::memcpy(data, in, sizeof(float) * count);
            if (filter->m_Behaviour.CallAudioFilterRead(samples, inChannels))
                std::memcpy(out, data, sizeof(float) * count);
        }
    }
    filter->m_InCallback = false;
    return AUDIOKIT_OK;
}
