#pragma once

#include <cstdint>

#include "Game/Shared/FaceSlot.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class AudioClip;
class AudioSource;
}

// The game's sound entries (a clip with its volume and loop, or a set drawn from at random) and the pool they play
// through. The pool is the run flow's, which follows the hero; its face is there while the pool is
// (Game/Shared/FaceSlot.h).

namespace Game
{

class AudioPoolClip;

class ISoundPool
{
public:
    // Null, with nothing played, when every pooled source is busy.
    virtual OrrinEngine::AudioSource* PlayClip(AudioPoolClip* entry, float pitch) = 0;
    virtual OrrinEngine::AudioSource* PlayClip(OrrinEngine::AudioClip* clip, float volume, bool loop, float pitch) = 0;
    // After the delay in game time.
    virtual void PlayClipTimed(AudioPoolClip* entry, float delay) = 0;

protected:
    ~ISoundPool() = default;
};

inline ISoundPool* GetSoundPool()
{
    return FaceSlot<ISoundPool>::Get();
}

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

// Picks among a sound's variants from a stream of its own: a pick from the game's random numbers would move what
// they decide after it (the pickups the track offers, prizes) with when and whether a sound plays.
class SoundVarietyStream
{
public:
    explicit constexpr SoundVarietyStream(uint32_t seed) : m_State(seed) {}
    // 0 to count - 1; count is above 0.
    int32_t Draw(int32_t count)
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return int32_t(m_State % uint32_t(count));
    }

private:
    uint32_t m_State;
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

}
