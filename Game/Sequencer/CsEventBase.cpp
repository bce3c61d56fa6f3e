/*
 * Gives a sequence event its timing and its way to the objects around it. Lookups start at the
 * event's own transform and go up: the parent's timeline first, then the container or sequence
 * that the timeline names; none of it is cached, so a lookup follows the hierarchy as it is at the
 * call. Both time setters move one counter shared by all events, which lets timelines notice that
 * an order they keep may be stale. The definitions at the end register the Base operations as the
 * virtual defaults that event kinds override.
 */
#include "Game/Sequencer/CsEventBase.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineBase.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Transform/Transform.h"

namespace RevuRizad
{

using ScriptRuntime::Ref;

// Answers with an empty array instead of null, so a caller can loop over the result for event
// kinds that have no additional objects.
CsEventBase::Transforms* CsEventBase::BaseGetAdditionalObjects()
{
    return Transforms::New(0);
}

int32_t CsEventBase::s_TimingVersion = 0;

// Negative input, and NaN, which fails the comparison, become 0. The upper limit is applied
// afterwards: in a sequence of 10 seconds, -2 is stored as 0 and 12 as 10. The counter moves even
// if the value is unchanged.
void CsEventBase::set_FireTime(float value)
{
    firetime = value >= 0.0f ? value : 0.0f;
    ++s_TimingVersion;
    // Ref raises on a null sequence, and by then the new time is already stored and counted.
    const float limit = Ref<CsSequencer>(get_Sequence())->get_Duration();
    if (firetime > limit)
        firetime = limit;
}

// Negative values are kept as they are, since a duration below 0 is what marks a fire-and-forget
// event.
void CsEventBase::set_Duration(float value)
{
    // The events that compute their length write it every frame, mostly unchanged.
    if (value == duration)
        return;
    duration = value;
    ++s_TimingVersion;
}

// Looks only at the direct parent, so an event has to sit immediately below its timeline's object.
// No parent gives null silently; a parent without a timeline gives null and logs a warning at each
// call.
CsTimelineBase* CsEventBase::get_Timeline()
{
    OrrinEngine::Transform* parent = get_transform()->get_parent();
    if (!Game::ObjectAlive(parent))
        return nullptr;
    auto* timeline = ComponentOn<CsTimelineBase>(parent);
    if (!Game::ObjectAlive(timeline))
    {
        const std::string name = CsName(get_gameObject().Get());
        Game::GameLogWarning(name + " does not have a parent with an attached timeline, this is a problem. " + name +
                             "'s parent is : " + CsName(parent->get_gameObject().Get()));
        return nullptr;
    }
    return timeline;
}

// Passes a missing timeline on as null, so callers have to check the result or wrap it in a Ref
// that raises.
CsTimelineContainer* CsEventBase::get_TimelineContainer()
{
    CsTimelineBase* timeline = get_Timeline();
    return timeline ? timeline->get_TimelineContainer() : nullptr;
}

OrrinEngine::GameObject* CsEventBase::get_AffectedObject()
{
    // A missing container raises here, whereas a container whose affected object is gone gives
    // null.
    OrrinEngine::Transform* affected = Ref<CsTimelineContainer>(get_TimelineContainer())->get_AffectedObject();
    return Game::ObjectAlive(affected) ? affected->get_gameObject().Get() : nullptr;
}

CsSequencer* CsEventBase::get_Sequence()
{
    CsTimelineBase* timeline = get_Timeline();
    return timeline ? timeline->get_Sequence() : nullptr;
}

// Turns the saved object paths back into transforms. It does nothing without saved paths, or when
// the event reports that its objects are still valid. An event kind has to override both the
// validity check and the setter to gain from this: the defaults report false and discard the
// array.
void CsEventBase::FixupAdditionalObjects()
{
    if (!serializedAdditionalObjectsPaths || serializedAdditionalObjectsPaths->get_Length() == 0)
        return;
    if (HasValidAdditionalObjects())
        return;
    Ref<System::Collections::Generic::List<OrrinEngine::Transform*>> found(
        ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Transform*>>());
    for (System::String* path : *serializedAdditionalObjectsPaths)
    {
        // Paths that match no live object are left out, so the array can be shorter than the path
        // list and its indexes need not line up with it.
        Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(path);
        if (Game::ObjectAlive(object.Get()))
            found->Add(object->get_transform().Get());
    }
    SetAdditionalObjects(found->ToArray());
}

// Takes a plain literal, as the CS_EVENT macro passes, and makes the script string that the
// attribute holds.
ROderavoriEventAttribute::ROderavoriEventAttribute(const char* myEventPath) : eventPath(System::String::New(myEventPath))
{
}

ROderavoriFriendlyNameAttribute::ROderavoriFriendlyNameAttribute(const char* myFriendlyName)
    : friendlyName(System::String::New(myFriendlyName))
{
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(RevuRizad::CsEventBase, OrrinEngine::ScriptBehaviour, "RevuRizad", "CsEventBase",
                             Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsEventBase;
    SCRIPT_FIELD(fireOnSkip);
    SCRIPT_FIELD(firetime);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(serializedAdditionalObjectsPaths);
    // The script names drop the Base prefix. CS_OVERRIDE registers an override under its method's
    // own name, so the two spellings have to agree for an override to land on its default.
    builder.Virtual<&Self::BaseFireEvent>("FireEvent");
    builder.Virtual<&Self::BaseProcessEvent>("ProcessEvent");
    builder.Virtual<&Self::BasePauseEvent>("PauseEvent");
    builder.Virtual<&Self::BaseResumeEvent>("ResumeEvent");
    builder.Virtual<&Self::BaseStopEvent>("StopEvent");
    builder.Virtual<&Self::BaseEndEvent>("EndEvent");
    builder.Virtual<&Self::BaseUndoEvent>("UndoEvent");
    builder.Virtual<&Self::BaseManuallySetTime>("ManuallySetTime");
    builder.Virtual<&Self::BaseGetAdditionalObjects>("GetAdditionalObjects");
    builder.Virtual<&Self::BaseSetAdditionalObjects>("SetAdditionalObjects");
    builder.Virtual<&Self::BaseHasValidAdditionalObjects>("HasValidAdditionalObjects");
    builder.Virtual<&Self::BaseMakeUnique>("MakeUnique");
    SCRIPT_METHOD(get_FireTime);
    SCRIPT_METHOD(set_FireTime);
    SCRIPT_METHOD(get_Duration);
    SCRIPT_METHOD(set_Duration);
    SCRIPT_METHOD(get_IsFireAndForgetEvent);
    SCRIPT_METHOD(get_AffectedObject);
    SCRIPT_METHOD(get_Sequence);
    SCRIPT_METHOD(FixupAdditionalObjects);
}

SCRIPT_DEFINE_CLASS(RevuRizad::ROderavoriEventAttribute, System::Attribute, "RevuRizad", "ROderavoriEventAttribute",
                    Game::GetScriptImage)
{
    builder.Constructor<System::String*>();
    SCRIPT_FIELD(eventPath, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_EventPath);
}

SCRIPT_DEFINE_CLASS(RevuRizad::ROderavoriFriendlyNameAttribute, System::Attribute, "RevuRizad",
                    "ROderavoriFriendlyNameAttribute", Game::GetScriptImage)
{
    builder.Constructor<System::String*>();
    SCRIPT_FIELD(friendlyName, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_FriendlyName);
}

SCRIPT_DEFINE_CLASS(RevuRizad::ROderavoriEventHideDurationAttribute, System::Attribute, "RevuRizad",
                    "ROderavoriEventHideDurationAttribute", Game::GetScriptImage)
{
}
