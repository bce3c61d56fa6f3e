/*
 * Lets scripts drive native animation objects through internal calls. Each function resolves the
 * script object to its native counterpart, forwards the call and converts strings, objects and
 * states on the way in or out. Animations, clips and game objects are resolved by the scripting
 * layer, while states and events are reached through a raw pointer stored inside the script
 * object, which StateOf and EventOf check for null on each access. Event records are allocated and
 * freed here; states are only pointed to. RegisterAnimationModuleBindings ties the functions to
 * their script names.
 */
#include "Runtime/Animation/AnimationBindings.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationEventScriptObject.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of the script classes Animation, AnimationState, AnimationClip and AnimationEvent, and of
// GameObject.SampleAnimation. A script AnimationState keeps the native state's address in its first field.

namespace
{
// A null script string becomes an empty one, so the functions below never hand a null name to
// native code; setting an event's text to null stores an empty text.
std::string Text(ScriptingStringPtr value)
{
    std::string text;
    if (value != nullptr)
        ScriptingStringToStdString(text, value);
    return text;
}

// Raises a script exception instead of returning when there is no native object, so callers use
// the reference without a check of their own.
Animation& AnimationOf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Animation>(self);
}

// Returns a reference to the pointer that lies directly behind the script object's header. The
// script class must therefore keep that field first, or this would read some other member as an
// address. The argument must not be null, since nothing is checked here.
AnimationState*& StateSlot(ScriptingObjectPtr self)
{
    return *reinterpret_cast<AnimationState**>(reinterpret_cast<char*>(self) + ScriptRuntime::kObjectHeaderSize);
}

// The object is tested before its slot, because StateSlot computes an address from it. An empty
// slot raises the same exception as a null object.
AnimationState& StateOf(ScriptingObjectPtr self)
{
    if (self == nullptr || StateSlot(self) == nullptr)
        RaiseNullReferenceException("GetRef");
    return *StateSlot(self);
}

// Prefers the class already held among the common scripting classes and looks it up by name only
// when that entry is null.
ScriptingClassPtr StateClass()
{
    if (ScriptingClassPtr klass = GetCommonScriptingClasses().animationState)
        return klass;
    return GetScriptingClassByName("AnimationState", true);
}

// A null state becomes a null script object, so scripts can compare the result with null instead
// of receiving a wrapper around nothing.
ScriptingObjectPtr StateObject(AnimationState* state)
{
    return state != nullptr ? GetOrCreateCachedScriptStruct(state, StateClass()) : nullptr;
}

ScriptingObjectPtr Animation_GetClip(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(AnimationOf(self).GetClip());
}
void Animation_SetWrapMode(ScriptingObjectPtr self, int32_t mode)
{
    AnimationOf(self).SetWrapMode(mode);
}
void Animation_Stop(ScriptingObjectPtr self)
{
    AnimationOf(self).Stop();
}
void Animation_StopByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    AnimationOf(self).StopNamed(Text(name));
}
void Animation_Sample(ScriptingObjectPtr self)
{
    AnimationOf(self).Sample();
}
// Asks about the component as a whole, whereas Animation_IsPlaying asks about a single name.
bool Animation_GetIsPlaying(ScriptingObjectPtr self)
{
    return AnimationOf(self).IsPlayingAny();
}
bool Animation_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    return AnimationOf(self).IsPlaying(Text(name));
}
bool Animation_Play(ScriptingObjectPtr self, ScriptingStringPtr name, int32_t mode)
{
    return AnimationOf(self).Play(Text(name), mode);
}
void Animation_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength, int32_t mode)
{
    AnimationOf(self).CrossFade(Text(name), fadeLength, mode);
}
// Returns the state that the queued fade created, or null when QueueCrossFade gives none, so the
// script can go on to adjust that state.
ScriptingObjectPtr Animation_CrossFadeQueued(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength,
                                             int32_t queue, int32_t mode)
{
    return StateObject(AnimationOf(self).QueueCrossFade(Text(name), fadeLength, queue, mode));
}
// Shares the queueing code of Animation_CrossFadeQueued: queued playback is a queued fade with a
// fade length of 0.
ScriptingObjectPtr Animation_PlayQueued(ScriptingObjectPtr self, ScriptingStringPtr name, int32_t queue, int32_t mode)
{
    return StateObject(AnimationOf(self).QueueCrossFade(Text(name), 0.0f, queue, mode));
}
void Animation_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptingStringPtr name, int32_t firstFrame,
                       int32_t lastFrame, bool addLoopFrame)
{
    // The component is resolved before the clip, so with both missing the exception concerns the
    // component.
    Animation& animation = AnimationOf(self);
    auto* native = ScriptingObjectToNativeOrThrow<AnimationClip>(clip);
    animation.AddClip(native, Text(name), firstFrame, lastFrame, addLoopFrame);
}
bool Animation_PlayDefaultAnimation(ScriptingObjectPtr self, int32_t mode)
{
    return AnimationOf(self).PlayDefaultAnimation(mode);
}
// Differs from the lookup by index in that a missing state is no error here: a null from the
// component is passed on as null.
ScriptingObjectPtr Animation_GetState(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    return StateObject(AnimationOf(self).GetState(Text(name)));
}
ScriptingObjectPtr Animation_GetStateAtIndex(ScriptingObjectPtr self, int32_t index)
{
    Animation& animation = AnimationOf(self);
    AnimationState* state = animation.GetStateAtIndex(index);
    // The component reports a bad index by returning null, which is turned into a script exception
    // here instead of a null result.
    if (state == nullptr)
        RaiseOrrinException("Animation State out of bounds!");
    return StateObject(state);
}
int32_t Animation_GetStateCount(ScriptingObjectPtr self)
{
    return AnimationOf(self).GetStateCount();
}

void AnimationState_SetEnabled(ScriptingObjectPtr self, bool enabled)
{
    StateOf(self).SetEnabled(enabled);
}
void AnimationState_SetWeight(ScriptingObjectPtr self, float weight)
{
    StateOf(self).SetWeight(weight);
}
int32_t AnimationState_GetWrapMode(ScriptingObjectPtr self)
{
    return StateOf(self).GetWrapMode();
}
void AnimationState_SetWrapMode(ScriptingObjectPtr self, int32_t mode)
{
    StateOf(self).SetWrapMode(mode);
}
float AnimationState_GetTime(ScriptingObjectPtr self)
{
    // The script receives the unwrapped time, converted to float because that is what the script
    // property returns.
    return float(StateOf(self).GetUnwrappedTime());
}
void AnimationState_SetTime(ScriptingObjectPtr self, float time)
{
    StateOf(self).SetTime(time);
}
float AnimationState_GetSpeed(ScriptingObjectPtr self)
{
    return StateOf(self).GetSpeed();
}
void AnimationState_SetSpeed(ScriptingObjectPtr self, float speed)
{
    StateOf(self).SetSpeed(speed);
}
float AnimationState_GetLength(ScriptingObjectPtr self)
{
    return StateOf(self).GetLength();
}
void AnimationState_SetLayer(ScriptingObjectPtr self, int32_t layer)
{
    StateOf(self).SetLayer(layer);
}
ScriptingObjectPtr AnimationState_GetClip(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(StateOf(self).GetClip());
}
ScriptingStringPtr AnimationState_GetName(ScriptingObjectPtr self)
{
    // The text is passed as a C string, so anything after an embedded zero character would be cut
    // off.
    return ScriptingStringNew(StateOf(self).GetName().c_str());
}
void AnimationState_SetBlendMode(ScriptingObjectPtr self, int32_t mode)
{
    StateOf(self).SetBlendMode(mode);
}

float AnimationClip_GetLength(ScriptingObjectPtr self)
{
    return ScriptingObjectToNativeOrThrow<AnimationClip>(self)->GetLength();
}

// Poses the object from the clip without needing an Animation component for the call. The clip's
// own wrap mode is passed along, so it governs times outside the clip's range.
void GameObject_SampleAnimation(ScriptingObjectPtr self, ScriptingObjectPtr clip, float time)
{
    auto* gameObject = ScriptingObjectToNativeOrThrow<Orrin::GameObject>(self);
    auto* native = ScriptingObjectToNativeOrThrow<AnimationClip>(clip);
    SampleAnimation(*gameObject, *native, time, native->GetWrapMode());
}

// The slot is null before AnimationEvent_Create has run and again after AnimationEvent_Destroy.
// Either way the accessors raise a script exception instead of following the pointer.
AnimationEvent& EventOf(ScriptingObjectPtr self)
{
    if (self == nullptr || AnimationEventSlot(self) == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *AnimationEventSlot(self);
}

// Allocates the native record and stores its address in the script object. From then on the record
// lives until AnimationEvent_Destroy frees it, which has to use the same memory label.
void AnimationEvent_Create(ScriptingObjectPtr self)
{
    AnimationEventSlot(ScriptingNullCheck(self)) = ORRIN_NEW(AnimationEvent, kMemAnimation)();
}
// May run on the collector's finalising thread: it touches only the record.
void AnimationEvent_Destroy(ScriptingObjectPtr self)
{
    // A null object is ignored without an exception, unlike in the accessors.
    if (self == nullptr)
        return;
    // Taken by reference so that the reset below changes the script object's own field and not a
    // local copy.
    AnimationEvent*& slot = AnimationEventSlot(self);
    if (slot == nullptr)
        return;
    ORRIN_DELETE(slot, kMemAnimation);
    // Clearing the slot makes a second call do nothing and lets EventOf detect later use instead
    // of reading freed memory.
    slot = nullptr;
}
ScriptingStringPtr AnimationEvent_GetData(ScriptingObjectPtr self)
{
    return ScriptingStringNew(EventOf(self).data.c_str());
}
void AnimationEvent_SetData(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    // Text returns a fresh native string, so the event does not depend on the lifetime of the
    // script string.
    EventOf(self).data = Text(value);
}
ScriptingStringPtr AnimationEvent_GetFunctionName(ScriptingObjectPtr self)
{
    return ScriptingStringNew(EventOf(self).functionName.c_str());
}
void AnimationEvent_SetFunctionName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    EventOf(self).functionName = Text(value);
}
float AnimationEvent_GetFloatParameter(ScriptingObjectPtr self)
{
    return EventOf(self).floatParameter;
}
void AnimationEvent_SetFloatParameter(ScriptingObjectPtr self, float value)
{
    EventOf(self).floatParameter = value;
}
int32_t AnimationEvent_GetIntParameter(ScriptingObjectPtr self)
{
    return EventOf(self).intParameter;
}
void AnimationEvent_SetIntParameter(ScriptingObjectPtr self, int32_t value)
{
    EventOf(self).intParameter = value;
}
ScriptingObjectPtr AnimationEvent_GetObjectReferenceParameter(ScriptingObjectPtr self)
{
    // The event keeps an instance ID, not a pointer, so the script object is looked up anew on
    // each read.
    return WrapperForInstanceID(EventOf(self).objectReferenceParameter.GetInstanceID());
}
void AnimationEvent_SetObjectReferenceParameter(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    AnimationEvent& event = EventOf(self);
    // The reference is reduced to its ID, which is all the event stores; the event itself does not
    // hold on to the script object.
    event.objectReferenceParameter.SetInstanceID(ScriptingObjectToInstanceID(value));
}
float AnimationEvent_GetTime(ScriptingObjectPtr self)
{
    return EventOf(self).time;
}
void AnimationEvent_SetTime(ScriptingObjectPtr self, float value)
{
    EventOf(self).time = value;
}
int32_t AnimationEvent_GetMessageOptions(ScriptingObjectPtr self)
{
    return EventOf(self).messageOptions;
}
void AnimationEvent_SetMessageOptions(ScriptingObjectPtr self, int32_t value)
{
    EventOf(self).messageOptions = value;
}
ScriptingObjectPtr AnimationEvent_GetAnimationState(ScriptingObjectPtr self)
{
    // An event without a sending state yields null.
    return StateObject(EventOf(self).stateSender);
}

// Builds the lookup name by joining adjacent string literals, so class and member must be
// literals: Animation and get_clip become OrrinEngine.Animation::get_clip. The cast drops the
// function's type, so the compiler cannot notice when a native signature differs from the script
// declaration; both have to be changed together.
#define ANIMATION_BINDING(ClassName, Member, Function) \
    RegisterInternalCall("OrrinEngine." ClassName "::" Member, reinterpret_cast<const void*>(&Function))
} // namespace

// The names below are lookup keys and have to match the script side letter by letter. Renaming a
// native function is harmless, but renaming a key breaks the link to the script method.
void RegisterAnimationModuleBindings()
{
    ANIMATION_BINDING("Animation", "get_clip", Animation_GetClip);
    ANIMATION_BINDING("Animation", "set_wrapMode", Animation_SetWrapMode);
    // Some keys carry a prefix such as INTERNAL_CALL_ or Internal_; it is part of the name and
    // cannot be dropped here alone.
    ANIMATION_BINDING("Animation", "INTERNAL_CALL_Stop", Animation_Stop);
    ANIMATION_BINDING("Animation", "Internal_StopByName", Animation_StopByName);
    ANIMATION_BINDING("Animation", "INTERNAL_CALL_Sample", Animation_Sample);
    ANIMATION_BINDING("Animation", "get_isPlaying", Animation_GetIsPlaying);
    ANIMATION_BINDING("Animation", "IsPlaying", Animation_IsPlaying);
    ANIMATION_BINDING("Animation", "Play", Animation_Play);
    ANIMATION_BINDING("Animation", "CrossFade", Animation_CrossFade);
    ANIMATION_BINDING("Animation", "CrossFadeQueued", Animation_CrossFadeQueued);
    ANIMATION_BINDING("Animation", "PlayQueued", Animation_PlayQueued);
    ANIMATION_BINDING("Animation", "AddClip", Animation_AddClip);
    ANIMATION_BINDING("Animation", "PlayDefaultAnimation", Animation_PlayDefaultAnimation);
    ANIMATION_BINDING("Animation", "GetState", Animation_GetState);
    ANIMATION_BINDING("Animation", "GetStateAtIndex", Animation_GetStateAtIndex);
    ANIMATION_BINDING("Animation", "GetStateCount", Animation_GetStateCount);

    // Everything in this group goes through StateOf, so a state object whose slot is null raises a
    // null reference exception on any of these members.
    ANIMATION_BINDING("AnimationState", "set_enabled", AnimationState_SetEnabled);
    ANIMATION_BINDING("AnimationState", "set_weight", AnimationState_SetWeight);
    ANIMATION_BINDING("AnimationState", "get_wrapMode", AnimationState_GetWrapMode);
    ANIMATION_BINDING("AnimationState", "set_wrapMode", AnimationState_SetWrapMode);
    ANIMATION_BINDING("AnimationState", "get_time", AnimationState_GetTime);
    ANIMATION_BINDING("AnimationState", "set_time", AnimationState_SetTime);
    ANIMATION_BINDING("AnimationState", "get_speed", AnimationState_GetSpeed);
    ANIMATION_BINDING("AnimationState", "set_speed", AnimationState_SetSpeed);
    ANIMATION_BINDING("AnimationState", "get_length", AnimationState_GetLength);
    ANIMATION_BINDING("AnimationState", "set_layer", AnimationState_SetLayer);
    ANIMATION_BINDING("AnimationState", "get_clip", AnimationState_GetClip);
    ANIMATION_BINDING("AnimationState", "get_name", AnimationState_GetName);
    ANIMATION_BINDING("AnimationState", "set_blendMode", AnimationState_SetBlendMode);

    ANIMATION_BINDING("AnimationClip", "get_length", AnimationClip_GetLength);
    ANIMATION_BINDING("GameObject", "SampleAnimation", GameObject_SampleAnimation);

    // Create has to run before any other event member is used, since the accessors raise while the
    // slot is empty; Destroy accepts an empty slot.
    ANIMATION_BINDING("AnimationEvent", "Create", AnimationEvent_Create);
    ANIMATION_BINDING("AnimationEvent", "Destroy", AnimationEvent_Destroy);
    ANIMATION_BINDING("AnimationEvent", "get_data", AnimationEvent_GetData);
    ANIMATION_BINDING("AnimationEvent", "set_data", AnimationEvent_SetData);
    // Both pairs of names share one field: a text set through stringParameter is read back through
    // data, and the other way round.
    ANIMATION_BINDING("AnimationEvent", "get_stringParameter", AnimationEvent_GetData);
    ANIMATION_BINDING("AnimationEvent", "set_stringParameter", AnimationEvent_SetData);
    ANIMATION_BINDING("AnimationEvent", "get_floatParameter", AnimationEvent_GetFloatParameter);
    ANIMATION_BINDING("AnimationEvent", "set_floatParameter", AnimationEvent_SetFloatParameter);
    ANIMATION_BINDING("AnimationEvent", "get_intParameter", AnimationEvent_GetIntParameter);
    ANIMATION_BINDING("AnimationEvent", "set_intParameter", AnimationEvent_SetIntParameter);
    ANIMATION_BINDING("AnimationEvent", "get_objectReferenceParameter", AnimationEvent_GetObjectReferenceParameter);
    ANIMATION_BINDING("AnimationEvent", "set_objectReferenceParameter", AnimationEvent_SetObjectReferenceParameter);
    ANIMATION_BINDING("AnimationEvent", "get_functionName", AnimationEvent_GetFunctionName);
    ANIMATION_BINDING("AnimationEvent", "set_functionName", AnimationEvent_SetFunctionName);
    ANIMATION_BINDING("AnimationEvent", "get_time", AnimationEvent_GetTime);
    ANIMATION_BINDING("AnimationEvent", "set_time", AnimationEvent_SetTime);
    ANIMATION_BINDING("AnimationEvent", "get_messageOptions", AnimationEvent_GetMessageOptions);
    ANIMATION_BINDING("AnimationEvent", "set_messageOptions", AnimationEvent_SetMessageOptions);
    ANIMATION_BINDING("AnimationEvent", "get_animationState", AnimationEvent_GetAnimationState);
    // The Animator's script functions are registered from here too, so one call covers the whole
    // module.
    RegisterAnimatorBindings();
}
