#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Core/BaseObject.h"

// Native side of OrrinEngine.AnimationCurve and OrrinEngine.AnimationEvent: both script objects keep the address
// of a record they own in their first field, m_Ptr; an event also keeps m_OwnsData right after it.

namespace
{

// What an animation event describes. The legacy clip player hands scripts its own records while it fires
// events; until that player exists every record is made by a script constructor.
struct AnimationEventRecord
{
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    int32_t objectReferenceParameter = 0;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    void* animationState = nullptr;
};

template <class T>
T*& RecordSlot(ScriptingObjectPtr self)
{
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(self) + ScriptRuntime::kObjectHeaderSize);
}

AnimationCurve& CurveOf(ScriptingObjectPtr self)
{
    if (self == nullptr || RecordSlot<AnimationCurve>(self) == nullptr)
        RaiseNullReferenceException("GetRef");
    return *RecordSlot<AnimationCurve>(self);
}

// Below zero is refused before the record is looked at, past the end after.
AnimationCurve& CurveKeyAt(ScriptingObjectPtr self, int32_t index, const char* message)
{
    if (index < 0)
        RaiseIndexOutOfRangeException("%s", message);
    AnimationCurve& curve = CurveOf(self);
    if (index >= curve.GetKeyCount())
        RaiseIndexOutOfRangeException("%s", message);
    return curve;
}

// Keyframe is four floats in the script layout and the engine's alike.
static_assert(sizeof(AnimationCurve::Keyframe) == 16);

void AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    AnimationCurve*& slot = RecordSlot<AnimationCurve>(ScriptingNullCheck(self));
    slot = ORRIN_NEW(AnimationCurve, kMemAnimation)();
    if (keys == nullptr)
        return;
    const int32_t count = ScriptingArrayLength(keys);
    if (count == 0)
        return;
    const auto* first = static_cast<const AnimationCurve::Keyframe*>(ScriptingArrayElementAddress(keys, 0, 16));
    slot->Assign(first, first + count);
    AnimationCurve::KeyframeContainer sorted(slot->GetKeys());
    std::sort(sorted.begin(), sorted.end(),
              [](const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) { return a.time < b.time; });
    slot->Swap(sorted);
}

void AnimationCurve_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    AnimationCurve*& slot = RecordSlot<AnimationCurve>(self);
    if (slot == nullptr)
        return;
    ORRIN_DELETE(slot, kMemAnimation);
    // Cleared so that a second clean-up (or a call after it) cannot reach the freed curve.
    slot = nullptr;
}

float AnimationCurve_Evaluate(ScriptingObjectPtr self, float time)
{
    return CurveOf(self).Evaluate(time);
}

int32_t AnimationCurve_AddKey(ScriptingObjectPtr self, const AnimationCurve::Keyframe* key)
{
    return CurveOf(self).AddKey(*ScriptingNullCheck(key));
}

void AnimationCurve_RemoveKey(ScriptingObjectPtr self, int32_t index)
{
    CurveKeyAt(self, index, "RemoveKey").RemoveKeys(index, index + 1);
}

int32_t AnimationCurve_GetLength(ScriptingObjectPtr self)
{
    return CurveOf(self).GetKeyCount();
}

void AnimationCurve_GetKey(ScriptingObjectPtr self, int32_t index, AnimationCurve::Keyframe* out)
{
    *out = CurveKeyAt(self, index, "GetKey").GetKey(index);
}

// The script manager's entry; the engine assembly's own class where no manager has filled the table.
ScriptingClassPtr KeyframeClass()
{
    if (ScriptingClassPtr klass = GetCommonScriptingClasses().keyframe)
        return klass;
    return GetScriptingClassByName("Keyframe", false);
}

ScriptingArrayPtr AnimationCurve_GetKeys(ScriptingObjectPtr self)
{
    const AnimationCurve& curve = CurveOf(self);
    const int32_t count = curve.GetKeyCount();
    ScriptingArrayPtr array = ScriptingArrayNew(KeyframeClass(), 16, count);
    if (count > 0)
        std::memcpy(ScriptingArrayElementAddress(array, 0, 16), curve.GetKeys().data(), size_t(count) * 16);
    return array;
}

void AnimationCurve_SmoothTangents(ScriptingObjectPtr self, int32_t index, float weight)
{
    SmoothTangents(CurveKeyAt(self, index, "SmoothTangents"), index, weight);
}

int32_t AnimationCurve_GetPreWrapMode(ScriptingObjectPtr self)
{
    return CurveOf(self).GetPreWrapMode();
}
void AnimationCurve_SetPreWrapMode(ScriptingObjectPtr self, int32_t mode)
{
    CurveOf(self).SetPreWrapMode(mode);
}
int32_t AnimationCurve_GetPostWrapMode(ScriptingObjectPtr self)
{
    return CurveOf(self).GetPostWrapMode();
}
void AnimationCurve_SetPostWrapMode(ScriptingObjectPtr self, int32_t mode)
{
    CurveOf(self).SetPostWrapMode(mode);
}

AnimationEventRecord& EventOf(ScriptingObjectPtr self)
{
    if (self == nullptr || RecordSlot<AnimationEventRecord>(self) == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *RecordSlot<AnimationEventRecord>(self);
}

void AnimationEvent_Create(ScriptingObjectPtr self)
{
    RecordSlot<AnimationEventRecord>(ScriptingNullCheck(self)) = ORRIN_NEW(AnimationEventRecord, kMemAnimation)();
}

void AnimationEvent_Destroy(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    AnimationEventRecord*& slot = RecordSlot<AnimationEventRecord>(self);
    if (slot == nullptr)
        return;
    ORRIN_DELETE(slot, kMemAnimation);
    slot = nullptr;
}

std::string EventString(ScriptingStringPtr value)
{
    std::string text;
    if (value != nullptr)
        ScriptingStringToStdString(text, value);
    return text;
}

ScriptingStringPtr AnimationEvent_GetStringParameter(ScriptingObjectPtr self)
{
    return ScriptingStringNew(EventOf(self).stringParameter.c_str());
}
void AnimationEvent_SetStringParameter(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    EventOf(self).stringParameter = EventString(value);
}
ScriptingStringPtr AnimationEvent_GetFunctionName(ScriptingObjectPtr self)
{
    return ScriptingStringNew(EventOf(self).functionName.c_str());
}
void AnimationEvent_SetFunctionName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    EventOf(self).functionName = EventString(value);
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
    return WrapperForInstanceID(EventOf(self).objectReferenceParameter);
}
void AnimationEvent_SetObjectReferenceParameter(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    AnimationEventRecord& record = EventOf(self);
    Object* object = ScriptingObjectToNative(value, 0);
    record.objectReferenceParameter = object != nullptr ? object->GetInstanceID() : 0;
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
// No clip player exists yet, so no event carries a state.
ScriptingObjectPtr AnimationEvent_GetAnimationState(ScriptingObjectPtr self)
{
    AnimationEventRecord& record = EventOf(self);
    if (record.animationState == nullptr)
        return nullptr;
    return GetOrCreateCachedScriptStruct(record.animationState, GetCommonScriptingClasses().animationState);
}

}

void RegisterAnimationCurveBindings()
{
    REGISTER_BINDING("AnimationCurve", "Init", AnimationCurve_Init);
    REGISTER_BINDING("AnimationCurve", "Cleanup", AnimationCurve_Cleanup);
    REGISTER_BINDING("AnimationCurve", "Evaluate", AnimationCurve_Evaluate);
    REGISTER_BINDING("AnimationCurve", "INTERNAL_CALL_AddKey_Internal", AnimationCurve_AddKey);
    REGISTER_BINDING("AnimationCurve", "RemoveKey", AnimationCurve_RemoveKey);
    REGISTER_BINDING("AnimationCurve", "get_length", AnimationCurve_GetLength);
    REGISTER_BINDING("AnimationCurve", "GetKey_Internal", AnimationCurve_GetKey);
    REGISTER_BINDING("AnimationCurve", "GetKeys", AnimationCurve_GetKeys);
    REGISTER_BINDING("AnimationCurve", "SmoothTangents", AnimationCurve_SmoothTangents);
    REGISTER_BINDING("AnimationCurve", "get_preWrapMode", AnimationCurve_GetPreWrapMode);
    REGISTER_BINDING("AnimationCurve", "set_preWrapMode", AnimationCurve_SetPreWrapMode);
    REGISTER_BINDING("AnimationCurve", "get_postWrapMode", AnimationCurve_GetPostWrapMode);
    REGISTER_BINDING("AnimationCurve", "set_postWrapMode", AnimationCurve_SetPostWrapMode);
    REGISTER_BINDING("AnimationEvent", "Create", AnimationEvent_Create);
    REGISTER_BINDING("AnimationEvent", "Destroy", AnimationEvent_Destroy);
    REGISTER_BINDING("AnimationEvent", "get_data", AnimationEvent_GetStringParameter);
    REGISTER_BINDING("AnimationEvent", "set_data", AnimationEvent_SetStringParameter);
    REGISTER_BINDING("AnimationEvent", "get_stringParameter", AnimationEvent_GetStringParameter);
    REGISTER_BINDING("AnimationEvent", "set_stringParameter", AnimationEvent_SetStringParameter);
    REGISTER_BINDING("AnimationEvent", "get_floatParameter", AnimationEvent_GetFloatParameter);
    REGISTER_BINDING("AnimationEvent", "set_floatParameter", AnimationEvent_SetFloatParameter);
    REGISTER_BINDING("AnimationEvent", "get_intParameter", AnimationEvent_GetIntParameter);
    REGISTER_BINDING("AnimationEvent", "set_intParameter", AnimationEvent_SetIntParameter);
    REGISTER_BINDING("AnimationEvent", "get_objectReferenceParameter", AnimationEvent_GetObjectReferenceParameter);
    REGISTER_BINDING("AnimationEvent", "set_objectReferenceParameter", AnimationEvent_SetObjectReferenceParameter);
    REGISTER_BINDING("AnimationEvent", "get_functionName", AnimationEvent_GetFunctionName);
    REGISTER_BINDING("AnimationEvent", "set_functionName", AnimationEvent_SetFunctionName);
    REGISTER_BINDING("AnimationEvent", "get_time", AnimationEvent_GetTime);
    REGISTER_BINDING("AnimationEvent", "set_time", AnimationEvent_SetTime);
    REGISTER_BINDING("AnimationEvent", "get_messageOptions", AnimationEvent_GetMessageOptions);
    REGISTER_BINDING("AnimationEvent", "set_messageOptions", AnimationEvent_SetMessageOptions);
    REGISTER_BINDING("AnimationEvent", "get_animationState", AnimationEvent_GetAnimationState);
}
