/*
 * Connects the script-side audio classes to the native audio objects. RegisterAudioBindings ties
 * script method names to the static functions above it; a call then arrives with the script
 * object, which is turned into its native AudioSource or AudioClip before the work is handed on.
 * Calls on global settings go to the audio manager instead and cope with its absence by returning
 * zero or doing nothing. Little state is checked here: pitch, start times and one-shot clips are
 * the values filtered before they reach the source.
 */
#include "Runtime/Audio/AudioBindings.h"

#include <cmath>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The deprecated delay of Play counts samples at this rate, whatever the output's.
constexpr double kDeprecatedDelayRate = 44100.0;

AudioSource& Source(ScriptingObjectPtr self)
{
    // The result is dereferenced unchecked, so this relies on the throwing conversion; WarnFor
    // uses the plain one because it must still log when the source is gone.
    return *ScriptingObjectToNativeOrThrow<AudioSource>(self);
}

// Warnings of these calls name the source as their context object (none once it is gone), with no file.
void WarnFor(ScriptingObjectPtr self, const char* message)
{
    const AudioSource* source = ScriptingObjectToNative<AudioSource>(self);
    LogMessage(message, 0, "", 0, kLogWarning, source ? source->GetInstanceID() : 0);
}

int AudioSettings_get_speakerMode()
{
    // Without a manager the script reads 0 instead of failing.
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetSpeakerMode() : 0;
}

double AudioSettings_get_dspTime()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetDSPTime() : 0.0;
}

float AudioClip_get_length(ScriptingObjectPtr self)
{
    return ScriptingObjectToNativeOrThrow<AudioClip>(self)->GetLength();
}

void AudioListener_set_volume(float volume)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(volume);
}

float AudioSource_get_volume(ScriptingObjectPtr self)
{
    return Source(self).GetVolume();
}

void AudioSource_set_volume(ScriptingObjectPtr self, float value)
{
    Source(self).SetVolume(value);
}

void AudioSource_set_pitch(ScriptingObjectPtr self, float value)
{
    // Infinity and NaN are dropped with a warning and the old pitch stays. The test runs before
    // Source, so a bad value on a dead source logs a warning and does not reach the throwing
    // lookup.
    if (std::isinf(value))
    {
        WarnFor(self, "Attempt to set pitch to infinite value from script ignored!");
        return;
    }
    if (std::isnan(value))
    {
        WarnFor(self, "Attempt to set pitch to NaN value from script ignored!");
        return;
    }
    Source(self).SetPitch(value);
}

void AudioSource_set_time(ScriptingObjectPtr self, float value)
{
    Source(self).SetTime(value);
}

ScriptingObjectPtr AudioSource_get_clip(ScriptingObjectPtr self)
{
    AudioClip* clip = Source(self).GetAudioClip();
    // A source without a clip gives the script null; otherwise the script gets the clip's wrapper,
    // made on demand.
    return clip ? GetOrCreateScriptingWrapper(clip) : nullptr;
}

void AudioSource_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    // The clip goes through the plain conversion, so a null clip is passed on as a way to clear
    // the source's clip, while a dead source still throws.
    Source(self).SetAudioClip(ScriptingObjectToNative<AudioClip>(clip));
}

void AudioSource_Play(ScriptingObjectPtr self, uint64_t delay)
{
    if (delay != 0)
        WarnFor(self, "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!");
    // Play takes one double for two meanings: a delay goes in as negative seconds, a scheduled
    // time as a value from 0 up. A delay of 22050 samples becomes -0.5, half a second from now.
    Source(self).Play(-(double(delay) / kDeprecatedDelayRate));
}

void AudioSource_PlayScheduled(ScriptingObjectPtr self, double time)
{
    // A negative time is raised to 0, since Play would otherwise take it for the relative delay
    // that AudioSource_Play sends: -2.0 must not turn into a two-second wait.
    Source(self).Play(time < 0.0 ? 0.0 : time);
}

void AudioSource_Stop(ScriptingObjectPtr self)
{
    Source(self).Stop(true);
}

void AudioSource_INTERNAL_CALL_Pause(ScriptingObjectPtr self)
{
    Source(self).Pause();
}

bool AudioSource_get_isPlaying(ScriptingObjectPtr self)
{
    return Source(self).IsPlaying();
}

void AudioSource_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale)
{
    // The source is resolved before the clip is looked at, so a dead source throws even when the
    // clip is null. A null clip on a live source is silently ignored.
    AudioSource& source = Source(self);
    if (AudioClip* native = ScriptingObjectToNative<AudioClip>(clip))
        source.PlayOneShot(*native, volumeScale);
}

void AudioSource_set_loop(ScriptingObjectPtr self, bool value)
{
    Source(self).SetLoop(value);
}

void AudioSource_set_ignoreListenerVolume(ScriptingObjectPtr self, bool value)
{
    Source(self).SetIgnoreListenerVolume(value);
}

void AudioSource_set_playOnAwake(ScriptingObjectPtr self, bool value)
{
    Source(self).SetPlayOnAwake(value);
}

void AudioSource_set_priority(ScriptingObjectPtr self, int value)
{
    Source(self).SetPriority(value);
}
} // namespace

void RegisterAudioBindings()
{
    // Each string must match the class and method declared on the script side, and each function's
    // parameters must match that declaration, with self first for instance methods. Nothing here
    // checks either, so a change to a signature above needs the same change in the script class.
    RegisterInternalCall("OrrinEngine.AudioSettings::get_speakerMode", &AudioSettings_get_speakerMode);
    RegisterInternalCall("OrrinEngine.AudioSettings::get_dspTime", &AudioSettings_get_dspTime);
    RegisterInternalCall("OrrinEngine.AudioClip::get_length", &AudioClip_get_length);
    RegisterInternalCall("OrrinEngine.AudioListener::set_volume", &AudioListener_set_volume);
    RegisterInternalCall("OrrinEngine.AudioSource::get_volume", &AudioSource_get_volume);
    RegisterInternalCall("OrrinEngine.AudioSource::set_volume", &AudioSource_set_volume);
    RegisterInternalCall("OrrinEngine.AudioSource::set_pitch", &AudioSource_set_pitch);
    RegisterInternalCall("OrrinEngine.AudioSource::set_time", &AudioSource_set_time);
    RegisterInternalCall("OrrinEngine.AudioSource::get_clip", &AudioSource_get_clip);
    RegisterInternalCall("OrrinEngine.AudioSource::set_clip", &AudioSource_set_clip);
    RegisterInternalCall("OrrinEngine.AudioSource::Play", &AudioSource_Play);
    RegisterInternalCall("OrrinEngine.AudioSource::PlayScheduled", &AudioSource_PlayScheduled);
    RegisterInternalCall("OrrinEngine.AudioSource::Stop", &AudioSource_Stop);
    RegisterInternalCall("OrrinEngine.AudioSource::INTERNAL_CALL_Pause", &AudioSource_INTERNAL_CALL_Pause);
    RegisterInternalCall("OrrinEngine.AudioSource::get_isPlaying", &AudioSource_get_isPlaying);
    RegisterInternalCall("OrrinEngine.AudioSource::PlayOneShot", &AudioSource_PlayOneShot);
    RegisterInternalCall("OrrinEngine.AudioSource::set_loop", &AudioSource_set_loop);
    RegisterInternalCall("OrrinEngine.AudioSource::set_ignoreListenerVolume", &AudioSource_set_ignoreListenerVolume);
    RegisterInternalCall("OrrinEngine.AudioSource::set_playOnAwake", &AudioSource_set_playOnAwake);
    RegisterInternalCall("OrrinEngine.AudioSource::set_priority", &AudioSource_set_priority);
}
