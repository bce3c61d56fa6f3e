#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class AudioSource;
}

// One music or ambient track at a time on the object's own source: a request fades the playing track out and
// schedules the queued one half a second ahead at full volume; pausing fades out at twice the speed, resuming
// fades back in. Fades run on unscaled time, so they go on while the game is paused.

namespace Game
{

class AudioPoolClip;

#define GRUM_ENUM_Music(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(Menu, 0) \
    ENTRY(Game, 1)
enum class Music : int32_t
{
    GRUM_ENUM_Music(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Music);

#define GRUM_ENUM_eAmbient(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(Bridge, 0) \
    ENTRY(Casino, 1) \
    ENTRY(VegasDay, 2) \
    ENTRY(VegasNight, 3) \
    ENTRY(Theatre, 4)
enum class eAmbient : int32_t
{
    GRUM_ENUM_eAmbient(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAmbient);

#define GRUM_ENUM_ePauseState(ENTRY) \
    ENTRY(FaneIn, 0) \
    ENTRY(Normal, 1) \
    ENTRY(FadeOut, 2)
enum class ePauseState : int32_t
{
    GRUM_ENUM_ePauseState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ePauseState);

#define GRUM_ENUM_eMusicState(ENTRY) \
    ENTRY(Off, 0) \
    ENTRY(Ambient, 1) \
    ENTRY(Music, 2)
enum class eMusicState : int32_t
{
    GRUM_ENUM_eMusicState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eMusicState);

class MusicBehaviour : public SingletonScriptBehaviour<MusicBehaviour>
{
    SCRIPT_CLASS(MusicBehaviour)
public:
    MusicBehaviour() {}

    Music get_playing() { return m_CurrentMusic; }
    void set_playing(Music value);
    eAmbient get_PlayingAmbient() { return m_CurrentAmbient; }
    void set_PlayingAmbient(eAmbient value);
    bool get_OnOff() { return m_MusicOn; }
    void set_OnOff(bool value);
    void set_SoundOnOff(bool value);
    void MusicVolume();
    void PlayQueuedMusic();
    void PauseMusic(bool pause);

    void Awake();
    void Start();
    void Update();

    float m_FadeoutSpeed = 1.0f;
    ScriptRuntime::ArrayOf<AudioPoolClip*>* m_Music = nullptr;
    ScriptRuntime::ArrayOf<AudioPoolClip*>* m_Ambient = nullptr;
    OrrinEngine::AudioSource* m_MusicSource = nullptr;
    float m_Volume = 0;
    float m_VolumeMax = 0;
    bool m_PlayOtherMusic = false;
    Music m_QueuedMusic = Music::None;
    Music m_CurrentMusic = Music::None;
    bool m_PlayOtherAmbient = false;
    eAmbient m_CurrentAmbient = eAmbient::None;
    eAmbient m_QueuedAmbient = eAmbient::None;
    bool m_MusicOn = true;
    bool m_SoundOn = true;
    ePauseState m_PauseState = ePauseState::Normal;
    eMusicState m_MusicState = eMusicState::Off;
};

}
