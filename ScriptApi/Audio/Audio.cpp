/*
 * Connects the script audio classes to the engine: most members pass their arguments straight to
 * an internal call named by its script signature, with the object first when the member is not
 * static. The two PCM invokers run the other way and call a delegate the clip holds. In each
 * forwarded call the C++ function type and the signature text describe the same function, so they
 * have to change together. The second half registers the types and their methods with the script
 * runtime.
 */
#include "ScriptApi/Audio/Audio.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Name has to be a string literal, because it is joined to the class prefix at compile time:
// "Stop()" becomes "OrrinEngine.AudioSource::Stop()".
#define AUDIO_SOURCE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AudioSource::" Name)

namespace OrrinEngine
{

float AudioClip::get_length()
{
    return SCRIPT_INTERNAL_CALL(float (*)(AudioClip*), "OrrinEngine.AudioClip::get_length()")(this);
}

void AudioClip::InvokePCMReaderCallback_Internal(ScriptRuntime::ArrayOf<float>* data)
{
    // The field is read once into a local, so the delegate tested is the one invoked. Without one,
    // the buffer stays as the caller passed it.
    if (PCMReaderCallback* callback = m_PCMReaderCallback)
        callback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (PCMSetPositionCallback* callback = m_PCMSetPositionCallback)
        callback->Invoke(position);
}

// Defines one setter from a property name: (float, volume, "System.Single") gives
// set_volume(float), bound to "set_volume(System.Single)". ScriptType must be the script name of
// Type, as System.Int32 is for int32_t; the compiler cannot check that the two agree.
#define AUDIO_SOURCE_SETTER(Type, Name, ScriptType)                                                    \
    void AudioSource::set_##Name(Type value)                                                           \
    {                                                                                                  \
        AUDIO_SOURCE_CALL(void (*)(AudioSource*, Type), "set_" #Name "(" ScriptType ")")(this, value); \
    }

AUDIO_SOURCE_SETTER(AudioClip*, clip, "OrrinEngine.AudioClip")
AUDIO_SOURCE_SETTER(float, volume, "System.Single")
AUDIO_SOURCE_SETTER(float, pitch, "System.Single")
AUDIO_SOURCE_SETTER(float, time, "System.Single")
AUDIO_SOURCE_SETTER(bool, loop, "System.Boolean")
AUDIO_SOURCE_SETTER(bool, ignoreListenerVolume, "System.Boolean")
AUDIO_SOURCE_SETTER(bool, playOnAwake, "System.Boolean")
AUDIO_SOURCE_SETTER(int32_t, priority, "System.Int32")

AudioClip* AudioSource::get_clip()
{
    // The signature text lists parameters only, so the return type is stated nowhere but in the
    // function type.
    return AUDIO_SOURCE_CALL(AudioClip* (*)(AudioSource*), "get_clip()")(this);
}

float AudioSource::get_volume()
{
    return AUDIO_SOURCE_CALL(float (*)(AudioSource*), "get_volume()")(this);
}

bool AudioSource::get_isPlaying()
{
    return AUDIO_SOURCE_CALL(bool (*)(AudioSource*), "get_isPlaying()")(this);
}

void AudioSource::Play(uint64_t delay)
{
    // Play() in the header also ends here, with a delay of 0.
    AUDIO_SOURCE_CALL(void (*)(AudioSource*, uint64_t), "Play(System.UInt64)")(this, delay);
}

void AudioSource::Stop()
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*), "Stop()")(this);
}

void AudioSource::Pause()
{
    INTERNAL_CALL_Pause(this);
}

// The source is an explicit parameter of this static call, so its signature names
// OrrinEngine.AudioSource, where Stop() has empty parentheses.
void AudioSource::INTERNAL_CALL_Pause(AudioSource* self)
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*), "INTERNAL_CALL_Pause(OrrinEngine.AudioSource)")(self);
}

void AudioSource::PlayScheduled(double time)
{
    // The time stays a double like the audio clock: at 3,600 seconds a float moves in steps of
    // about 0.00024 seconds, roughly 11 samples at 44.1 kHz.
    AUDIO_SOURCE_CALL(void (*)(AudioSource*, double), "PlayScheduled(System.Double)")(this, time);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    AUDIO_SOURCE_CALL(void (*)(AudioSource*, AudioClip*, float), "PlayOneShot(OrrinEngine.AudioClip,System.Single)")(
        this, clip, volumeScale);
}

void AudioListener::set_volume(float value)
{
    // A static member has no object to pass, so the function type starts with the value itself.
    SCRIPT_INTERNAL_CALL(void (*)(float), "OrrinEngine.AudioListener::set_volume(System.Single)")(value);
}

AudioSpeakerMode AudioSettings::get_speakerMode()
{
    // The result is used without a range check; a returned 2 reads as Stereo.
    return SCRIPT_INTERNAL_CALL(AudioSpeakerMode (*)(), "OrrinEngine.AudioSettings::get_speakerMode()")();
}

double AudioSettings::get_dspTime()
{
    return SCRIPT_INTERNAL_CALL(double (*)(), "OrrinEngine.AudioSettings::get_dspTime()")();
}

}

// The table is built from the same entry list as the enum, so a mode added to that list reaches
// both with the same value.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, AudioSpeakerMode, "OrrinEngine", "AudioSpeakerMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_AudioSpeakerMode)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::PCMReaderCallback, System::MulticastDelegate, "OrrinEngine",
                          "AudioClip/PCMReaderCallback",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Invoke takes its parameters from this signature, which has to match the DelegateOf base the
    // class has in the header. The script name nests the delegate inside AudioClip, although the
    // C++ class stands beside it.
    ScriptRuntime::DelegateOf<void(ScriptRuntime::ArrayOf<float>*)>::DefineInvoke<OrrinEngine::PCMReaderCallback>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::PCMSetPositionCallback, System::MulticastDelegate, "OrrinEngine",
                          "AudioClip/PCMSetPositionCallback", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(int32_t)>::DefineInvoke<OrrinEngine::PCMSetPositionCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioClip, OrrinEngine::Object, "OrrinEngine", "AudioClip", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AudioClip;
    builder.Field<&AudioClip::m_PCMReaderCallback>("m_PCMReaderCallback", ScriptRuntime::kFieldPrivate);
    builder.Field<&AudioClip::m_PCMSetPositionCallback>("m_PCMSetPositionCallback", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(InvokePCMReaderCallback_Internal);
    SCRIPT_METHOD(InvokePCMSetPositionCallback_Internal);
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
    SCRIPT_METHOD(set_pitch);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(set_ignoreListenerVolume);
    SCRIPT_METHOD(set_playOnAwake);
    SCRIPT_METHOD(set_priority);
    // Play and PlayOneShot are overloaded, so a plain member pointer would be ambiguous; each cast
    // picks one overload, and both are registered under the same script name.
    builder.Method<static_cast<void (AudioSource::*)(uint64_t)>(&AudioSource::Play)>("Play");
    builder.Method<static_cast<void (AudioSource::*)()>(&AudioSource::Play)>("Play");
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(PlayScheduled);
    builder.Method<static_cast<void (AudioSource::*)(OrrinEngine::AudioClip*, float)>(&AudioSource::PlayOneShot)>(
        "PlayOneShot");
    builder.Method<static_cast<void (AudioSource::*)(OrrinEngine::AudioClip*)>(&AudioSource::PlayOneShot)>(
        "PlayOneShot");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioListener, OrrinEngine::Behaviour, "OrrinEngine", "AudioListener",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AudioListener;
    builder.Constructor<>();
    SCRIPT_METHOD(set_volume);
}
