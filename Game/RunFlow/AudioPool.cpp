/*
 * Builds a set of audio sources once in Start and hands each sound to the first one that is not
 * playing. Delayed sounds wait in a second list that Update counts down and then starts through
 * the entry's own PlayClip. Update also moves the pool's transform with the hero, and the sources
 * go along as its children. Start must have run before any play or update, since it creates both
 * lists. Other code reaches the pool through SoundPoolSource, which gives null while no pool is
 * live.
 */
#include "Game/RunFlow/AudioPool.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::AudioSource;
using ScriptRuntime::Ref;
using SourceList = System::Collections::Generic::List<AudioSource*>;
using TimedList = System::Collections::Generic::List<AudioPoolClipTimed*>;

namespace
{
// The pool's face for the sound entries, while there is a live pool.
class PoolFace final : public ISoundPool
{
public:
    AudioSource* PlayClip(AudioPoolClip* entry, float pitch) override { return Live()->PlayClip(entry, pitch); }
    AudioSource* PlayClip(OrrinEngine::AudioClip* clip, float volume, bool loop, float pitch) override
    {
        return Live()->PlayClip(clip, volume, loop, pitch);
    }
    void PlayClipTimed(AudioPoolClip* entry, float delay) override { Live()->PlayClipTimed(entry, delay); }

private:
    // Looked up on each call, so the static face holds no pointer to a pool that has since been
    // destroyed.
    static AudioPoolManager* Live() { return AudioPoolManager::get_Instance(); }
};

PoolFace s_PoolFace;

}

// Callers must test the result: the face forwards straight to the live pool and has no fallback
// when there is none.
ISoundPool* SoundPoolSource()
{
    return AudioPoolManager::get_Instance() ? &s_PoolFace : nullptr;
}

void AudioPoolManager::Start()
{
    m_Transform = get_transform();
    m_Listener = reinterpret_cast<OrrinEngine::AudioListener*>(
        GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::AudioListener>()));
    m_AudiosSourceStack = ScriptRuntime::New<SourceList>();
    for (int32_t i = 0; i < m_PreLoatCount; ++i)
    {
        auto* holder = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("PickupAudio"));
        AudioSource* source = holder->AddComponent<AudioSource>().Get();
        Ref<OrrinEngine::Transform> t = holder->get_transform();
        // The parent is set before the local values, so the zero offset is relative to the pool
        // and the source sits exactly where Update moves the pool.
        t->set_parent(m_Transform.Get());
        t->set_localPosition(OrrinEngine::Vector3());
        t->set_localScale(OrrinEngine::Vector3(1, 1, 1));
        t->set_localRotation(OrrinEngine::Quaternion::get_identity());
        // Without an audio module no source can be made (the engine has logged why); the pool then plays nothing.
        if (OrrinEngine::Object::op_Implicit(source))
            m_AudiosSourceStack->Add(source);
    }
    auto* dummy = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Dummy Audio Listener"));
    m_DummyListener = dummy->AddComponent<OrrinEngine::AudioListener>().Get();
    dummy->SetActive(false);
    dummy->get_transform()->set_position(OrrinEngine::Vector3(1000, -100000, 1000));
    m_TimedAudio = ScriptRuntime::New<TimedList>();
}

AudioSource* AudioPoolManager::PlayClip(AudioPoolClip* entry, float pitch)
{
    Ref<AudioPoolClip> clip(entry);
    return PlayClip(clip->m_Clip, clip->m_Volume, clip->m_Loop, pitch);
}

// Every setting is written again because a source keeps those of its last clip. With 16 sources
// all playing, a seventeenth sound is dropped and null is returned. A looping clip holds its
// source until it is stopped, which the caller can do through the returned pointer.
AudioSource* AudioPoolManager::PlayClip(OrrinEngine::AudioClip* clip, float volume, bool loop, float pitch)
{
    Ref<SourceList> sources(m_AudiosSourceStack);
    for (int32_t i = 0; i < sources->get_Count(); ++i)
    {
        Ref<AudioSource> source((*sources)[i]);
        if (source->get_isPlaying())
            continue;
        source->set_clip(clip);
        source->set_pitch(pitch);
        source->set_loop(loop);
        source->set_volume(volume);
        source->Play();
        return source.Get();
    }
    return nullptr;
}

void AudioPoolManager::PlayClipTimed(AudioPoolClip* entry, float delay)
{
    Ref<TimedList>(m_TimedAudio)->Add(ScriptRuntime::New<AudioPoolClipTimed>(entry, delay));
}

void AudioPoolManager::Update()
{
    Ref<TimedList> timed(m_TimedAudio);
    const float dt = OrrinEngine::Time::get_deltaTime();
    // Walks backwards so that RemoveAt shifts only entries already visited. With a frame time of
    // 0.02, a delay of 0.05 goes to 0.03, 0.01 and then below zero, so the clip starts on the
    // third update.
    for (int32_t i = timed->get_Count() - 1; i >= 0; --i)
    {
        AudioPoolClipTimed* entry = (*timed)[i];
        entry->m_Time -= dt;
        if (entry->m_Time > 0)
            continue;
        Ref<AudioPoolClip>(entry->m_AudioPoolClip)->PlayClip(1.0f);
        // The entry goes whether or not a source was idle; a delayed sound is not tried again.
        timed->RemoveAt(i);
    }
    // Outside a run (no hero) the pool stays where it is.
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    const OrrinEngine::Vector3 p = Ref<OrrinEngine::Transform>(hero->get_GrumTransform())->get_position();
    const bool boosting = hero->get_BoostState() != eBoostState::None;
    // The height is followed only during a boost: a hero at (3, 12, 40) puts the pool at (3, 12,
    // 40) when boosting and at (3, 0, 40) otherwise, so a jump does not lift the sources.
    Ref<OrrinEngine::Transform>(m_Transform.Get())->set_position(OrrinEngine::Vector3(p.x, boosting ? p.y : 0.0f, p.z));
}

}

SCRIPT_DEFINE_CLASS(Game::AudioPoolClipTimed, System::Object, "", "AudioPoolClipTimed", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_AudioPoolClip);
    SCRIPT_FIELD(m_Time);
    builder.Constructor<Game::AudioPoolClip*, float>();
}

SCRIPT_DEFINE_CLASS(Game::AudioPoolManager, Game::SingletonBehaviourBase, "", "AudioPoolManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Game::AudioPoolManager;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_PreLoatCount);
    // Both lists and both listeners are set up by Start, so they are not serialized; the source
    // count is.
    SCRIPT_FIELD(m_AudiosSourceStack, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TimedAudio, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Listener, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DummyListener, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    // PlayClip is overloaded, so each cast picks one version by its parameters; both are
    // registered under the same name.
    builder.Method<static_cast<OrrinEngine::AudioSource* (AudioPoolManager::*)(Game::AudioPoolClip*, float)>(
        &AudioPoolManager::PlayClip)>("PlayClip");
    builder.Method<static_cast<OrrinEngine::AudioSource* (AudioPoolManager::*)(OrrinEngine::AudioClip*, float, bool,
                                                                                float)>(&AudioPoolManager::PlayClip)>(
        "PlayClip");
    SCRIPT_METHOD(PlayClipTimed);
}
