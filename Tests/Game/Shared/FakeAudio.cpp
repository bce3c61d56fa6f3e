/*
 * Stands in for the audio module by keeping its state in plain fields. Install binds the script
 * API's names to the functions here, which find the native AudioSource behind the script object
 * and then read, set or count on it. No clip ends by itself: a source counts as playing until
 * Stop, Pause or the test says otherwise. Tests look at the results through Native and s_Played.
 */
#include "Tests/Game/Shared/FakeAudio.h"

#include "Game/Shared/AudioPool.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace FakeAudio
{
IMPLEMENT_OBJECT_CLASS(AudioClip)
IMPLEMENT_OBJECT_CLASS(AudioListener)
IMPLEMENT_OBJECT_CLASS(AudioSource)

AudioSource& Native(ScriptingObjectPtr self)
{
    // The result is dereferenced unchecked, so self has to be the wrapper of a live AudioSource.
    return *static_cast<AudioSource*>(ScriptingObjectToNative(self, AudioSource::kClassID));
}
// An ID of 0 stands for no clip, whether the script reference is null or its wrapper has no native
// object.
int ClipID(ScriptingObjectPtr clip)
{
    Object* native = clip ? ScriptingObjectToNative(clip, AudioClip::kClassID) : nullptr;
    return native ? native->GetInstanceID() : 0;
}

bool GetIsPlaying(ScriptingObjectPtr self) { return Native(self).playing; }
ScriptingObjectPtr GetClip(ScriptingObjectPtr self)
{
    // The source holds its clip by instance ID and looks it up afresh here; an ID that finds no
    // object reads as null to the script.
    Object* clip = Object::IDToPointer(Native(self).clip);
    return clip ? GetOrCreateScriptingWrapper(clip) : nullptr;
}
void SetClip(ScriptingObjectPtr self, ScriptingObjectPtr clip) { Native(self).clip = ClipID(clip); }
float GetVolume(ScriptingObjectPtr self) { return Native(self).volume; }
void SetVolume(ScriptingObjectPtr self, float value) { Native(self).volume = value; }
float GetPitch(ScriptingObjectPtr self) { return Native(self).pitch; }
void SetPitch(ScriptingObjectPtr self, float value) { Native(self).pitch = value; }
bool GetLoop(ScriptingObjectPtr self) { return Native(self).loop; }
void SetLoop(ScriptingObjectPtr self, bool value) { Native(self).loop = value; }
bool GetIgnore(ScriptingObjectPtr self) { return Native(self).ignoreListenerVolume; }
void SetIgnore(ScriptingObjectPtr self, bool value) { Native(self).ignoreListenerVolume = value; }
void Play(ScriptingObjectPtr self)
{
    AudioSource& source = Native(self);
    source.playing = true;
    ++source.plays;
    Object* clip = Object::IDToPointer(source.clip);
    // Without a clip an empty name is added, so the list keeps one entry per Play call, also when
    // the source was already playing.
    s_Played.push_back(clip ? static_cast<NamedObject*>(clip)->GetName() : "");
}
void Stop(ScriptingObjectPtr self)
{
    Native(self).playing = false;
    ++Native(self).stops;
}
void Pause(ScriptingObjectPtr self)
{
    // Leaves the same state as Stop; the separate counters are what tell the two apart.
    Native(self).playing = false;
    ++Native(self).pauses;
}
// Counts as playing at once, without waiting for s_DspTime to reach the time, and adds nothing to
// plays or s_Played.
void PlayScheduled(ScriptingObjectPtr self, double time)
{
    Native(self).scheduledAt = time;
    Native(self).playing = true;
}
// Counted only: the clip and volume are ignored and the source doesn't become playing.
void PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr, float) { ++Native(self).oneShots; }
double GetDspTime() { return s_DspTime; }

// Leaves s_DspTime and s_Played as they are, so a test that needs the clock at 0 or an empty list
// sets them itself.
void Install()
{
    auto add = [](const char* name, auto function) {
        // The cast drops the signature, so each function has to match what the script API calls
        // under that name.
        ScriptRuntime::AddInternalCall(name, reinterpret_cast<const void*>(function));
    };
    add("OrrinEngine.AudioSource::get_isPlaying", &GetIsPlaying);
    add("OrrinEngine.AudioSource::get_clip", &GetClip);
    add("OrrinEngine.AudioSource::set_clip", &SetClip);
    add("OrrinEngine.AudioSource::get_volume", &GetVolume);
    add("OrrinEngine.AudioSource::set_volume", &SetVolume);
    add("OrrinEngine.AudioSource::get_pitch", &GetPitch);
    add("OrrinEngine.AudioSource::set_pitch", &SetPitch);
    add("OrrinEngine.AudioSource::get_loop", &GetLoop);
    add("OrrinEngine.AudioSource::set_loop", &SetLoop);
    add("OrrinEngine.AudioSource::get_ignoreListenerVolume", &GetIgnore);
    add("OrrinEngine.AudioSource::set_ignoreListenerVolume", &SetIgnore);
    add("OrrinEngine.AudioSource::Play", &Play);
    add("OrrinEngine.AudioSource::Stop", &Stop);
    add("OrrinEngine.AudioSource::Pause", &Pause);
    add("OrrinEngine.AudioSource::PlayScheduled", &PlayScheduled);
    add("OrrinEngine.AudioSource::PlayOneShot", &PlayOneShot);
    add("OrrinEngine.AudioSettings::get_dspTime", &GetDspTime);
}

Game::AudioPoolClip* NewEntry(const char* clipName, float volume, bool loop, std::vector<int>& owned)
{
    auto* clip = CreateObjectFromCode<AudioClip>();
    clip->SetName(clipName);
    owned.push_back(clip->GetInstanceID());
    auto* entry = ScriptRuntime::New<Game::AudioPoolClip>();
    // The entry refers to the script-side object, so it gets the clip's wrapper; the cast changes
    // the pointer's type, not the object.
    entry->m_Clip = reinterpret_cast<OrrinEngine::AudioClip*>(GetOrCreateScriptingWrapper(clip));
    entry->m_Volume = volume;
    entry->m_Loop = loop;
    return entry;
}
}
