/*
 * Forwards script-side animation curves and animation events to the engine through internal calls
 * named by their full script signature, then registers the types with the script runtime. Both
 * curve constructors go through Init and the finaliser through Cleanup; an event creates its
 * native side in its constructor, and its finaliser destroys it only when the event owns it. Curve
 * queries and edits go to the engine on each call, so no key is cached in the script object. A
 * single key crosses by address and enums cross as 32-bit integers.
 */
#include "ScriptApi/Animation/AnimationCurve.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// The class prefix is joined to Name by literal concatenation, so Name must be a string literal:
// "Cleanup()" becomes "OrrinEngine.AnimationCurve::Cleanup()". FunctionType has to agree with that
// signature and, for instance calls, takes the object as an extra first parameter.
#define CURVE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AnimationCurve::" Name)
#define EVENT_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AnimationEvent::" Name)

namespace OrrinEngine
{

using System::String;

AnimationCurve::AnimationCurve(KeyArray* keys)
{
    Init(keys);
}

// Shares Init with the keyed constructor and passes a null array, not an empty one, to mean that
// there are no keys.
AnimationCurve::AnimationCurve()
{
    Init(nullptr);
}

void AnimationCurve::Init(KeyArray* keys)
{
    CURVE_CALL(void (*)(AnimationCurve*, KeyArray*), "Init(OrrinEngine.Keyframe[])")(this, keys);
}

// Counterpart of Init, reached only through the finaliser.
void AnimationCurve::Cleanup()
{
    CURVE_CALL(void (*)(AnimationCurve*), "Cleanup()")(this);
}

void AnimationCurve::FinalizeOverride()
{
    // The base finaliser does nothing, so there is nothing to run after the clean-up whatever it did.
    Cleanup();
}

float AnimationCurve::Evaluate(float time)
{
    return CURVE_CALL(float (*)(AnimationCurve*, float), "Evaluate(System.Single)")(this, time);
}

AnimationCurve::KeyArray* AnimationCurve::GetKeys()
{
    return CURVE_CALL(KeyArray* (*)(AnimationCurve*), "GetKeys()")(this);
}

int32_t AnimationCurve::AddKey(Keyframe key)
{
    return AddKey_Internal(key);
}

// The signature takes the key by reference, so the address of this function's own copy is passed.
// That pointer is good only until the call returns, and the caller's key is never modified.
int32_t AnimationCurve::AddKey_Internal(Keyframe key)
{
    return CURVE_CALL(int32_t (*)(AnimationCurve*, Keyframe*),
                      "INTERNAL_CALL_AddKey_Internal(OrrinEngine.AnimationCurve,OrrinEngine.Keyframe&)")(this, &key);
}

void AnimationCurve::RemoveKey(int32_t index)
{
    CURVE_CALL(void (*)(AnimationCurve*, int32_t), "RemoveKey(System.Int32)")(this, index);
}

// A struct result comes back through a trailing pointer that the signature string does not list:
// it names only the index. The local starts with all four floats at 0 through Keyframe's defaults,
// and the index is forwarded as given.
Keyframe AnimationCurve::get_Item(int32_t index)
{
    Keyframe key;
    CURVE_CALL(void (*)(AnimationCurve*, int32_t, Keyframe*), "GetKey_Internal(System.Int32)")(this, index, &key);
    return key;
}

int32_t AnimationCurve::get_length()
{
    return CURVE_CALL(int32_t (*)(AnimationCurve*), "get_length()")(this);
}

void AnimationCurve::SmoothTangents(int32_t index, float weight)
{
    CURVE_CALL(void (*)(AnimationCurve*, int32_t, float), "SmoothTangents(System.Int32,System.Single)")(this, index,
                                                                                                        weight);
}

// The enum crosses the call as int32_t and is cast on this side; the other wrap mode accessors
// follow the same pattern.
WrapMode AnimationCurve::get_preWrapMode()
{
    return WrapMode(CURVE_CALL(int32_t (*)(AnimationCurve*), "get_preWrapMode()")(this));
}

void AnimationCurve::set_preWrapMode(WrapMode value)
{
    CURVE_CALL(void (*)(AnimationCurve*, int32_t), "set_preWrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

WrapMode AnimationCurve::get_postWrapMode()
{
    return WrapMode(CURVE_CALL(int32_t (*)(AnimationCurve*), "get_postWrapMode()")(this));
}

void AnimationCurve::set_postWrapMode(WrapMode value)
{
    CURVE_CALL(void (*)(AnimationCurve*, int32_t), "set_postWrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

namespace
{
// Fills the array before creating the curve, because the constructor hands the array to Init at
// once. The keys keep the order given; nothing is sorted here.
AnimationCurve* NewCurveOfTwoKeys(const Keyframe& first, const Keyframe& second)
{
    auto* keys = AnimationCurve::KeyArray::New(2);
    (*keys)[0] = first;
    (*keys)[1] = second;
    return ScriptRuntime::New<AnimationCurve>(keys);
}
}

// The slope becomes the out tangent of the first key and the in tangent of the second, the two
// that face each other across the segment; the outer tangents stay 0. Linear(0, 0, 2, 10) gives 10
// / 2 = 5, so the keys are (0, 0, in 0, out 5) and (2, 10, in 5, out 0).
AnimationCurve* AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times give an infinite or undefined slope, as floating-point division does.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return NewCurveOfTwoKeys(Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f));
}

// The two-argument Keyframe constructor leaves both tangents at 0, so the curve is flat at each
// end. No slope is computed, hence no division by the time span as in Linear.
AnimationCurve* AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return NewCurveOfTwoKeys(Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd));
}

AnimationEvent::AnimationEvent()
{
    // Marks the native event as owned; with the field's default of 0 the finaliser would skip
    // Destroy for an event constructed here.
    m_OwnsData = 1;
    EVENT_CALL(void (*)(AnimationEvent*), "Create()")(this);
}

void AnimationEvent::FinalizeOverride()
{
    // An event the engine handed to a script during playback is the engine's; only a constructed one is freed.
    if (m_OwnsData != 0)
        EVENT_CALL(void (*)(AnimationEvent*), "Destroy()")(this);
}

// Defines one getter and setter pair. Type is the C++ type on both sides of the call, while
// Signature is the script type name that completes the setter's lookup string: time with
// "System.Single" yields "get_time()" and "set_time(System.Single)". Since #Name feeds those
// strings, renaming a property also changes the engine call it looks up.
#define EVENT_PROPERTY(Type, Name, Signature)                                                                   \
    Type AnimationEvent::get_##Name() { return EVENT_CALL(Type (*)(AnimationEvent*), "get_" #Name "()")(this); } \
    void AnimationEvent::set_##Name(Type value)                                                                 \
    {                                                                                                           \
        EVENT_CALL(void (*)(AnimationEvent*, Type), "set_" #Name "(" Signature ")")(this, value);               \
    }

EVENT_PROPERTY(String*, data, "System.String")
EVENT_PROPERTY(String*, stringParameter, "System.String")
EVENT_PROPERTY(float, floatParameter, "System.Single")
EVENT_PROPERTY(int32_t, intParameter, "System.Int32")
EVENT_PROPERTY(OrrinEngine::Object*, objectReferenceParameter, "OrrinEngine.Object")
EVENT_PROPERTY(String*, functionName, "System.String")
EVENT_PROPERTY(float, time, "System.Single")

#undef EVENT_PROPERTY

SendMessageOptions AnimationEvent::get_messageOptions()
{
    // Written out by hand because the enum crosses as int32_t, whereas EVENT_PROPERTY uses a
    // single type for both the member and the call.
    return SendMessageOptions(EVENT_CALL(int32_t (*)(AnimationEvent*), "get_messageOptions()")(this));
}

void AnimationEvent::set_messageOptions(SendMessageOptions value)
{
    EVENT_CALL(void (*)(AnimationEvent*, int32_t), "set_messageOptions(OrrinEngine.SendMessageOptions)")(
        this, int32_t(value));
}

AnimationState* AnimationEvent::get_animationState()
{
    return EVENT_CALL(AnimationState* (*)(AnimationEvent*), "get_animationState()")(this);
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Keyframe, "OrrinEngine", "Keyframe", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Keyframe;
    builder.Field<&Keyframe::m_Time>("m_Time", ScriptRuntime::kFieldPrivate);
    builder.Field<&Keyframe::m_Value>("m_Value", ScriptRuntime::kFieldPrivate);
    builder.Field<&Keyframe::m_InTangent>("m_InTangent", ScriptRuntime::kFieldPrivate);
    builder.Field<&Keyframe::m_OutTangent>("m_OutTangent", ScriptRuntime::kFieldPrivate);
}

// Init, Cleanup and AddKey_Internal are left out of the registration: they are reached through the
// constructors, the finaliser and AddKey.
SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationCurve, System::Object, "OrrinEngine", "AnimationCurve",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AnimationCurve;
    builder.Field<&AnimationCurve::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<AnimationCurve::KeyArray*>();
    // Binds the C++ method to the script name Finalize as an override, which is what lets the
    // runtime's finalisation reach Cleanup.
    builder.Override<&AnimationCurve::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Evaluate);
    SCRIPT_METHOD(get_keys);
    SCRIPT_METHOD(GetKeys);
    SCRIPT_METHOD(AddKey);
    SCRIPT_METHOD(RemoveKey);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(SmoothTangents);
    SCRIPT_METHOD(get_preWrapMode);
    SCRIPT_METHOD(set_preWrapMode);
    SCRIPT_METHOD(get_postWrapMode);
    SCRIPT_METHOD(set_postWrapMode);
    SCRIPT_METHOD(Linear);
    SCRIPT_METHOD(EaseInOut);
}

// EVENT_PROPERTY defines the C++ accessors but registers nothing, so a property added there also
// needs its get and set lines in this block.
SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationEvent, System::Object, "OrrinEngine", "AnimationEvent",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AnimationEvent;
    builder.Field<&AnimationEvent::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimationEvent::m_OwnsData>("m_OwnsData", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&AnimationEvent::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(set_data);
    SCRIPT_METHOD(get_stringParameter);
    SCRIPT_METHOD(set_stringParameter);
    SCRIPT_METHOD(get_floatParameter);
    SCRIPT_METHOD(set_floatParameter);
    SCRIPT_METHOD(get_intParameter);
    SCRIPT_METHOD(set_intParameter);
    SCRIPT_METHOD(get_objectReferenceParameter);
    SCRIPT_METHOD(set_objectReferenceParameter);
    SCRIPT_METHOD(get_functionName);
    SCRIPT_METHOD(set_functionName);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(get_messageOptions);
    SCRIPT_METHOD(set_messageOptions);
    SCRIPT_METHOD(get_animationState);
}
