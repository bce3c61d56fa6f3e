#pragma once

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/ScriptAttributes.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
class Transform;
}

// A timed action of a sequence, on an object of its own below an event timeline. The timeline decides when it
// fires, runs, ends, undoes, pauses, resumes and stops; each event kind fills those operations in.

namespace RevuRizad
{

class CsSequencer;
class CsTimelineBase;
class CsTimelineContainer;

class CsEventBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CsEventBase)
public:
    using Transforms = ScriptRuntime::ArrayOf<OrrinEngine::Transform*>;
    using Paths = ScriptRuntime::ArrayOf<System::String*>;
    CsEventBase() {}

    void FireEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BaseFireEvent>(this); }
    void ProcessEvent(float runningTime) { ScriptRuntime::CallVirtual<&CsEventBase::BaseProcessEvent>(this, runningTime); }
    void PauseEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BasePauseEvent>(this); }
    void ResumeEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BaseResumeEvent>(this); }
    void StopEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BaseStopEvent>(this); }
    void EndEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BaseEndEvent>(this); }
    void UndoEvent() { ScriptRuntime::CallVirtual<&CsEventBase::BaseUndoEvent>(this); }
    void ManuallySetTime(float deltaTime) { ScriptRuntime::CallVirtual<&CsEventBase::BaseManuallySetTime>(this, deltaTime); }
    Transforms* GetAdditionalObjects() { return ScriptRuntime::CallVirtual<&CsEventBase::BaseGetAdditionalObjects>(this); }
    void SetAdditionalObjects(Transforms* additionalObjects)
    {
        ScriptRuntime::CallVirtual<&CsEventBase::BaseSetAdditionalObjects>(this, additionalObjects);
    }
    bool HasValidAdditionalObjects() { return ScriptRuntime::CallVirtual<&CsEventBase::BaseHasValidAdditionalObjects>(this); }
    void MakeUnique() { ScriptRuntime::CallVirtual<&CsEventBase::BaseMakeUnique>(this); }

    void BaseFireEvent() {}
    void BaseProcessEvent(float) {}
    void BasePauseEvent() {}
    void BaseResumeEvent() {}
    void BaseStopEvent() {}
    void BaseEndEvent() {}
    void BaseUndoEvent() {}
    void BaseManuallySetTime(float) {}
    Transforms* BaseGetAdditionalObjects();
    void BaseSetAdditionalObjects(Transforms*) {}
    bool BaseHasValidAdditionalObjects() { return false; }
    void BaseMakeUnique() {}

    float get_FireTime() { return firetime; }
    // Clamped to [0, the sequence's duration]; raises when the event is not under a sequence.
    void set_FireTime(float value);
    float get_Duration() { return duration; }
    void set_Duration(float value);
    bool get_FireOnSkip() { return fireOnSkip; }
    void set_FireOnSkip(bool value) { fireOnSkip = value; }
    bool get_IsFireAndForgetEvent() { return duration < 0.0f; }
    CsTimelineBase* get_Timeline();
    CsTimelineContainer* get_TimelineContainer();
    // The container's affected object as a game object, or none.
    OrrinEngine::GameObject* get_AffectedObject();
    CsSequencer* get_Sequence();
    void SetSerializedAdditionalObjectsPaths(Paths* paths) { serializedAdditionalObjectsPaths = paths; }
    void FixupAdditionalObjects();

    // Moves whenever an event's fire time or duration changes through its setters. The event timelines keep
    // their events' times in order between steps, so once an event is under a timeline its times are written
    // through the setters.
    static int32_t GetTimingVersion() { return s_TimingVersion; }

    bool fireOnSkip = false;
    float firetime = -1.0f;
    float duration = -1.0f;
    Paths* serializedAdditionalObjectsPaths = nullptr;

private:
    static int32_t s_TimingVersion;
};

// The authoring tool's place for an event in its menu, "/" between levels.
class ROderavoriEventAttribute : public System::Attribute
{
    SCRIPT_CLASS(ROderavoriEventAttribute)
public:
    explicit ROderavoriEventAttribute(System::String* myEventPath) : eventPath(myEventPath) {}
    explicit ROderavoriEventAttribute(const char* myEventPath);
    System::String* get_EventPath() { return eventPath; }
    System::String* eventPath = nullptr;
};

class ROderavoriFriendlyNameAttribute : public System::Attribute
{
    SCRIPT_CLASS(ROderavoriFriendlyNameAttribute)
public:
    explicit ROderavoriFriendlyNameAttribute(System::String* myFriendlyName) : friendlyName(myFriendlyName) {}
    explicit ROderavoriFriendlyNameAttribute(const char* myFriendlyName);
    System::String* get_FriendlyName() { return friendlyName; }
    System::String* friendlyName = nullptr;
};

// Marks events whose duration the authoring tool does not edit.
class ROderavoriEventHideDurationAttribute : public System::Attribute
{
    SCRIPT_CLASS(ROderavoriEventHideDurationAttribute)
public:
    ROderavoriEventHideDurationAttribute() {}
};

}
