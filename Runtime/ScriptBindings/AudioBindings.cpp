#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"

// The audio module is not part of the engine yet, so no audio component can exist: the calls answer as for a
// source that plays nothing, and the audio clock stands still at zero. The module replaces these when it lands.

namespace
{
float AudioClip_GetLengthAbsent(ScriptingObjectPtr) { return 0.0f; }
// Serves isPlaying, loop and ignoreListenerVolume alike. After a script sets loop to true, reading
// it still gives false.
bool AudioSource_GetBoolAbsent(ScriptingObjectPtr) { return false; }
void AudioSource_SetBoolAbsent(ScriptingObjectPtr, bool) {}
// Volume and pitch read as 1, not 0, so a script that scales by them keeps its numbers unchanged.
float AudioSource_GetVolumeAbsent(ScriptingObjectPtr) { return 1.0f; }
float AudioSource_GetPitchAbsent(ScriptingObjectPtr) { return 1.0f; }
// Takes both volume and pitch and drops the value.
void AudioSource_SetFloatAbsent(ScriptingObjectPtr, float) {}
ScriptingObjectPtr AudioSource_GetClipAbsent(ScriptingObjectPtr) { return nullptr; }
void AudioSource_SetClipAbsent(ScriptingObjectPtr, ScriptingObjectPtr) {}
// Shared by Play, Stop and Pause, which all do nothing.
void AudioSource_ActAbsent(ScriptingObjectPtr) {}
void AudioSource_PlayScheduledAbsent(ScriptingObjectPtr, double) {}
void AudioSource_PlayOneShotAbsent(ScriptingObjectPtr, ScriptingObjectPtr, float) {}
// Does not advance, so a script that waits for a later time on this clock keeps waiting.
double AudioSettings_GetDspTimeAbsent() { return 0.0; }
}

void RegisterAudioBindings()
{
    REGISTER_BINDING("AudioClip", "get_length", AudioClip_GetLengthAbsent);
    REGISTER_BINDING("AudioSource", "get_isPlaying", AudioSource_GetBoolAbsent);
    REGISTER_BINDING("AudioSource", "get_clip", AudioSource_GetClipAbsent);
    REGISTER_BINDING("AudioSource", "set_clip", AudioSource_SetClipAbsent);
    REGISTER_BINDING("AudioSource", "get_volume", AudioSource_GetVolumeAbsent);
    REGISTER_BINDING("AudioSource", "set_volume", AudioSource_SetFloatAbsent);
    REGISTER_BINDING("AudioSource", "get_pitch", AudioSource_GetPitchAbsent);
    REGISTER_BINDING("AudioSource", "set_pitch", AudioSource_SetFloatAbsent);
    REGISTER_BINDING("AudioSource", "get_loop", AudioSource_GetBoolAbsent);
    REGISTER_BINDING("AudioSource", "set_loop", AudioSource_SetBoolAbsent);
    REGISTER_BINDING("AudioSource", "get_ignoreListenerVolume", AudioSource_GetBoolAbsent);
    REGISTER_BINDING("AudioSource", "set_ignoreListenerVolume", AudioSource_SetBoolAbsent);
    REGISTER_BINDING("AudioSource", "Play", AudioSource_ActAbsent);
    REGISTER_BINDING("AudioSource", "Stop", AudioSource_ActAbsent);
    REGISTER_BINDING("AudioSource", "Pause", AudioSource_ActAbsent);
    REGISTER_BINDING("AudioSource", "PlayScheduled", AudioSource_PlayScheduledAbsent);
    REGISTER_BINDING("AudioSource", "PlayOneShot", AudioSource_PlayOneShotAbsent);
    REGISTER_BINDING("AudioSettings", "get_dspTime", AudioSettings_GetDspTimeAbsent);
}
