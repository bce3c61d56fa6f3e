/*
 * Declares the animator component and the value records it returns. The records hold hashes, times
 * and IDs copied out at the moment of the query, and their inline getters read those fields
 * without calling the engine. In Animator, inline overloads turn names into hashes and fill in
 * omitted arguments, then pass to one out-of-line method that makes the engine call. Code that
 * already has a hash can use the integer overloads and skip the hashing.
 */
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

// The script face of the state-machine animation component: parameters and triggers by name hash, states by
// hash, layer weights, speed and manual updates. Names become hashes here; every member that reaches the
// animator is an internal call of the animation module.

namespace System
{
// A forward declaration is enough, because strings appear here only as pointers.
class String;
}

namespace OrrinEngine
{

struct AnimatorStateInfo
{
    // The engine fills this record through a pointer, so the order and types of these six fields
    // must stay in step with what the call writes.
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    float m_NormalizedTime = 0;
    float m_Length = 0;
    int32_t m_Tag = 0;
    // Stored as a 32-bit integer, not a bool; get_loop treats any nonzero value as true.
    int32_t m_Loop = 0;

    // A plain state name and a full path both match.
    bool IsName(System::String* name);
    int32_t get_nameHash() const { return m_Name; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
    bool IsTag(System::String* tag);
};
SCRIPT_STRUCT(AnimatorStateInfo);

struct AnimatorTransitionInfo
{
    int32_t m_Name = 0;
    // Tested by both IsName and IsUserName, whereas m_Name counts only for IsName.
    int32_t m_UserName = 0;
    float m_NormalizedTime = 0;

    bool IsName(System::String* name);
    bool IsUserName(System::String* name);
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
};
SCRIPT_STRUCT(AnimatorTransitionInfo);

struct AnimationInfo
{
    // An ID rather than a pointer, so holding this record does not by itself hold the clip;
    // get_clip looks it up again on each call.
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0;

    // Null when the clip no longer resolves.
    AnimationClip* get_clip();
    float get_weight() const { return m_Weight; }
    static Object* ClipInstanceToScriptingObject(int32_t instanceID);
};
SCRIPT_STRUCT(AnimationInfo);

// Adds no state or behaviour to Object; it gives the animator's controller a distinct type.
class RuntimeAnimatorController : public Object
{
    SCRIPT_CLASS(RuntimeAnimatorController)
public:
    RuntimeAnimatorController() {}
};

class Animator : public Behaviour
{
    SCRIPT_CLASS(Animator)
public:
    using AnimationInfoArray = ScriptRuntime::ArrayOf<AnimationInfo>;

    Animator() {}

    static int32_t StringToHash(System::String* name);

    Vector3 get_rootPosition();
    Quaternion get_rootRotation();
    bool get_applyRootMotion();
    void set_applyRootMotion(bool value);
    bool get_stabilizeFeet();
    void set_stabilizeFeet(bool value);
    int32_t get_layerCount();
    float GetLayerWeight(int32_t layerIndex);
    void SetLayerWeight(int32_t layerIndex, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    AnimationInfoArray* GetCurrentAnimationClipState(int32_t layerIndex);
    float get_speed();
    void set_speed(float value);
    RuntimeAnimatorController* get_runtimeAnimatorController();

    // Each parameter type has the same pair: the integer form passes the ID straight on and the
    // string form hashes first. GetFloat("Speed") becomes GetFloatID(StringToHash("Speed")), so
    // both forms reach the same parameter when the ID came from StringToHash.
    float GetFloat(int32_t id) { return GetFloatID(id); }
    float GetFloat(System::String* name) { return GetFloatID(StringToHash(name)); }
    void SetFloat(int32_t id, float value) { SetFloatID(id, value); }
    void SetFloat(System::String* name, float value) { SetFloatID(StringToHash(name), value); }
    bool GetBool(int32_t id) { return GetBoolID(id); }
    bool GetBool(System::String* name) { return GetBoolID(StringToHash(name)); }
    void SetBool(int32_t id, bool value) { SetBoolID(id, value); }
    void SetBool(System::String* name, bool value) { SetBoolID(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) { return GetIntegerID(id); }
    int32_t GetInteger(System::String* name) { return GetIntegerID(StringToHash(name)); }
    void SetInteger(int32_t id, int32_t value) { SetIntegerID(id, value); }
    void SetInteger(System::String* name, int32_t value) { SetIntegerID(StringToHash(name), value); }
    // Takes only a name and passes it on unhashed, unlike the setters above.
    void SetTrigger(System::String* name) { SetTriggerString(name); }
    void ResetTrigger(System::String* name) { ResetTriggerString(name); }

    float GetFloatID(int32_t id);
    void SetFloatID(int32_t id, float value);
    bool GetBoolID(int32_t id);
    void SetBoolID(int32_t id, bool value);
    int32_t GetIntegerID(int32_t id);
    void SetIntegerID(int32_t id, int32_t value);
    void SetTriggerString(System::String* name);
    void ResetTriggerString(System::String* name);

    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    // kNoStartTime is negative infinity, so it cannot be mistaken for a finite start time such as
    // 0, which a caller may pass on purpose.
    void Play(int32_t stateNameHash, int32_t layer) { Play(stateNameHash, layer, kNoStartTime); }
    // Passes -1 in place of a layer index, a value no real index takes.
    void Play(int32_t stateNameHash) { Play(stateNameHash, -1, kNoStartTime); }
    void Play(System::String* stateName, int32_t layer, float normalizedTime)
    {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(System::String* stateName, int32_t layer) { Play(StringToHash(stateName), layer, kNoStartTime); }
    // Play("Run") hashes the name and calls the three-argument form directly with that hash, -1
    // and negative infinity, the same values the hash-only overload would pass.
    void Play(System::String* stateName) { Play(StringToHash(stateName), -1, kNoStartTime); }
    void CrossFade(int32_t stateNameHash, float transitionDuration, int32_t layer, float normalizedTime);
    void CrossFade(int32_t stateNameHash, float transitionDuration, int32_t layer)
    {
        CrossFade(stateNameHash, transitionDuration, layer, kNoStartTime);
    }
    // The second argument is the duration, not a layer: CrossFade(hash, 0.25f) becomes
    // CrossFade(hash, 0.25f, -1, kNoStartTime).
    void CrossFade(int32_t stateNameHash, float transitionDuration)
    {
        CrossFade(stateNameHash, transitionDuration, -1, kNoStartTime);
    }
    // The string forms differ from the integer forms only in the hashing step, so a change to the
    // omitted-argument values must be made in both sets.
    void CrossFade(System::String* stateName, float transitionDuration, int32_t layer, float normalizedTime)
    {
        CrossFade(StringToHash(stateName), transitionDuration, layer, normalizedTime);
    }
    void CrossFade(System::String* stateName, float transitionDuration, int32_t layer)
    {
        CrossFade(StringToHash(stateName), transitionDuration, layer, kNoStartTime);
    }
    void CrossFade(System::String* stateName, float transitionDuration)
    {
        CrossFade(StringToHash(stateName), transitionDuration, -1, kNoStartTime);
    }
    void StopPlayback();
    void Update(float deltaTime);

    // "No start time given": the state keeps playing when it already is the current one.
    static constexpr float kNoStartTime = -__builtin_inff();
};

} // namespace OrrinEngine
