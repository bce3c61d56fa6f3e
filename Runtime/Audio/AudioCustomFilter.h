#pragma once

#include <atomic>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class AudioSource;
class ScriptBehaviour;

// A script filter: a kit DSP whose read callback hands each block to its behaviour's "OnAudioFilterRead" on the
// mixer thread. Owned by the behaviour; made bypassed, and the behaviour clears the bypass while it is enabled.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(ScriptBehaviour& behaviour);
    ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the DSP (bypassed) and records the current script domain.
    void Init();
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    // Releases the DSP, stopping a source that plays it first.
    void Cleanup();
    ScriptBehaviour& GetBehaviour() const { return m_Behaviour; }
    // The source that plays this DSP by itself, set and cleared by that source.
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    bool IsInCallback() const { return m_InCallback.load(); }

    // The kit's read callback: a disabled behaviour passes the block through, one without a script object or
    // whose method raises leaves silence.
    static AUDIOKIT_RESULT ReadCallback(AUDIOKIT_DSP_STATE* state, float* in, float* out, unsigned int length,
                                        int inChannels, int outChannels);

    // The filter of a DSP a custom filter made, else null.
    static AudioCustomFilter* FromDSP(AudioKit::DSP* dsp);

private:
    ScriptingDomainPtr m_Domain = nullptr;
    AudioKit::DSP* m_DSP = nullptr;
    ScriptBehaviour& m_Behaviour;
    std::atomic<bool> m_InCallback{false};
    AudioSource* m_PlayingSource = nullptr;
};
