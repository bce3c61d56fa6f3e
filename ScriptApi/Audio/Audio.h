#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Object.h"

#include <cstdint>

// The script faces of the audio components: clips, sources, the listener and the audio clock. They keep no
// state; every member is an internal call of the audio module.

namespace OrrinEngine
{

class AudioClip : public Object
{
    SCRIPT_CLASS(AudioClip)
public:
    AudioClip() {}
    float get_length();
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
    float get_pitch();
    void set_pitch(float value);
    bool get_loop();
    void set_loop(bool value);
    // The source ignores the listener's master volume.
    bool get_ignoreListenerVolume();
    void set_ignoreListenerVolume(bool value);
    void Play();
    void Stop();
    void Pause();
    // Starts at the given time of the audio clock (AudioSettings.dspTime).
    void PlayScheduled(double time);
    // Plays the clip once over whatever the source plays.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
};

class AudioListener : public Behaviour
{
    SCRIPT_CLASS(AudioListener)
public:
    AudioListener() {}
};

class AudioSettings
{
public:
    // The audio clock in seconds.
    static double get_dspTime();
};

}
