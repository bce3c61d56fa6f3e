#pragma once

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

// The base of every timeline of a sequence: the nine operations the sequencer drives, dispatched through the
// runtime to the timeline kinds that fill them, and the upward lookups to its container and sequencer.

namespace RevuRizad
{

class CsSequencer;
class CsTimelineContainer;

class CsTimelineBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CsTimelineBase)
public:
    CsTimelineBase() {}

    void StopTimeline() { ScriptRuntime::CallVirtual<&CsTimelineBase::BaseStopTimeline>(this); }
    void StartTimeline() { ScriptRuntime::CallVirtual<&CsTimelineBase::BaseStartTimeline>(this); }
    void EndTimeline() { ScriptRuntime::CallVirtual<&CsTimelineBase::BaseEndTimeline>(this); }
    void PauseTimeline() { ScriptRuntime::CallVirtual<&CsTimelineBase::BasePauseTimeline>(this); }
    void ResumeTimeline() { ScriptRuntime::CallVirtual<&CsTimelineBase::BaseResumeTimeline>(this); }
    void SkipTimelineTo(float time) { ScriptRuntime::CallVirtual<&CsTimelineBase::BaseSkipTimelineTo>(this, time); }
    void Process(float sequencerTime, float playbackRate)
    {
        ScriptRuntime::CallVirtual<&CsTimelineBase::BaseProcess>(this, sequencerTime, playbackRate);
    }
    void ManuallySetTime(float sequencerTime)
    {
        ScriptRuntime::CallVirtual<&CsTimelineBase::BaseManuallySetTime>(this, sequencerTime);
    }
    void LateBindAffectedObjectInScene(OrrinEngine::Transform* newAffectedObject)
    {
        ScriptRuntime::CallVirtual<&CsTimelineBase::BaseLateBindAffectedObjectInScene>(this, newAffectedObject);
    }

    void BaseStopTimeline() {}
    void BaseStartTimeline() {}
    void BaseEndTimeline() {}
    void BasePauseTimeline() {}
    void BaseResumeTimeline() {}
    void BaseSkipTimelineTo(float) {}
    void BaseProcess(float, float) {}
    void BaseManuallySetTime(float) {}
    void BaseLateBindAffectedObjectInScene(OrrinEngine::Transform*) {}

    // The container on the parent, or none after a warning.
    CsTimelineContainer* get_TimelineContainer();
    // The container's affected object; raises without a container.
    OrrinEngine::Transform* get_AffectedObject();
    CsSequencer* get_Sequence();
    bool get_ShouldRenderGizmos() { return m_ShouldRenderGizmos; }
    void set_ShouldRenderGizmos(bool value) { m_ShouldRenderGizmos = value; }

    bool m_ShouldRenderGizmos = false;
};

}
