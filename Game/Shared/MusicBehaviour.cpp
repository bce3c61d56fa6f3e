/*
 * Moves one audio source from track to track through requests and per-frame steps. The two track
 * setters just record a queued value and a pending flag; Update fades the running track out, stops
 * it, and on a later frame has PlayQueuedMusic start the queued one. m_MusicOn decides whether the
 * music or the ambient queue counts, so a request for the other kind waits. Awake finds the source
 * that Update and PlayQueuedMusic rely on, and m_Volume carries the faded level from frame to
 * frame.
 */
#include "Game/Shared/MusicBehaviour.h"

#include "Game/GameImage.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

using OrrinEngine::AudioSource;
using ScriptRuntime::Ref;

void MusicBehaviour::MusicVolume()
{
    // Ambient tracks share this source, so it is silenced just when both switches are off;
    // m_Volume itself is kept for when one comes back on.
    Ref<AudioSource>(m_MusicSource)->set_volume(m_MusicOn || m_SoundOn ? m_Volume : 0.0f);
}

void MusicBehaviour::set_playing(Music value)
{
    // The second test lets a request for the current track replace one already queued: with Menu
    // playing and Game pending, asking for Menu queues Menu again.
    if (value != m_CurrentMusic || m_PlayOtherMusic)
    {
        m_PlayOtherMusic = true;
        m_QueuedMusic = value;
    }
}

void MusicBehaviour::set_PlayingAmbient(eAmbient value)
{
    if (value != m_CurrentAmbient || m_PlayOtherAmbient)
    {
        m_PlayOtherAmbient = true;
        m_QueuedAmbient = value;
    }
}

void MusicBehaviour::set_OnOff(bool value)
{
    // Stored before the source is tested, so the switch holds even when there is no source to act
    // on.
    m_MusicOn = value;
    if (!OrrinEngine::Object::op_Implicit(m_MusicSource))
        return;
    if (value)
    {
        m_PlayOtherMusic = true;
        // With nothing queued the last music track is queued again, so switching music back on
        // resumes that choice from its beginning.
        if (m_QueuedMusic == Music::None)
            m_QueuedMusic = m_CurrentMusic;
        // With the sound off the source is stopped, so the next frame starts the queued music without a fade.
        if (!m_SoundOn)
            m_MusicSource->Stop();
    }
    else
    {
        // Takes effect at once when the sound is off too; otherwise the music stays audible and
        // Update fades it out before the ambient track starts.
        MusicVolume();
        m_PlayOtherAmbient = true;
        if (m_QueuedAmbient == eAmbient::None)
            m_QueuedAmbient = m_CurrentAmbient;
    }
}

void MusicBehaviour::set_SoundOnOff(bool value)
{
    m_SoundOn = value;
    if (m_MusicOn)
    {
        m_MusicState = eMusicState::Music;
        return;
    }
    // Reached only with the music off, when the sound switch alone decides whether the ambient
    // track is heard.
    MusicVolume();
    m_MusicState = value ? eMusicState::Ambient : eMusicState::Off;
}

void MusicBehaviour::Awake()
{
    SingletonScriptBehaviour<MusicBehaviour>::Awake();
    m_MusicSource = reinterpret_cast<AudioSource*>(GetComponent(ScriptRuntime::TypeObjectOf<AudioSource>()));
}

void MusicBehaviour::Start()
{
    // The player's music switch, as the settings store keeps booleans (0 or 1 under the key).
    System::String* key = System::String::New("Music");
    // A player with no stored setting gets music on; the stored number is read only when the key
    // exists.
    m_MusicOn = !OrrinEngine::PlayerPrefs::HasKey(key) || OrrinEngine::PlayerPrefs::GetInt(key) != 0;
}

void MusicBehaviour::Update()
{
    const float dt = OrrinEngine::Time::get_unscaledDeltaTime();
    Ref<AudioSource> source(m_MusicSource);
    // Only the active kind's flag is looked at. An ambient request made while music is on changes
    // nothing audible until the music is switched off.
    const bool pending = m_MusicOn ? m_PlayOtherMusic : m_PlayOtherAmbient;
    if (pending)
    {
        // Nothing is left to fade, either because nothing was playing or because an earlier frame
        // stopped the source.
        if (!source->get_isPlaying())
        {
            PlayQueuedMusic();
            return;
        }
        // The fade is linear: from 0.8 at a speed of 1 it takes 0.8 seconds.
        m_Volume -= dt * m_FadeoutSpeed;
        if (m_Volume > 0)
            MusicVolume();
        else
        {
            m_Volume = 0;
            source->Stop();
        }
        // A pending track change takes precedence, so the pause fades below do not advance during
        // it.
        return;
    }
    switch (m_PauseState)
    {
    case ePauseState::FadeOut:
        // Twice the track-change rate: from 0.8 at a speed of 1 the source pauses after 0.4
        // seconds.
        m_Volume -= dt * 2.0f * m_FadeoutSpeed;
        if (m_Volume <= 0)
        {
            m_Volume = 0;
            source->Pause();
            m_PauseState = ePauseState::Normal;
        }
        MusicVolume();
        break;
    case ePauseState::FaneIn:
        m_Volume += dt * 2.0f * m_FadeoutSpeed;
        // Capped at the volume the track's own entry gave, not at 1.
        if (m_Volume >= m_VolumeMax)
        {
            m_Volume = m_VolumeMax;
            m_PauseState = ePauseState::Normal;
        }
        MusicVolume();
        break;
    case ePauseState::Normal:
        break;
    }
}

void MusicBehaviour::PlayQueuedMusic()
{
    const int32_t queued = m_MusicOn ? int32_t(m_QueuedMusic) : int32_t(m_QueuedAmbient);
    // Both enums use -1 for None, so one test serves both. The pending flag stays set, which keeps
    // the silence and lets the next request through, even one for the track that was current.
    if (queued == -1)
        return;
    auto* tracks = m_MusicOn ? m_Music : m_Ambient;
    // The enum value is the index into the list, so the lists must keep the enums' order: Game is
    // music entry 1, VegasNight ambient entry 3.
    Ref<AudioPoolClip> entry((*Ref<ScriptRuntime::ArrayOf<AudioPoolClip*>>(tracks))[queued]);
    Ref<AudioSource> source(m_MusicSource);
    // A new track starts at full volume, so a pause fade left from the previous one must not act
    // on it.
    m_PauseState = ePauseState::Normal;
    source->set_ignoreListenerVolume(true);
    source->set_clip(entry->m_Clip);
    source->set_loop(entry->m_Loop);
    m_Volume = m_VolumeMax = entry->m_Volume;
    MusicVolume();
    source->PlayScheduled(OrrinEngine::AudioSettings::get_dspTime() + 0.5);
    if (m_MusicOn)
    {
        m_CurrentMusic = m_QueuedMusic;
        m_QueuedMusic = Music::None;
    }
    else
    {
        m_CurrentAmbient = m_QueuedAmbient;
        m_QueuedAmbient = eAmbient::None;
    }
    // Both flags are cleared, but the other kind's queued value stays; set_OnOff finds it there
    // when the switch is turned off or on.
    m_PlayOtherMusic = false;
    m_PlayOtherAmbient = false;
}

void MusicBehaviour::PauseMusic(bool pause)
{
    if (!OrrinEngine::Object::op_Implicit(m_MusicSource))
        return;
    if (pause)
        m_PauseState = ePauseState::FadeOut;
    else
    {
        // Playback has to run before the fade can be heard. m_Volume is left where the fade-out
        // brought it, so resuming halfway rises from that level.
        m_MusicSource->Play();
        m_PauseState = ePauseState::FaneIn;
    }
}

}

// Each table is generated from the same entry list as its enum in the header, so names and values
// cannot drift apart.
SCRIPT_DEFINE_ENUM_TABLE(Game, Music, "", "Music", Game::GetScriptImage, GRUM_ENUM_Music)
SCRIPT_DEFINE_ENUM_TABLE(Game, eAmbient, "", "eAmbient", Game::GetScriptImage, GRUM_ENUM_eAmbient)
SCRIPT_DEFINE_ENUM_TABLE(Game, ePauseState, "", "ePauseState", Game::GetScriptImage, GRUM_ENUM_ePauseState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eMusicState, "", "eMusicState", Game::GetScriptImage, GRUM_ENUM_eMusicState)

SCRIPT_DEFINE_CLASS(Game::MusicBehaviour, Game::SingletonBehaviourBase, "", "MusicBehaviour", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // The fade speed and the two track lists are the settings; the fields flagged as not
    // serialised below are run-time state.
    SCRIPT_FIELD(m_FadeoutSpeed);
    SCRIPT_FIELD(m_Music);
    SCRIPT_FIELD(m_Ambient);
    SCRIPT_FIELD(m_MusicSource, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Volume, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VolumeMax, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PlayOtherMusic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_QueuedMusic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentMusic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PlayOtherAmbient, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentAmbient, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_QueuedAmbient, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MusicOn, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SoundOn, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PauseState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MusicState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_playing);
    SCRIPT_METHOD(set_playing);
    SCRIPT_METHOD(get_PlayingAmbient);
    SCRIPT_METHOD(set_PlayingAmbient);
    SCRIPT_METHOD(get_OnOff);
    SCRIPT_METHOD(set_OnOff);
    SCRIPT_METHOD(set_SoundOnOff);
    SCRIPT_METHOD(MusicVolume);
    SCRIPT_METHOD(PlayQueuedMusic);
    SCRIPT_METHOD(PauseMusic);
    builder.Method<&Game::MusicBehaviour::Awake>("Awake");
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
