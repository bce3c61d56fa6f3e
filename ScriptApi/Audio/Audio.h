#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Object.h"

#include <cstdint>

// The script faces of audio: the audio clock and settings, clips, sources and the listener. They keep no state
// of their own; every member but the PCM invokers is an internal call of the audio module.

namespace OrrinEngine
{

#define ORRIN_ENUM_AudioSpeakerMode(ENTRY) \
    ENTRY(Raw, 0)                          \
    ENTRY(Mono, 1)                         \
    ENTRY(Stereo, 2)                       \
    ENTRY(Quad, 3)                         \
    ENTRY(Surround, 4)                     \
    ENTRY(Mode5point1, 5)                  \
    ENTRY(Mode7point1, 6)                  \
    ENTRY(Prologic, 7)
enum class AudioSpeakerMode : int32_t
{
    ORRIN_ENUM_AudioSpeakerMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AudioSpeakerMode);

// The sample callbacks a clip may carry: fill the buffer, and move to a sample position.
class PCMReaderCallback : public ScriptRuntime::DelegateOf<void(ScriptRuntime::ArrayOf<float>*)>
{
    SCRIPT_CLASS(PCMReaderCallback)
};

class PCMSetPositionCallback : public ScriptRuntime::DelegateOf<void(int32_t)>
{
    SCRIPT_CLASS(PCMSetPositionCallback)
};

class AudioClip : public Object
{
    SCRIPT_CLASS(AudioClip)
public:
    AudioClip() {}
    // Seconds.
    float get_length();
    // Nothing without a callback.
    void InvokePCMReaderCallback_Internal(ScriptRuntime::ArrayOf<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    ScriptRuntime::Ref<PCMReaderCallback> m_PCMReaderCallback = nullptr;
    ScriptRuntime::Ref<PCMSetPositionCallback> m_PCMSetPositionCallback = nullptr;
};

class AudioSource : public Behaviour
{
    SCRIPT_CLASS(AudioSource)
public:
    AudioSource() {}

    bool get_isPlaying();
    AudioClip* get_clip();
    void set_clip(AudioClip* value);
    float get_volume();
    void set_volume(float value);
    void set_pitch(float value);
    // Seconds into the clip.
    void set_time(float value);
    void set_loop(bool value);
    // The source ignores the listener's volume.
    void set_ignoreListenerVolume(bool value);
    void set_playOnAwake(bool value);
    void set_priority(int32_t value);
    // A delay in samples at 44.1 kHz; any but 0 is deprecated (and warned about).
    void Play(uint64_t delay);
    void Play() { Play(0); }
    void Stop();
    void Pause();
    // Starts at the given time of the audio clock (AudioSettings.dspTime).
    void PlayScheduled(double time);
    // Plays the clip once over whatever the source plays.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }

private:
    static void INTERNAL_CALL_Pause(AudioSource* self);
};

class AudioListener : public Behaviour
{
    SCRIPT_CLASS(AudioListener)
public:
    AudioListener() {}
    // The volume of everything heard through listeners.
    static void set_volume(float value);
};

class AudioSettings
{
public:
    static AudioSpeakerMode get_speakerMode();
    // The audio clock in seconds.
    static double get_dspTime();
};

}
