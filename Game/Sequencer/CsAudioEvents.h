/*
 * Declares four events that act on one AudioSource, found through the affected object. The
 * engine's audio and curve types are only forward declared, since the header uses nothing but
 * pointers to them.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"

namespace OrrinEngine
{
class AnimationCurve;
class AudioClip;
class AudioSource;
}

// Events on the affected object's audio source.

namespace RevuRizad
{

// Plays a clip in step with the sequence; lasts as long as the clip unless it loops.
class CsPlayAudioEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPlayAudioEvent)
public:
    CsPlayAudioEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void ManuallySetTime(float deltaTime);
    void PauseEvent();
    void ResumeEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // Ending counts as undoing: the source is stopped even if sound is still left to play.
    void EndEvent() { UndoEvent(); }

    OrrinEngine::AudioClip* audioClip = nullptr;
    bool loop = false;
    // Set by PauseEvent and read by ResumeEvent, so a source that was silent before the pause
    // stays silent.
    bool wasPlaying = false;

private:
    // Does not return null for a missing source but adds one, and makes sure it holds audioClip.
    OrrinEngine::AudioSource* SourceOrAdd();
};

class CsFadeAudioEvent : public CsEventBase
{
    SCRIPT_CLASS(CsFadeAudioEvent)
public:
    CsFadeAudioEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // The curve, (0, 1) to (1, 0) unless authored.
    OrrinEngine::AnimationCurve* FadeCurve();

    float previousVolume = 1.0f;
    OrrinEngine::AnimationCurve* fadeCurve = nullptr;
};

class CsPauseResumeAudioEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPauseResumeAudioEvent)
public:
    CsPauseResumeAudioEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    // True pauses the source, false plays it.
    bool pause = true;
};

class CsStopAudioEvent : public CsEventBase
{
    SCRIPT_CLASS(CsStopAudioEvent)
public:
    CsStopAudioEvent() {}
    void FireEvent();
};

}
