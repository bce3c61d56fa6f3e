#pragma once

#include "Game/Sequencer/CsTimelineBase.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The timeline of timed events: at every time change of its sequence it decides which of the events below it
// fire, run, end or undo; it hands pauses, resumes, stops and skips on to them.

namespace RevuRizad
{

class CsEventBase;

class CsTimelineEvent : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineEvent)
public:
    using Events = ScriptRuntime::ArrayOf<CsEventBase*>;
    CsTimelineEvent() {}

    // The events on this object and its active descendants, in hierarchy order.
    Events* get_Events();
    // Direct children, active or not.
    int32_t get_EventCount();
    CsEventBase* Event(int32_t index);
    void AddNewEvent(CsEventBase* sequencerEvent);
    // Orders the event objects by fire time, so the hierarchy reads as the timeline plays.
    void SortEvents();
    void RemoveAndDestroyEvent(CsEventBase* sequencerEvent);

    void StopTimeline();
    void PauseTimeline();
    void ResumeTimeline();
    void SkipTimelineTo(float time);
    void Process(float sequencerTime, float playbackRate);
    void ManuallySetTime(float sequencerTime);

    void FireEvent(CsEventBase* baseEvent, float prevElapsedTime, float elapsedTime);
    void FireEventCommon(CsEventBase* baseEvent, float sequencerTime, float prevElapsedTime, float elapsedTime);
    void FireEventReverse(CsEventBase*, float, float) {}

    float elapsedTime = 0.0f;

private:
    static bool HasTarget(CsEventBase* event);
    template <class F>
    void ForEachChildEvent(F visit);
};

}
