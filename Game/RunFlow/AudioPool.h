#pragma once

#include "Game/Shared/AudioPoolClip.h"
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
// source (none is ever stolen and the pool never grows), optionally after a delay in game time. The live pool is
// the sound entries' ISoundPool.

namespace Game
{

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
