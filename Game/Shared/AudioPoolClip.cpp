/*
 * Sound requests are turned into calls on the shared pool that GetSoundPool returns, either at
 * once or after a delay. A single entry passes itself on once its clip is known to be there; a set
 * first draws one of its entries and passes that one. The source returned by an immediate play is
 * kept in m_AudioSource.
 */
#include "Game/Shared/AudioPoolClip.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Services/Random.h"

namespace Game
{

using OrrinEngine::AudioSource;

AudioSource* AudioPoolClip::PlayClip(float pitch)
{
    // Tested before the pool is fetched, so an entry without a clip can be asked to play while no
    // pool exists.
    if (!OrrinEngine::Object::op_Implicit(m_Clip))
        return nullptr;
    m_AudioSource = ScriptRuntime::NullCheck(GetSoundPool())->PlayClip(this, pitch);
    return m_AudioSource;
}

void AudioPoolClip::PlayClipTimed(float delay)
{
    if (OrrinEngine::Object::op_Implicit(m_Clip))
        ScriptRuntime::NullCheck(GetSoundPool())->PlayClipTimed(this, delay);
}

AudioSource* AudioPoolRandomClip::PlayClip(float pitch)
{
    if (!m_Clips || m_Clips->get_Length() == 0)
        return nullptr;
    // The upper bound is exclusive: three entries give 0, 1 or 2.
    const int32_t i = OrrinEngine::Random::Range(0, m_Clips->get_Length());
    // The drawn entry goes straight to the pool, so its own m_AudioSource stays as it was and the
    // set's is updated.
    m_AudioSource = ScriptRuntime::NullCheck(GetSoundPool())->PlayClip((*m_Clips)[i], pitch);
    return m_AudioSource;
}

void AudioPoolRandomClip::PlayClipTimed(float delay)
{
    if (!m_Clips || m_Clips->get_Length() == 0)
        return;
    // The variant is settled now, not when the delay ends.
    const int32_t i = OrrinEngine::Random::Range(0, m_Clips->get_Length());
    ScriptRuntime::NullCheck(GetSoundPool())->PlayClipTimed((*m_Clips)[i], delay);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::AudioPoolClip, System::Object, "", "AudioPoolClip", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Clip);
    SCRIPT_FIELD(m_Volume);
    SCRIPT_FIELD(m_Loop);
    SCRIPT_FIELD(m_AudioSource, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(PlayClip);
    SCRIPT_METHOD(PlayClipTimed);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::AudioPoolRandomClip, System::Object, "", "AudioPoolRandomClip", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Clips);
    SCRIPT_FIELD(m_AudioSource, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(PlayClip);
    SCRIPT_METHOD(PlayClipTimed);
}
