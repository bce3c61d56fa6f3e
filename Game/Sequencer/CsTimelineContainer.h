#pragma once

#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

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
class Transform;
}

// One affected object of a sequence and the timelines that act on it; keeps the object's hierarchy path so the
// binding comes back in a loaded scene where the reference is empty.

namespace RevuRizad
{

class CsSequencer;
class CsTimelineBase;

class CsTimelineContainer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CsTimelineContainer)
public:
    using Timelines = ScriptRuntime::ArrayOf<CsTimelineBase*>;
    CsTimelineContainer() {}

    // Binds by path when the reference is empty, telling every timeline once.
    OrrinEngine::Transform* get_AffectedObject();
    void set_AffectedObject(OrrinEngine::Transform* value);
    void RenameTimelineContainer();
    System::String* get_AffectedObjectPath() { return affectedObjectPath; }
    void set_AffectedObjectPath(System::String* value) { affectedObjectPath = value; }
    int32_t get_Index() { return index; }
    void set_Index(int32_t value) { index = value; }
    Timelines* get_Timelines();
    CsSequencer* get_Sequence();
    static int32_t Comparer(CsTimelineContainer* a, CsTimelineContainer* b);
    void AddNewTimeline(CsTimelineBase* timeline);
    void ProcessTimelines(float sequencerTime, float playbackRate);
    void SkipTimelineTo(float sequencerTime);
    void ManuallySetTime(float sequencerTime);
    void Start();

    OrrinEngine::Transform* affectedObject = nullptr;
    System::String* affectedObjectPath = nullptr;
    int32_t index = -1;

private:
    // Timelines, as the update steps see them.
    Timelines* CachedTimelines();
    Timelines* m_CachedTimelines = nullptr;
    int32_t m_CachedVersion = 0;
};

}
