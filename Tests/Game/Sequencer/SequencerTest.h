#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "Game/Sequencer/CsTimelineBase.h"
#include "Tests/Game/Shared/GameSceneTest.h"

#include <string>
#include <vector>

namespace OrrinEngine
{
class Transform;
}
namespace RevuRizad
{
class CsSequencer;
class CsTimelineContainer;
class CsTimelineEvent;
} // namespace RevuRizad

namespace SequencerTests
{
ScriptRuntime::Image* Image();

// What the recording events and timelines were asked, in order ("fire A", "process A 1.5", ...).
std::vector<std::string>& Calls();

// An event that writes each call it gets, with its object's name and the argument.
class RecordingEvent : public RevuRizad::CsEventBase
{
    SCRIPT_CLASS(RecordingEvent)
public:
    RecordingEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    void EndEvent();
    void UndoEvent();
    void StopEvent();
    void PauseEvent();
    void ResumeEvent();
};

// A timeline that writes the late bindings it is told of ("latebind NAME OBJECT").
class RecordingTimeline : public RevuRizad::CsTimelineBase
{
    SCRIPT_CLASS(RecordingTimeline)
public:
    RecordingTimeline() {}
    void LateBindAffectedObjectInScene(OrrinEngine::Transform* newAffectedObject);
};

// A script that hears the signal events.
class SignalReceiver : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SignalReceiver)
public:
    SignalReceiver() {}
    void OnSignal();
    void OnValue(float value);
};

} // namespace SequencerTests

// A sequence built in code under a sequencer on the frame-stepped scene.
class SequencerTest : public GameSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    RevuRizad::CsSequencer* Sequence(float duration = 10.0f);
    // An object under the parent (the scene root for null).
    OrrinEngine::Transform* Object(const char* name, OrrinEngine::Transform* parent = nullptr);
    RevuRizad::CsTimelineContainer* Container(RevuRizad::CsSequencer* sequence, OrrinEngine::Transform* affected);
    template <class T>
    T* Timeline(RevuRizad::CsTimelineContainer* container, const char* name = "Timeline");
    template <class T>
    T* Event(RevuRizad::CsTimelineEvent* timeline, const char* name, float fireTime, float duration = -1.0f);
    // Moves a playing sequence by one update step of the given length.
    static void StepBy(RevuRizad::CsSequencer* sequence, float deltaTime);
};

#include "Game/Sequencer/CsTimelineContainer.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

template <class T>
T* SequencerTest::Timeline(RevuRizad::CsTimelineContainer* container, const char* name)
{
    OrrinEngine::Transform* object = Object(name, container->get_transform().Get());
    return object->get_gameObject()->AddComponent<T>().Get();
}

template <class T>
T* SequencerTest::Event(RevuRizad::CsTimelineEvent* timeline, const char* name, float fireTime, float duration)
{
    OrrinEngine::Transform* object =
        Object(name, reinterpret_cast<OrrinEngine::Component*>(timeline)->get_transform().Get());
    T* event = object->get_gameObject()->AddComponent<T>().Get();
    event->firetime = fireTime;
    event->duration = duration;
    return event;
}
