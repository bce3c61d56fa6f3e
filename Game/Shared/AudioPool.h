#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class AudioClip;
class AudioListener;
class AudioSource;
}

// Sound effects through a fixed pool of audio sources that follows the hero: entries play on the first idle
// source (none is ever stolen and the pool never grows), optionally after a delay in game time.

namespace Game
{

class AudioPoolClip : public System::Object
{
    SCRIPT_CLASS(AudioPoolClip)
public:
    AudioPoolClip() {}
    // Null, with nothing played, for an entry without a clip or when every pooled source is busy.
    OrrinEngine::AudioSource* PlayClip(float pitch);
    void PlayClipTimed(float delay);

    OrrinEngine::AudioClip* m_Clip = nullptr;
    float m_Volume = 0.5f;
    bool m_Loop = false;
    OrrinEngine::AudioSource* m_AudioSource = nullptr;
};

class AudioPoolRandomClip : public System::Object
{
    SCRIPT_CLASS(AudioPoolRandomClip)
public:
    AudioPoolRandomClip() {}
    // One entry drawn uniformly; null for no entries.
    OrrinEngine::AudioSource* PlayClip(float pitch);
    void PlayClipTimed(float delay);

    ScriptRuntime::ArrayOf<AudioPoolClip*>* m_Clips = nullptr;
    OrrinEngine::AudioSource* m_AudioSource = nullptr;
};

class AudioPoolClipTimed : public System::Object
{
    SCRIPT_CLASS(AudioPoolClipTimed)
public:
    AudioPoolClipTimed(AudioPoolClip* clip, float time) : m_AudioPoolClip(clip), m_Time(time) {}
    AudioPoolClip* m_AudioPoolClip = nullptr;
    float m_Time = 0;
};

class AudioPoolManager : public SingletonScriptBehaviour<AudioPoolManager>
{
    SCRIPT_CLASS(AudioPoolManager)
public:
    AudioPoolManager() {}
    void Start();
    void Update();
    OrrinEngine::AudioSource* PlayClip(AudioPoolClip* entry, float pitch);
    OrrinEngine::AudioSource* PlayClip(OrrinEngine::AudioClip* clip, float volume, bool loop, float pitch);
    void PlayClipTimed(AudioPoolClip* entry, float delay);

    int32_t m_PreLoatCount = 16;
    System::Collections::Generic::List<OrrinEngine::AudioSource*>* m_AudiosSourceStack = nullptr;
    System::Collections::Generic::List<AudioPoolClipTimed*>* m_TimedAudio = nullptr;
    OrrinEngine::AudioListener* m_Listener = nullptr;
    OrrinEngine::AudioListener* m_DummyListener = nullptr;
};

}
