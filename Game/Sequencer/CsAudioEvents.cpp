/*
 * Drives the affected object's AudioSource from sequence events: playing a clip, fading the
 * volume, pausing or resuming, and stopping. The play event creates a source when none exists,
 * while the other events only log and leave things as they are. Sound starts from the play event
 * only while the sequence itself is playing, so scrubbing a stopped sequence just moves the
 * source's position. PauseEvent and ResumeEvent work as a pair through wasPlaying, and the fade's
 * FireEvent and UndoEvent through previousVolume.
 */
#include "Game/Sequencer/CsAudioEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Audio/Audio.h"

namespace RevuRizad
{

using ScriptRuntime::Ref;
using OrrinEngine::AudioSource;

namespace
{
// Gives null for a missing object, a missing source and a source that is no longer alive alike. It
// never adds one; SourceOrAdd does that.
AudioSource* SourceOf(CsEventBase* event)
{
    OrrinEngine::GameObject* affected = event->get_AffectedObject();
    if (!affected)
        return nullptr;
    auto* source = affected->GetComponent<AudioSource>().Get();
    return Game::ObjectAlive(source) ? source : nullptr;
}
}

void CsPlayAudioEvent::Update()
{
    // A looping clip has no end and a missing clip has no length, so both give -1. Otherwise the
    // event lasts as long as the clip: 4.2 seconds of audio gives 4.2.
    set_Duration(loop || !Game::ObjectAlive(audioClip) ? -1.0f : audioClip->get_length());
}

AudioSource* CsPlayAudioEvent::SourceOrAdd()
{
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        // Needs an affected object, since the new component is attached to it.
        source = Ref<OrrinEngine::GameObject>(get_AffectedObject())->AddComponent<AudioSource>();
        // Playback is left to the events, so the new source must not start by itself.
        source->set_playOnAwake(false);
    }
    // ProcessEvent comes through here repeatedly, so the clip is assigned only when it differs.
    if (source->get_clip() != audioClip)
        source->set_clip(audioClip);
    return source;
}

void CsPlayAudioEvent::FireEvent()
{
    AudioSource* source = SourceOrAdd();
    // Rewinds first, as the source may still hold a position from an earlier run or a scrub.
    source->set_time(0.0f);
    source->set_loop(loop);
    // Firing while the sequence is not playing leaves the source ready but silent.
    if (Ref<CsSequencer>(get_Sequence())->get_IsPlaying())
        source->Play();
}

void CsPlayAudioEvent::ProcessEvent(float runningTime)
{
    AudioSource* source = SourceOrAdd();
    // A source that is already playing keeps its own time. Seeking it on every pass would disturb
    // the sound.
    if (source->get_isPlaying())
        return;
    // Reached when the event is entered partway or scrubbed: at 1.5 seconds into the event the
    // source is set to 1.5 seconds.
    source->set_time(runningTime);
    if (Ref<CsSequencer>(get_Sequence())->get_IsPlaying() && !source->get_isPlaying())
        source->Play();
}

void CsPlayAudioEvent::ManuallySetTime(float deltaTime)
{
    // Despite its name, the argument is used as an absolute position in the clip, not as a step
    // added to the current one.
    if (AudioSource* source = SourceOf(this))
        source->set_time(deltaTime);
}

void CsPlayAudioEvent::PauseEvent()
{
    AudioSource* source = SourceOf(this);
    // Must be read before Pause, after which the source no longer reports that it is playing. With
    // no source it becomes false.
    wasPlaying = source && source->get_isPlaying();
    if (source)
        source->Pause();
}

void CsPlayAudioEvent::ResumeEvent()
{
    AudioSource* source = SourceOf(this);
    if (!source)
        return;
    // The position is worked out again from the sequence: a running time of 12.5 with a fire time
    // of 10 resumes the clip at 2.5 seconds. It is set even if the source was not playing before
    // the pause.
    source->set_time(Ref<CsSequencer>(get_Sequence())->get_RunningTime() - firetime);
    if (wasPlaying)
        source->Play();
}

void CsPlayAudioEvent::UndoEvent()
{
    // StopEvent and EndEvent forward here, so the sound is cut on undo, on stop and at the end of
    // the event.
    if (AudioSource* source = SourceOf(this))
        source->Stop();
}

OrrinEngine::AnimationCurve* CsFadeAudioEvent::FadeCurve()
{
    // Built on first use and then kept in the field, so an authored curve is never replaced.
    if (!fadeCurve)
        fadeCurve = MakeCurve({0.0f, 1.0f, 1.0f, 0.0f});
    return fadeCurve;
}

void CsFadeAudioEvent::Update()
{
    set_Duration(float(FadeCurve()->get_length()));
}

void CsFadeAudioEvent::FireEvent()
{
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        Game::GameLogWarning("Trying to fade audio on an object without an AudioSource");
        return;
    }
    // Kept for UndoEvent, and read here before ProcessEvent begins to overwrite the volume.
    previousVolume = source->get_volume();
}

void CsFadeAudioEvent::ProcessEvent(float runningTime)
{
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        Game::GameLogWarning("Trying to fade audio on an object without an AudioSource");
        return;
    }
    // The curve gives the volume itself, not a factor on previousVolume. The default curve sets 1
    // at time 0 and 0 at 1 second, whatever the volume was before.
    source->set_volume(FadeCurve()->Evaluate(runningTime));
}

void CsFadeAudioEvent::UndoEvent()
{
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        Game::GameLogWarning("Trying to fade audio on an object without an AudioSource");
        return;
    }
    // Writes the volume stored on firing, not a value from the curve.
    source->set_volume(previousVolume);
}

void CsPauseResumeAudioEvent::FireEvent()
{
    // The object is tested apart from the source so that the log can tell the two cases apart.
    if (!get_AffectedObject())
    {
        Game::GameLog("CsSequencer is trying to play an audio clip, but you didn't give it Audio To Play from "
                      "CsPauseAudioEvent::FireEvent");
        return;
    }
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        Game::GameLog(
            "CsSequencer is trying to play an audio source, but the GameObject doesn't contain an AudioClip from "
            "CsPauseAudioEvent::FireEvent");
        return;
    }
    // One event class serves both directions; the flag is set by the author of the sequence.
    if (pause)
        source->Pause();
    else
        source->Play();
}

void CsPauseResumeAudioEvent::ProcessEvent(float)
{
    // Only reports a missing source on each pass. The pause or play itself happens once, in
    // FireEvent.
    if (!SourceOf(this))
        Game::GameLog(
            "CsSequencer is trying to play an audio source, but the GameObject doesn't contain an AudioClip from "
            "CsPauseAudioEvent::FireEvent");
}

void CsStopAudioEvent::FireEvent()
{
    if (!get_AffectedObject())
    {
        Game::GameLog("CsSequencer is trying to stop an audio clip, but you didn't give it an object from "
                      "CsStopAudioEvent::FireEvent");
        return;
    }
    AudioSource* source = SourceOf(this);
    if (!source)
    {
        Game::GameLog(
            "CsSequencer is trying to stop an audio source, but the GameObject doesn't contain an AudioSource from "
            "CsStopAudioEvent::FireEvent");
        return;
    }
    // This class has no undo override, so the stop is not reversed by the event.
    source->Stop();
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPlayAudioEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPlayAudioEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Play Audio", "Audio/Play Audio");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(audioClip);
    SCRIPT_FIELD(loop);
    // Working state between PauseEvent and ResumeEvent, hence private to scripts.
    SCRIPT_FIELD(wasPlaying, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(ManuallySetTime);
    CS_OVERRIDE(PauseEvent);
    CS_OVERRIDE(ResumeEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
    CS_OVERRIDE(EndEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsFadeAudioEvent, RevuRizad::CsEventBase, "RevuRizad", "CsFadeAudioEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Fade Audio", "Audio/Fade Audio");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(previousVolume, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(fadeCurve);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPauseResumeAudioEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPauseResumeAudioEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Pause Or Resume Audio", "Audio/Pause Or Resume Audio");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(pause);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsStopAudioEvent, RevuRizad::CsEventBase, "RevuRizad", "CsStopAudioEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Stop Audio", "Audio/Stop Audio");
    CS_EVENT_HIDE_DURATION();
    // Stopping is a single action, so firing is the only override.
    CS_OVERRIDE(FireEvent);
}
