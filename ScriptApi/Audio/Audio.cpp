#include "ScriptApi/Audio/Audio.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define AUDIO_SOURCE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AudioSource::" Name)

namespace OrrinEngine
{

float AudioClip::get_length()
{
    return SCRIPT_INTERNAL_CALL(float (*)(AudioClip*), "OrrinEngine.AudioClip::get_length()")(this);
}

#define AUDIO_SOURCE_PROPERTY(Type, Name, ScriptType)                                                   \
    Type AudioSource::get_##Name()                                                                      \
    {                                                                                                   \
        return AUDIO_SOURCE_CALL(Type (*)(AudioSource*), "get_" #Name "()")(this);                      \
    }                                                                                                   \
    void AudioSource::set_##Name(Type value)                                                            \
    {                                                                                                   \
        AUDIO_SOURCE_CALL(void (*)(AudioSource*, Type), "set_" #Name "(" ScriptType ")")(this, value);  \
    }

AUDIO_SOURCE_PROPERTY(AudioClip*, clip, "OrrinEngine.AudioClip")
AUDIO_SOURCE_PROPERTY(float, volume, "System.Single")
AUDIO_SOURCE_PROPERTY(float, pitch, "System.Single")
AUDIO_SOURCE_PROPERTY(bool, loop, "System.Boolean")
AUDIO_SOURCE_PROPERTY(bool, ignoreListenerVolume, "System.Boolean")

bool AudioSource::get_isPlaying()
{
    return AUDIO_SOURCE_CALL(bool (*)(AudioSource*), "get_isPlaying()")(this);
}

void AudioSource::Play()
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*), "Play()")(this);
}

void AudioSource::Stop()
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*), "Stop()")(this);
}

void AudioSource::Pause()
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*), "Pause()")(this);
}

void AudioSource::PlayScheduled(double time)
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*, double), "PlayScheduled(System.Double)")(this, time);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*, AudioClip*, float), "PlayOneShot(OrrinEngine.AudioClip,System.Single)")(
        this, clip, volumeScale);
}

double AudioSettings::get_dspTime()
{
    return SCRIPT_INTERNAL_CALL(double (*)(), "OrrinEngine.AudioSettings::get_dspTime()")();
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioClip, OrrinEngine::Object, "OrrinEngine", "AudioClip", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_length);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioSource, OrrinEngine::Behaviour, "OrrinEngine", "AudioSource",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AudioSource;
    builder.Constructor<>();
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_clip);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(get_pitch);
    SCRIPT_METHOD(set_pitch);
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(get_ignoreListenerVolume);
    SCRIPT_METHOD(set_ignoreListenerVolume);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(PlayScheduled);
    builder.Method<static_cast<void (AudioSource::*)(OrrinEngine::AudioClip*, float)>(&AudioSource::PlayOneShot)>(
        "PlayOneShot");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioListener, OrrinEngine::Behaviour, "OrrinEngine", "AudioListener",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
