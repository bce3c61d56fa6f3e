#include "Game/Sequencer/CsTimelineEvent.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace RevuRizad
{

using ScriptRuntime::Ref;

bool CsTimelineEvent::HasTarget(CsEventBase* event)
{
    return Exists(event->get_AffectedObject());
}

template <class F>
void CsTimelineEvent::ForEachChildEvent(F visit)
{
    Ref<OrrinEngine::Transform> self = get_transform();
    const int32_t count = self->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (auto* event = ComponentOn<CsEventBase>(self->GetChild(i)); Exists(event))
            visit(event);
}

CsTimelineEvent::Events* CsTimelineEvent::get_Events()
{
    return ComponentsBelow<CsEventBase>(this);
}

int32_t CsTimelineEvent::get_EventCount()
{
    return get_transform()->get_childCount();
}

CsEventBase* CsTimelineEvent::Event(int32_t index)
{
    if (index >= get_EventCount())
    {
        CsLogError("Trying to access an element in mEventList that does not exist from CsTimelineEvent::Event");
        return nullptr;
    }
    OrrinEngine::Transform* child = get_transform()->GetChild(index);
    auto* event = ComponentOn<CsEventBase>(child);
    if (!Exists(event))
    {
        CsLogWarning("We've requested an event that doesn't have a CsEventBase component : " + CsName(child) +
                     " from timeline : " + CsName(get_gameObject().Get()));
        return nullptr;
    }
    return event;
}

void CsTimelineEvent::AddNewEvent(CsEventBase* sequencerEvent)
{
    Ref<CsEventBase>(sequencerEvent)->get_transform()->set_parent(get_transform().Get());
    SortEvents();
}

void CsTimelineEvent::SortEvents()
{
    Ref<Events> events(get_Events());
    std::vector<CsEventBase*> order(events->begin(), events->end());
    std::stable_sort(order.begin(), order.end(),
                     [](CsEventBase* a, CsEventBase* b) { return a->get_FireTime() > b->get_FireTime(); });
    // Each moved to the front, latest first, leaves the earliest first.
    for (CsEventBase* event : order)
        event->get_transform()->SetAsFirstSibling();
}

void CsTimelineEvent::RemoveAndDestroyEvent(CsEventBase* sequencerEvent)
{
    Ref<CsEventBase> event(sequencerEvent);
    if (event->get_transform()->IsChildOf(get_transform().Get()))
        OrrinEngine::Object::DestroyImmediate(event->get_gameObject().Get());
    else
        CsLogError("We are trying to delete an Event that doesn't belong to this Timeline, from "
                   "CsTimelineEvent::RemoveAndDestroyEvent");
}

void CsTimelineEvent::Process(float sequencerTime, float playbackRate)
{
    const float prev = elapsedTime;
    elapsedTime = sequencerTime;
    Ref<Events> events(get_Events());
    if (prev < elapsedTime)
        std::sort(events->begin(), events->end(),
                  [](CsEventBase* a, CsEventBase* b) { return a->get_FireTime() < b->get_FireTime(); });
    else
        std::sort(events->begin(), events->end(),
                  [](CsEventBase* a, CsEventBase* b) { return a->get_FireTime() > b->get_FireTime(); });
    for (CsEventBase* event : *events)
    {
        if (playbackRate >= 0.0f)
            FireEvent(event, prev, elapsedTime);
        FireEventCommon(event, sequencerTime, prev, elapsedTime);
    }
}

void CsTimelineEvent::FireEvent(CsEventBase* baseEvent, float prevElapsedTime, float elapsed)
{
    Ref<CsEventBase> event(baseEvent);
    const float fire = event->get_FireTime();
    if ((prevElapsedTime < fire || prevElapsedTime <= 0.0f) && elapsed >= fire && HasTarget(event.Get()))
        event->FireEvent();
}

void CsTimelineEvent::FireEventCommon(CsEventBase* baseEvent, float sequencerTime, float prevElapsedTime, float elapsed)
{
    Ref<CsEventBase> event(baseEvent);
    const float fire = event->get_FireTime();
    const float end = fire + event->get_Duration();
    if (fire < elapsed && elapsed <= end && HasTarget(event.Get()))
        event->ProcessEvent(sequencerTime - fire);
    if (prevElapsedTime < end && end <= elapsed && HasTarget(event.Get()))
    {
        event->ProcessEvent(sequencerTime - fire);
        event->EndEvent();
    }
    if (elapsed < fire && fire <= prevElapsedTime && HasTarget(event.Get()))
        event->UndoEvent();
}

void CsTimelineEvent::StopTimeline()
{
    const float prev = elapsedTime;
    elapsedTime = 0.0f;
    Ref<Events> events(get_Events());
    for (int32_t i = events->get_Length() - 1; i >= 0; --i)
        if (Ref<CsEventBase> event((*events)[i]); event->get_FireTime() <= prev)
            event->StopEvent();
}

void CsTimelineEvent::PauseTimeline()
{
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
        const float r = Ref<CsSequencer>(get_Sequence())->get_RunningTime();
        if (e->get_FireTime() < r && r < e->get_FireTime() + e->get_Duration())
            e->ResumeEvent();
    }
}

void CsTimelineEvent::SkipTimelineTo(float time)
{
    const float prev = elapsedTime;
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
    SCRIPT_FIELD(elapsedTime, kFieldPrivate | kFieldNotSerialized);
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
