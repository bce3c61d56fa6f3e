/*
 * Declares the events through which one sequence steers another. Each holds a pointer to its
 * target, null by default, that must be assigned before the event fires.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"

// Events that control another sequence.

namespace RevuRizad
{

class CsPauseSequenceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPauseSequenceEvent)
public:
    CsPauseSequenceEvent() {}
    void FireEvent();
    CsSequencer* sequence = nullptr;
};

class CsPlaySequenceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPlaySequenceEvent)
public:
    CsPlaySequenceEvent() {}
    void FireEvent();
    CsSequencer* sequence = nullptr;
    // When set, the target goes back to time 0 before playing; otherwise it carries on from where
    // it is.
    bool restartSequencer = false;
};

class CsSetPlaybackRateEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSetPlaybackRateEvent)
public:
    CsSetPlaybackRateEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    CsSequencer* sequence = nullptr;
    float playbackRate = 1.0f;
    // Starts at the normal rate, so an undo without an earlier FireEvent sets 1.
    float prevPlaybackRate = 1.0f;
};

class CsSkipSequenceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSkipSequenceEvent)
public:
    CsSkipSequenceEvent() {}
    void FireEvent();
    CsSequencer* sequence = nullptr;
    bool skipToEnd = true;
    // Used only when skipToEnd is false. The negative default stands for unset and is rejected by
    // FireEvent.
    float skipToTime = -1.0f;
};

class CsStopAndSkipToTimeSequenceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsStopAndSkipToTimeSequenceEvent)
public:
    CsStopAndSkipToTimeSequenceEvent() {}
    void FireEvent();
    CsSequencer* sequence = nullptr;
    float timeToSkipTo = 0.0f;
};

class CsStopSequenceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsStopSequenceEvent)
public:
    CsStopSequenceEvent() {}
    void FireEvent();
    CsSequencer* sequence = nullptr;
};

}
