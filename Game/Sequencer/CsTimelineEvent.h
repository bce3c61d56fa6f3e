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

    void FireEvent(CsEventBase* baseEvent, float prevElapsedTime, float elapsedTime)
    {
        FireReached(baseEvent, prevElapsedTime, elapsedTime, false);
    }
    void FireEventCommon(CsEventBase* baseEvent, float sequencerTime, float prevElapsedTime, float elapsedTime)
    {
        RunEndOrUndo(baseEvent, sequencerTime, prevElapsedTime, elapsedTime, false);
    }
    void FireEventReverse(CsEventBase*, float, float) {}

    float elapsedTime = 0.0f;

private:
    // The events by ascending fire time, as the update steps see them: taken again when a hierarchy changes shape
    // and sorted again when an event's times moved.
    Events* EventsByFireTime();
    static bool HasTarget(CsEventBase* event);
    // An event right below this timeline acts on the timeline's own target, asked once a step.
    bool HasTarget(CsEventBase* event, bool direct);
    void FireReached(CsEventBase* event, float prevElapsedTime, float elapsedTime, bool direct);
    void RunEndOrUndo(CsEventBase* event, float sequencerTime, float prevElapsedTime, float elapsedTime, bool direct);
    template <class F>
    void ForEachChildEvent(F visit);
    Events* m_EventsByFireTime = nullptr;
    // Beside each of them: its fire and end times, and whether it is a child of this timeline's object (which
    // holds no other timeline before this one), so a step reads the events it leaves alone from here.
    ScriptRuntime::ArrayOf<float>* m_FireTimes = nullptr;
    ScriptRuntime::ArrayOf<float>* m_EndTimes = nullptr;
    // The latest fire or end time of the events up to each, and the earliest end time from each on: a step forward
    // passes over the events that lie wholly behind or ahead of it.
    ScriptRuntime::ArrayOf<float>* m_LatestUpTo = nullptr;
    ScriptRuntime::ArrayOf<float>* m_EarliestEndFrom = nullptr;
    ScriptRuntime::ArrayOf<bool>* m_DirectChild = nullptr;
    int32_t m_TimingVersion = 0;
    Events* m_SortedFrom = nullptr;
    bool m_TargetKnown = false;
    bool m_Target = false;
    int32_t m_TargetVersion = 0;
    Events* m_CachedEvents = nullptr;
    int32_t m_CachedVersion = 0;
};

}
