/*
 * Implements events that pause, play, stop, skip or change the speed of a target CsSequencer. Each
 * FireEvent first checks that its target is alive, and logs a warning and leaves without effect if
 * it is not. The work itself is done by the sequencer's own methods; a skip is only recorded there
 * and carried out by its next UpdateSequencer. Only the playback rate event can be undone, as it
 * alone remembers an earlier value.
 */
#include "Game/Sequencer/CsSequenceEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "ScriptApi/Services/Application.h"

#include <string>

namespace RevuRizad
{

namespace
{
// Returns true for a live target. Otherwise it logs the literal followed by the name of the
// event's object, so the literal has to end with its own separator.
bool HasSequence(CsEventBase* event, CsSequencer* sequence, const char* literal)
{
    if (Game::ObjectAlive(sequence))
        return true;
    Game::GameLogWarning(literal + CsName(event->get_gameObject().Get()), event);
    return false;
}
}

void CsPauseSequenceEvent::FireEvent()
{
    if (HasSequence(this, sequence, "No sequence for CsPauseSequenceEvent : "))
        sequence->Pause();
}

void CsPlaySequenceEvent::FireEvent()
{
    // The target is checked before the play mode, so a missing sequence is reported in the editor
    // too.
    if (!HasSequence(this, sequence, "No sequence for CsPlaySequenceEvent : "))
        return;
    if (!OrrinEngine::Application::get_isPlaying())
    {
        Game::GameLogWarning(
            "Sequence playback controls are not supported in the editor, but will work in game, just fine.");
        return;
    }
    // Setting the time also samples every timeline at 0. On a fresh sequence it starts the
    // timelines as well, so the Play below then resumes them instead of starting them a second
    // time.
    if (restartSequencer)
        sequence->set_RunningTime(0.0f);
    sequence->Play();
}

void CsSetPlaybackRateEvent::FireEvent()
{
    if (!HasSequence(this, sequence, "No sequence for CsSetPlaybackRate : "))
        return;
    // Saved before the change for UndoEvent. The setter clamps, so the rate in effect can differ
    // from playbackRate.
    prevPlaybackRate = sequence->get_PlaybackRate();
    sequence->set_PlaybackRate(playbackRate);
}

void CsSetPlaybackRateEvent::UndoEvent()
{
    // A target destroyed since FireEvent is skipped without a warning.
    if (Game::ObjectAlive(sequence))
        sequence->set_PlaybackRate(prevPlaybackRate);
}

void CsSkipSequenceEvent::FireEvent()
{
    if (!HasSequence(this, sequence, "No sequence for CsSkipSequenceEvent : "))
        return;
    // The flag wins over skipToTime, which is not even checked when it is set.
    if (skipToEnd)
    {
        sequence->SkipTimelineTo(sequence->get_Duration());
        return;
    }
    // Both ends of the range are allowed: with a duration of 10, a time of 10 passes and 10.5 is
    // refused. The default of -1 is refused too, so clearing skipToEnd without choosing a time
    // leads to the warning.
    if (skipToTime < 0.0f || skipToTime > sequence->get_Duration())
    {
        Game::GameLogWarning(
            "You haven't set the properties correctly on the Sequence for this CsSkipSequenceEvent, either "
            "the skipToTime is invalid, or you haven't flagged it to skip to the end",
            this);
        return;
    }
    sequence->SkipTimelineTo(skipToTime);
}

void CsStopAndSkipToTimeSequenceEvent::FireEvent()
{
    if (!Game::ObjectAlive(sequence))
    {
        Game::GameLogWarning(CsName(get_gameObject().Get()) + " has no sequence to stop and skip, from "
                                                              "CsStopAndSkipToTimeSequenceEvent",
                             this);
        return;
    }
    // The order matters. Stop rewinds to 0, SkipTimelineTo then finds an idle sequence and calls
    // Play before recording the time, and the update with a zero step carries out the skip now
    // instead of on the next tick. For a positive time within the duration, the sequence is left
    // playing from there.
    sequence->Stop();
    sequence->SkipTimelineTo(timeToSkipTo);
    sequence->UpdateSequencer(0.0f);
}

void CsStopSequenceEvent::FireEvent()
{
    if (HasSequence(this, sequence, "No sequence for USstopSequenceEvent : "))
        sequence->Stop();
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPauseSequenceEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPauseSequenceEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Pause zAdozivav", "Sequence/Pause zAdozivav");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPlaySequenceEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPlaySequenceEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Play zAdozivav", "Sequence/Play zAdozivav");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(restartSequencer);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetPlaybackRateEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSetPlaybackRateEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Set zAdozivav Playback Rate", "Sequence/Set Playback Rate");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(playbackRate);
    // Private because FireEvent writes it; the rate to apply is the public field above.
    SCRIPT_FIELD(prevPlaybackRate, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSkipSequenceEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSkipSequenceEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Skip zAdozivav", "Sequence/Skip zAdozivav");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(skipToEnd);
    SCRIPT_FIELD(skipToTime);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsStopAndSkipToTimeSequenceEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsStopAndSkipToTimeSequenceEvent", Game::GetScriptImage)
{
    CS_EVENT("Stop and Skip sequencer", "Sequence/Stop And Skip");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(timeToSkipTo);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsStopSequenceEvent, RevuRizad::CsEventBase, "RevuRizad", "CsStopSequenceEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("stop zAdozivav", "Sequence/Stop zAdozivav");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(sequence);
    CS_OVERRIDE(FireEvent);
}
