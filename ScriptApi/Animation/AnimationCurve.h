/*
 * Declares the key, curve and event types that scripts use for animation. Keyframe is a plain
 * value that carries its own data, so its accessors work on the fields directly. AnimationCurve
 * and AnimationEvent hold no keys or parameters themselves: their methods pass the whole object to
 * the engine, not m_Ptr, and read or write the data there.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/Component.h"

// Keyframed float curves and animation event descriptions: script objects that own a native record, made by
// their constructor and freed by their finaliser.

namespace OrrinEngine
{

struct Keyframe
{
    // Keys cross to the engine by address and in arrays, so the order and size of these four
    // floats are part of the contract with those calls.
    float m_Time = 0.0f;
    float m_Value = 0.0f;
    float m_InTangent = 0.0f;
    float m_OutTangent = 0.0f;

    constexpr Keyframe() = default;
    // Leaves both tangents at 0, which EaseInOut relies on for its flat ends.
    constexpr Keyframe(float time, float value) : m_Time(time), m_Value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent)
    {
    }

    float get_time() const { return m_Time; }
    void set_time(float value) { m_Time = value; }
    float get_value() const { return m_Value; }
    void set_value(float value) { m_Value = value; }
    float get_inTangent() const { return m_InTangent; }
    void set_inTangent(float value) { m_InTangent = value; }
    float get_outTangent() const { return m_OutTangent; }
    void set_outTangent(float value) { m_OutTangent = value; }
};

SCRIPT_STRUCT(Keyframe);

class AnimationCurve : public System::Object
{
    SCRIPT_CLASS(AnimationCurve)
public:
    using KeyArray = ScriptRuntime::ArrayOf<Keyframe>;

    // Explicit, so that a key array is not silently converted into a curve.
    explicit AnimationCurve(KeyArray* keys);
    AnimationCurve();
    void FinalizeOverride();

    float Evaluate(float time);
    // Another name for GetKeys, so each read makes an engine call; keep the result in a local when
    // looping over the keys.
    KeyArray* get_keys() { return GetKeys(); }
    KeyArray* GetKeys();
    int32_t AddKey(Keyframe key);
    void RemoveKey(int32_t index);
    // Returns a copy, so changing the result does not alter the curve.
    Keyframe get_Item(int32_t index);
    int32_t get_length();
    void SmoothTangents(int32_t index, float weight);
    WrapMode get_preWrapMode();
    void set_preWrapMode(WrapMode value);
    WrapMode get_postWrapMode();
    void set_postWrapMode(WrapMode value);

    static AnimationCurve* Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve* EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void* m_Ptr = nullptr;

private:
    int32_t AddKey_Internal(Keyframe key);
    void Init(KeyArray* keys);
    void Cleanup();
};

class AnimationEvent : public System::Object
{
    SCRIPT_CLASS(AnimationEvent)
public:
    AnimationEvent();
    void FinalizeOverride();

    System::String* get_data();
    void set_data(System::String* value);
    System::String* get_stringParameter();
    void set_stringParameter(System::String* value);
    float get_floatParameter();
    void set_floatParameter(float value);
    int32_t get_intParameter();
    void set_intParameter(int32_t value);
    OrrinEngine::Object* get_objectReferenceParameter();
    void set_objectReferenceParameter(OrrinEngine::Object* value);
    System::String* get_functionName();
    void set_functionName(System::String* value);
    float get_time();
    void set_time(float value);
    SendMessageOptions get_messageOptions();
    void set_messageOptions(SendMessageOptions value);
    AnimationState* get_animationState();

    void* m_Ptr = nullptr;
    // Zero makes the finaliser leave the native event alone; any other value makes it call
    // Destroy.
    int32_t m_OwnsData = 0;
};

}
