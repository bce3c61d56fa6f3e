/*
 * Fires, runs, ends and undoes the events below a timeline as the sequence time moves. Each step
 * compares the previous elapsed time with the new one, and the two together decide what an event
 * gets, so skip and stop must keep elapsedTime right for the step that follows. Process works on a
 * copy of the events sorted by fire time, with arrays of times beside it that let a forward step
 * pass over events it cannot touch. The other operations walk the hierarchy directly and do not
 * use that copy.
 */
#include "Game/Sequencer/CsTimelineEvent.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace RevuRizad
{

using ScriptRuntime::Ref;

bool CsTimelineEvent::HasTarget(CsEventBase* event)
{
    // Asks the event itself; the overload with a direct flag can answer from this timeline
    // instead.
    return Game::ObjectAlive(event->get_AffectedObject());
}

template <class F>
void CsTimelineEvent::ForEachChildEvent(F visit)
{
    Ref<OrrinEngine::Transform> self = get_transform();
    // The count is read once, so visit must not remove children during the walk. Children without
    // an event component are passed over.
    const int32_t count = self->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (auto* event = ComponentOn<CsEventBase>(self->GetChild(i)); Game::ObjectAlive(event))
            visit(event);
}

CsTimelineEvent::Events* CsTimelineEvent::get_Events()
{
    return ComponentsBelow<CsEventBase>(this);
}

int32_t CsTimelineEvent::get_EventCount()
{
    // Counts children, whether or not they hold an event, so it can be larger than the length of
    // get_Events.
    return get_transform()->get_childCount();
}

CsEventBase* CsTimelineEvent::Event(int32_t index)
{
    // The index is a child position, not a position in get_Events or in fire order. Past the end
    // it logs an error; a child without an event gives a warning; both return null.
    if (index >= get_EventCount())
    {
        Game::GameLogError("Trying to access an element in mEventList that does not exist from CsTimelineEvent::Event");
        return nullptr;
    }
    OrrinEngine::Transform* child = get_transform()->GetChild(index);
    auto* event = ComponentOn<CsEventBase>(child);
    if (!Game::ObjectAlive(event))
    {
        Game::GameLogWarning("We've requested an event that doesn't have a CsEventBase component : " + CsName(child) +
                             " from timeline : " + CsName(get_gameObject().Get()));
        return nullptr;
    }
    return event;
}

void CsTimelineEvent::AddNewEvent(CsEventBase* sequencerEvent)
{
    // The new parent is what makes the event part of this timeline, since events are found through
    // the hierarchy.
    Ref<CsEventBase>(sequencerEvent)->get_transform()->set_parent(get_transform().Get());
    SortEvents();
}

// The hierarchy keeps the order the events were made in: stop and skip walk it, and processing sorts a copy of
// its own at each step.
void CsTimelineEvent::SortEvents()
{
    Game::GameLogWarning("Implement a sorting algorithm here!");
}

void CsTimelineEvent::RemoveAndDestroyEvent(CsEventBase* sequencerEvent)
{
    Ref<CsEventBase> event(sequencerEvent);
    // An event outside this timeline is left alone and logged. Otherwise its whole game object
    // goes at once, with whatever else is attached to it.
    if (event->get_transform()->IsChildOf(get_transform().Get()))
        OrrinEngine::Object::DestroyImmediate(event->get_gameObject().Get());
    else
        Game::GameLogError("We are trying to delete an Event that doesn't belong to this Timeline, from "
                           "CsTimelineEvent::RemoveAndDestroyEvent");
}

CsTimelineEvent::Events* CsTimelineEvent::EventsByFireTime()
{
    Events* events = CachedComponentsBelow<CsEventBase>(this, m_CachedEvents, m_CachedVersion);
    // A different array from the cache means the set of events changed and needs a new copy. If
    // only the timing version moved, the existing copy is sorted again. Code that changes a fire
    // time or duration must therefore move that version, or the old order and times stay in use.
    const bool taken = m_EventsByFireTime == nullptr || m_SortedFrom != events;
    if (!taken && m_TimingVersion == CsEventBase::GetTimingVersion())
        return m_EventsByFireTime;
    if (taken)
    {
        m_EventsByFireTime = Events::New(events->get_Length());
        // Sorting happens on a copy because the cached array is shared with CachedComponentsBelow
        // and its identity is the test for a changed set.
        std::copy(events->begin(), events->end(), m_EventsByFireTime->begin());
        m_SortedFrom = events;
    }
    m_TimingVersion = CsEventBase::GetTimingVersion();
    std::sort(m_EventsByFireTime->begin(), m_EventsByFireTime->end(),
              [](CsEventBase* a, CsEventBase* b) { return a->firetime < b->firetime; });
    const int32_t count = m_EventsByFireTime->get_Length();
    m_FireTimes = ScriptRuntime::ArrayOf<float>::New(count);
    m_EndTimes = ScriptRuntime::ArrayOf<float>::New(count);
    m_DirectChild = ScriptRuntime::ArrayOf<bool>::New(count);
    OrrinEngine::Transform* self = get_transform().Get();
    // Marks the events whose target may be answered by this timeline's own affected object: direct
    // children, and only if a timeline lookup on this object returns this very component. With
    // another timeline found first, none is marked and each event is asked itself.
    const bool first = ComponentOn<CsTimelineBase>(this) == this;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<CsEventBase> event((*m_EventsByFireTime)[i]);
        (*m_FireTimes)[i] = event->firetime;
        (*m_EndTimes)[i] = event->firetime + event->duration;
        (*m_DirectChild)[i] = first && event->get_transform()->get_parent() == self;
    }
    // Fire times 1, 2, 5 with durations 4, 1, 2 end at 5, 3, 7. The latest time up to each event
    // is then 5, 5, 7, and the earliest end from each event on is 3, 3, 7. The first array never
    // falls, which is what allows a binary search in it. Fire times count in the maximum too,
    // because a negative duration puts the end before the fire time.
    m_LatestUpTo = ScriptRuntime::ArrayOf<float>::New(count);
    m_EarliestEndFrom = ScriptRuntime::ArrayOf<float>::New(count);
    float latest = -std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < count; ++i)
        (*m_LatestUpTo)[i] = latest = std::max({latest, (*m_FireTimes)[i], (*m_EndTimes)[i]});
    float earliest = std::numeric_limits<float>::infinity();
    for (int32_t i = count - 1; i >= 0; --i)
        (*m_EarliestEndFrom)[i] = earliest = std::min(earliest, (*m_EndTimes)[i]);
    return m_EventsByFireTime;
}

bool CsTimelineEvent::HasTarget(CsEventBase* event, bool direct)
{
    // For direct children one lookup serves a whole step, and it is made when the first event
    // needs it. Process clears m_TargetKnown, so an answer does not outlive its step, and a
    // hierarchy change in mid-step forces a new lookup.
    if (!direct)
        return HasTarget(event);
    // Anything that could take the target away changes a hierarchy, so the answer holds while none changes.
    const int32_t now = OrrinEngine::Transform::get_hierarchyVersion();
    if (!m_TargetKnown || m_TargetVersion != now)
    {
        m_Target = Game::ObjectAlive(get_AffectedObject());
        m_TargetKnown = true;
        m_TargetVersion = now;
    }
    return m_Target;
}

void CsTimelineEvent::Process(float sequencerTime, float playbackRate)
{
    const float prev = elapsedTime;
    const float now = sequencerTime;
    // Stored before any event runs and not written again afterwards. If an event skips or stops
    // this timeline, the time set there stands, while this step goes on with its own prev and now.
    elapsedTime = now;
    Ref<Events> events(EventsByFireTime());
    m_TargetKnown = false;
    const bool forward = prev < now;
    // With a negative rate nothing fires, but events can still be run, ended or undone.
    const bool fires = playbackRate >= 0.0f;
    const int32_t count = events->get_Length();
    CsEventBase* const* order = events->Data();
    const float* fireTimes = m_FireTimes->Data();
    const float* endTimes = m_EndTimes->Data();
    const bool* below = m_DirectChild->Data();
    // The events a step leaves alone are most of them: only those whose times it meets are asked.
    const auto visit = [&](int32_t i) {
        const float fire = fireTimes[i];
        const float end = endTimes[i];
        // The prev <= 0 part lets an event at time 0 fire: going from 0 to 0.1, 0 < 0 fails
        // although the event is due.
        const bool reached = fires && (prev < fire || prev <= 0.0f) && now >= fire;
        // The four cases are fired, running, ended and undone. They repeat the time tests of
        // FireReached and RunEndOrUndo, so a case added there must be added here too or it is
        // filtered out first.
        if (!reached && !(fire < now && now <= end) && !(prev < end && end <= now) && !(now < fire && fire <= prev))
            return;
        // Firing comes first so that an event passed within a single step starts before it ends.
        // With fire time 1 and duration 0.5, a step from 0.9 to 2 calls FireEvent, then
        // ProcessEvent with 1, then EndEvent.
        if (fires)
            FireReached(order[i], prev, now, below[i]);
        RunEndOrUndo(order[i], sequencerTime, prev, now, below[i]);
    };
    if (!forward)
    {
        // Back or in place: by descending fire time (equal fire times have no defined order, so this is the
        // ascending order reversed).
        for (int32_t i = count - 1; i >= 0; --i)
            visit(i);
        return;
    }
    // Forward from a time past 0, nothing acts whose fire and end times both lie at or before the start; and
    // past the end, nothing acts once every later fire time and end time lies beyond it.
    const float* latestUpTo = m_LatestUpTo->Data();
    const float* earliestEndFrom = m_EarliestEndFrom->Data();
    // With the latest times 5, 5, 7 and prev at 5, the search gives index 2, so the first two
    // events are passed over. From 0 or below the walk starts at the front, because events at time
    // 0 may still be due.
    const int32_t first =
        prev > 0.0f ? int32_t(std::upper_bound(latestUpTo, latestUpTo + count, prev) - latestUpTo) : 0;
    for (int32_t i = first; i < count; ++i)
    {
        // With fire times 1, 2, 5 and earliest ends 3, 3, 7, a step from 0 to 1.5 visits the first
        // event and stops at the second, as 2 and 3 both lie past 1.5.
        if (fireTimes[i] > now && earliestEndFrom[i] > now)
            break;
        visit(i);
    }
}

void CsTimelineEvent::FireReached(CsEventBase* baseEvent, float prevElapsedTime, float elapsed, bool direct)
{
    Ref<CsEventBase> event(baseEvent);
    const float fire = event->get_FireTime();
    // The target test comes last, so the lookup is made only for an event whose time has been
    // reached. The caller has already ruled out a negative rate.
    if ((prevElapsedTime < fire || prevElapsedTime <= 0.0f) && elapsed >= fire && HasTarget(event.Get(), direct))
        event->FireEvent();
}

void CsTimelineEvent::RunEndOrUndo(CsEventBase* baseEvent, float sequencerTime, float prevElapsedTime, float elapsed,
                                   bool direct)
{
    Ref<CsEventBase> event(baseEvent);
    const float fire = event->get_FireTime();
    const float end = fire + event->get_Duration();
    // A fire-and-forget event has no span to run or end in: its "end" would lie before its fire time, and ending
    // it there undid or ran it a second early (a mesh toggle hid its mesh before it fired, a looped sound started).
    const bool spans = !event->get_IsFireAndForgetEvent();
    // ProcessEvent takes the time since the event fired, not the sequence time. The fire time
    // itself is excluded: a step landing exactly on it fires the event, and running begins with a
    // later step.
    if (spans && fire < elapsed && elapsed <= end && HasTarget(event.Get(), direct))
        event->ProcessEvent(sequencerTime - fire);
    if (spans && prevElapsedTime < end && end <= elapsed && HasTarget(event.Get(), direct))
    {
        event->ProcessEvent(sequencerTime - fire);
        event->EndEvent();
    }
    // Moving from 3 back to 1 undoes an event at 2. There is no span test here, so fire-and-forget
    // events are undone as well.
    if (elapsed < fire && fire <= prevElapsedTime && HasTarget(event.Get(), direct))
        event->UndoEvent();
}

void CsTimelineEvent::StopTimeline()
{
    const float prev = elapsedTime;
    // Back at 0, the next Process treats events at time 0 as due again. The old time is kept in
    // prev to pick the events to stop: from 3, those at 1 and 3 are stopped and one at 4 is not.
    elapsedTime = 0.0f;
    Ref<Events> events(get_Events());
    for (int32_t i = events->get_Length() - 1; i >= 0; --i)
        if (Ref<CsEventBase> event((*events)[i]); event->get_FireTime() <= prev)
            event->StopEvent();
}

void CsTimelineEvent::PauseTimeline()
{
    // Reaches each event whatever its time or target, while ResumeTimeline picks only those inside
    // their span.
    for (CsEventBase* event : *Ref<Events>(get_Events()))
        Ref<CsEventBase>(event)->PauseEvent();
}

void CsTimelineEvent::ResumeTimeline()
{
    for (CsEventBase* event : *Ref<Events>(get_Events()))
    {
        Ref<CsEventBase> e(event);
        if (e->get_IsFireAndForgetEvent())
            continue;
        // Looked up after the fire-and-forget test, so a timeline with no spanning events needs no
        // sequencer to resume.
        const float r = Ref<CsSequencer>(get_Sequence())->get_RunningTime();
        // Both ends are excluded: an event at 2 lasting 3 resumes at 4, but not at exactly 2 or 5.
        if (e->get_FireTime() < r && r < e->get_FireTime() + e->get_Duration())
            e->ResumeEvent();
    }
}

void CsTimelineEvent::SkipTimelineTo(float time)
{
    const float prev = elapsedTime;
    // The next step starts from here, so an event skipped over is not fired later. One that spans
    // the new time gets ProcessEvent from that step without a FireEvent. A skip back from a time
    // past 0 fires and undoes nothing.
    elapsedTime = time;
    ForEachChildEvent([&](CsEventBase* event) {
        const float fire = event->get_FireTime();
        // The target itself is inclusive: the next step starts from it and would not fire an event there.
        if (event->get_IsFireAndForgetEvent() && event->get_FireOnSkip() && (prev < fire || prev <= 0.0f) &&
            time >= fire && Ref<CsSequencer>(get_Sequence())->get_IsPlaying() && HasTarget(event))
            event->FireEvent();
    });
}

void CsTimelineEvent::ManuallySetTime(float sequencerTime)
{
    ForEachChildEvent([&](CsEventBase* event) {
        // No range is applied, so the event must cope with times outside its span: one at 3 gets
        // -2 when the time is set to 1.
        if (HasTarget(event))
            event->ManuallySetTime(sequencerTime - event->get_FireTime());
    });
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineEvent, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineEvent",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsTimelineEvent;
    // This is working state, left out of the saved data. Without a sorted copy EventsByFireTime
    // builds the arrays anew, so they need no setup after loading.
    SCRIPT_FIELD(elapsedTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_EventsByFireTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SortedFrom, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FireTimes, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_EndTimes, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LatestUpTo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_EarliestEndFrom, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DirectChild, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TimingVersion, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TargetKnown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Target, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TargetVersion, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CachedEvents, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CachedVersion, kFieldPrivate | kFieldNotSerialized);
    // These names must match the ones CsTimelineBase registers. Start, end and late binding have
    // no override here, so the empty base bodies answer them.
    builder.Override<&Self::StopTimeline>("StopTimeline");
    builder.Override<&Self::PauseTimeline>("PauseTimeline");
    builder.Override<&Self::ResumeTimeline>("ResumeTimeline");
    builder.Override<&Self::SkipTimelineTo>("SkipTimelineTo");
    builder.Override<&Self::Process>("Process");
    builder.Override<&Self::ManuallySetTime>("ManuallySetTime");
    SCRIPT_METHOD(get_Events);
    SCRIPT_METHOD(get_EventCount);
    SCRIPT_METHOD(Event);
    SCRIPT_METHOD(AddNewEvent);
    SCRIPT_METHOD(SortEvents);
    SCRIPT_METHOD(RemoveAndDestroyEvent);
}
