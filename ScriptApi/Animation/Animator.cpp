/*
 * Connects the script-visible animator and its small state, transition and clip records to the
 * engine, and registers them with the script runtime. Names are turned into 32-bit hashes by
 * StringToHash, and the records answer name questions by comparing such hashes with the ones they
 * store. Animator methods are thin forwards to internal calls, with struct results filled in
 * through a pointer to a local. Overloads that take a name or fewer arguments are reduced in the
 * class declaration to the full forms defined here, so the engine sees one entry point for each
 * operation.
 */
#include "ScriptApi/Animation/Animator.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Builds the lookup name by literal concatenation, so Name must be a string literal that spells
// out the script parameter types. Instance calls list Animator* first in FunctionType, though the
// name never mentions it.
#define ANIMATOR_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Animator::" Name)

namespace OrrinEngine
{

using System::String;

// Hashes the argument once and accepts either stored hash. With m_Name 11 and m_Path 42, a string
// hashing to 11 or to 42 matches and any other does not. No text is compared, so two strings with
// the same hash are indistinguishable here.
bool AnimatorStateInfo::IsName(String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}

// Unlike IsName there is a single hash to compare, and the tag has no alternative form.
bool AnimatorStateInfo::IsTag(String* tag)
{
    return Animator::StringToHash(tag) == m_Tag;
}

// Matches the transition's own name or its user name. With m_Name 7 and m_UserName 9, a string
// hashing to 9 passes both this test and IsUserName, while one hashing to 7 passes only this one.
bool AnimatorTransitionInfo::IsName(String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_UserName;
}

// The narrower test: use it where a match on m_Name must not count.
bool AnimatorTransitionInfo::IsUserName(String* name)
{
    return Animator::StringToHash(name) == m_UserName;
}

// Static, so the call takes only the instance ID and no object pointer.
Object* AnimationInfo::ClipInstanceToScriptingObject(int32_t instanceID)
{
    return SCRIPT_INTERNAL_CALL(Object * (*)(int32_t),
                                "OrrinEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)")(instanceID);
}

// Resolves the stored ID on each call instead of holding a clip pointer. The static_cast does no
// run-time type check, so the result relies on the ID belonging to an animation clip; a null
// result stays null through the cast.
AnimationClip* AnimationInfo::get_clip()
{
    return static_cast<AnimationClip*>(ClipInstanceToScriptingObject(m_ClipInstanceID));
}

// Static, so the state and transition records can hash names without having an animator. Names
// compared or looked up must come through this same function, since the values they meet were
// stored as hashes.
int32_t Animator::StringToHash(String* name)
{
    return ANIMATOR_CALL(int32_t(*)(String*), "StringToHash(System.String)")(name);
}

// The vector is returned through a pointer to a local, matching the by-reference parameter in the
// signature. The INTERNAL_ prefix is part of the engine's name for the call and must stay in the
// string.
Vector3 Animator::get_rootPosition()
{
    Vector3 value;
    ANIMATOR_CALL(void (*)(Animator*, Vector3*), "INTERNAL_get_rootPosition(OrrinEngine.Vector3&)")(this, &value);
    return value;
}

// Same out-pointer pattern as get_rootPosition, with a quaternion.
Quaternion Animator::get_rootRotation()
{
    Quaternion value;
    ANIMATOR_CALL(void (*)(Animator*, Quaternion*), "INTERNAL_get_rootRotation(OrrinEngine.Quaternion&)")(this, &value);
    return value;
}

bool Animator::get_applyRootMotion()
{
    return ANIMATOR_CALL(bool (*)(Animator*), "get_applyRootMotion()")(this);
}

void Animator::set_applyRootMotion(bool value)
{
    ANIMATOR_CALL(void (*)(Animator*, bool), "set_applyRootMotion(System.Boolean)")(this, value);
}

bool Animator::get_stabilizeFeet()
{
    return ANIMATOR_CALL(bool (*)(Animator*), "get_stabilizeFeet()")(this);
}

void Animator::set_stabilizeFeet(bool value)
{
    ANIMATOR_CALL(void (*)(Animator*, bool), "set_stabilizeFeet(System.Boolean)")(this, value);
}

int32_t Animator::get_layerCount()
{
    return ANIMATOR_CALL(int32_t(*)(Animator*), "get_layerCount()")(this);
}

// The index is forwarded as given; get_layerCount supplies the number of layers to a caller that
// loops over them.
float Animator::GetLayerWeight(int32_t layerIndex)
{
    return ANIMATOR_CALL(float (*)(Animator*, int32_t), "GetLayerWeight(System.Int32)")(this, layerIndex);
}

void Animator::SetLayerWeight(int32_t layerIndex, float weight)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, float), "SetLayerWeight(System.Int32,System.Single)")
    (this, layerIndex, weight);
}

// Here the result pointer is an extra last argument that the signature string leaves out, unlike
// the root position call, whose string names its reference. The returned record is a copy, so it
// does not follow the animator as it moves on; call again for newer values.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex)
{
    AnimatorStateInfo info;
    ANIMATOR_CALL(void (*)(Animator*, int32_t, AnimatorStateInfo*), "GetCurrentAnimatorStateInfo(System.Int32)")
    (this, layerIndex, &info);
    return info;
}

// Returns a pointer to a script array of records, so no local and no out pointer are needed.
Animator::AnimationInfoArray* Animator::GetCurrentAnimationClipState(int32_t layerIndex)
{
    return ANIMATOR_CALL(AnimationInfoArray * (*)(Animator*, int32_t),
                         "GetCurrentAnimationClipState(System.Int32)")(this, layerIndex);
}

float Animator::get_speed()
{
    return ANIMATOR_CALL(float (*)(Animator*), "get_speed()")(this);
}

void Animator::set_speed(float value)
{
    ANIMATOR_CALL(void (*)(Animator*, float), "set_speed(System.Single)")(this, value);
}

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    return ANIMATOR_CALL(RuntimeAnimatorController * (*)(Animator*), "get_runtimeAnimatorController()")(this);
}

// The ID is a name hash: the GetFloat overload for strings computes it with StringToHash before
// coming here. The bool and integer accessors follow the same scheme. Code that reads a parameter
// often can hash the name once and pass the ID.
float Animator::GetFloatID(int32_t id)
{
    return ANIMATOR_CALL(float (*)(Animator*, int32_t), "GetFloatID(System.Int32)")(this, id);
}

void Animator::SetFloatID(int32_t id, float value)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, float), "SetFloatID(System.Int32,System.Single)")(this, id, value);
}

bool Animator::GetBoolID(int32_t id)
{
    return ANIMATOR_CALL(bool (*)(Animator*, int32_t), "GetBoolID(System.Int32)")(this, id);
}

void Animator::SetBoolID(int32_t id, bool value)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, bool), "SetBoolID(System.Int32,System.Boolean)")(this, id, value);
}

int32_t Animator::GetIntegerID(int32_t id)
{
    return ANIMATOR_CALL(int32_t(*)(Animator*, int32_t), "GetIntegerID(System.Int32)")(this, id);
}

void Animator::SetIntegerID(int32_t id, int32_t value)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, int32_t), "SetIntegerID(System.Int32,System.Int32)")(this, id, value);
}

// Triggers are the exception to the hashing scheme: the string itself goes to the engine, with no
// StringToHash step on this side, so there is no overload taking an ID.
void Animator::SetTriggerString(String* name)
{
    ANIMATOR_CALL(void (*)(Animator*, String*), "SetTriggerString(System.String)")(this, name);
}

void Animator::ResetTriggerString(String* name)
{
    ANIMATOR_CALL(void (*)(Animator*, String*), "ResetTriggerString(System.String)")(this, name);
}

// All Play overloads end here. The shorter ones supply -1 for the layer and negative infinity for
// the time, so both values must reach the engine unchanged; clamping either one here would break
// those overloads.
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, int32_t, float), "Play(System.Int32,System.Int32,System.Single)")
    (this, stateNameHash, layer, normalizedTime);
}

void Animator::CrossFade(int32_t stateNameHash, float transitionDuration, int32_t layer, float normalizedTime)
{
    ANIMATOR_CALL(void (*)(Animator*, int32_t, float, int32_t, float),
                  "CrossFade(System.Int32,System.Single,System.Int32,System.Single)")
    (this, stateNameHash, transitionDuration, layer, normalizedTime);
}

void Animator::StopPlayback()
{
    ANIMATOR_CALL(void (*)(Animator*), "StopPlayback()")(this);
}

void Animator::Update(float deltaTime)
{
    ANIMATOR_CALL(void (*)(Animator*, float), "Update(System.Single)")(this, deltaTime);
}

} // namespace OrrinEngine

// Registers the stored fields as private and exposes them through methods. m_Path has no getter,
// so it shows only through IsName, and get_nameHash returns m_Name alone.
SCRIPT_DEFINE_STRUCT(OrrinEngine, AnimatorStateInfo, "OrrinEngine", "AnimatorStateInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AnimatorStateInfo;
    builder.Field<&AnimatorStateInfo::m_Name>("m_Name", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorStateInfo::m_Path>("m_Path", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorStateInfo::m_NormalizedTime>("m_NormalizedTime", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorStateInfo::m_Length>("m_Length", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorStateInfo::m_Tag>("m_Tag", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorStateInfo::m_Loop>("m_Loop", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(IsName);
    SCRIPT_METHOD(IsTag);
    SCRIPT_METHOD(get_nameHash);
    SCRIPT_METHOD(get_normalizedTime);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_tagHash);
    SCRIPT_METHOD(get_loop);
}

// Both hashes have a getter here, so scripts can compare against precomputed hashes instead of
// calling IsName or IsUserName with a string.
SCRIPT_DEFINE_STRUCT(OrrinEngine, AnimatorTransitionInfo, "OrrinEngine", "AnimatorTransitionInfo",
                     OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AnimatorTransitionInfo;
    builder.Field<&AnimatorTransitionInfo::m_Name>("m_Name", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorTransitionInfo::m_UserName>("m_UserName", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimatorTransitionInfo::m_NormalizedTime>("m_NormalizedTime", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(IsName);
    SCRIPT_METHOD(IsUserName);
    SCRIPT_METHOD(get_nameHash);
    SCRIPT_METHOD(get_userNameHash);
    SCRIPT_METHOD(get_normalizedTime);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, AnimationInfo, "OrrinEngine", "AnimationInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::AnimationInfo;
    // This is the instance ID that get_clip resolves, so a copied record carries the ID and not
    // the clip.
    builder.Field<&AnimationInfo::m_ClipInstanceID>("m_ClipInstanceID", ScriptRuntime::kFieldPrivate);
    builder.Field<&AnimationInfo::m_Weight>("m_Weight", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(get_weight);
    SCRIPT_METHOD(ClipInstanceToScriptingObject);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::RuntimeAnimatorController, OrrinEngine::Object, "OrrinEngine",
                    "RuntimeAnimatorController", OrrinEngine::GetScriptImage)
{
    // The constructor is the only member registered; the type serves as the result of
    // get_runtimeAnimatorController.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Animator, OrrinEngine::Behaviour, "OrrinEngine", "Animator",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Animator;
    using System::String;
    builder.Constructor<>();
    SCRIPT_METHOD(StringToHash);
    SCRIPT_METHOD(get_rootPosition);
    SCRIPT_METHOD(get_rootRotation);
    SCRIPT_METHOD(get_applyRootMotion);
    SCRIPT_METHOD(set_applyRootMotion);
    SCRIPT_METHOD(get_stabilizeFeet);
    SCRIPT_METHOD(set_stabilizeFeet);
    SCRIPT_METHOD(get_layerCount);
    SCRIPT_METHOD(GetLayerWeight);
    SCRIPT_METHOD(SetLayerWeight);
    SCRIPT_METHOD(GetCurrentAnimatorStateInfo);
    SCRIPT_METHOD(GetCurrentAnimationClipState);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(get_runtimeAnimatorController);
    // The address of an overloaded method is ambiguous, so each overload is picked with a
    // static_cast to its exact signature. Both forms are registered under one script name and
    // differ only in their parameter types. A new overload needs its own line here.
    builder.Method<static_cast<float (Animator::*)(int32_t)>(&Animator::GetFloat)>("GetFloat");
    builder.Method<static_cast<float (Animator::*)(String*)>(&Animator::GetFloat)>("GetFloat");
    builder.Method<static_cast<void (Animator::*)(int32_t, float)>(&Animator::SetFloat)>("SetFloat");
    builder.Method<static_cast<void (Animator::*)(String*, float)>(&Animator::SetFloat)>("SetFloat");
    builder.Method<static_cast<bool (Animator::*)(int32_t)>(&Animator::GetBool)>("GetBool");
    builder.Method<static_cast<bool (Animator::*)(String*)>(&Animator::GetBool)>("GetBool");
    builder.Method<static_cast<void (Animator::*)(int32_t, bool)>(&Animator::SetBool)>("SetBool");
    builder.Method<static_cast<void (Animator::*)(String*, bool)>(&Animator::SetBool)>("SetBool");
    builder.Method<static_cast<int32_t (Animator::*)(int32_t)>(&Animator::GetInteger)>("GetInteger");
    builder.Method<static_cast<int32_t (Animator::*)(String*)>(&Animator::GetInteger)>("GetInteger");
    builder.Method<static_cast<void (Animator::*)(int32_t, int32_t)>(&Animator::SetInteger)>("SetInteger");
    builder.Method<static_cast<void (Animator::*)(String*, int32_t)>(&Animator::SetInteger)>("SetInteger");
    // SetTrigger and ResetTrigger have one form each, so the short macro is enough and no cast is
    // needed.
    SCRIPT_METHOD(SetTrigger);
    SCRIPT_METHOD(ResetTrigger);
    SCRIPT_METHOD(GetFloatID);
    SCRIPT_METHOD(SetFloatID);
    SCRIPT_METHOD(GetBoolID);
    SCRIPT_METHOD(SetBoolID);
    SCRIPT_METHOD(GetIntegerID);
    SCRIPT_METHOD(SetIntegerID);
    SCRIPT_METHOD(SetTriggerString);
    SCRIPT_METHOD(ResetTriggerString);
    // Each shorter parameter list is a separate overload, not a default argument, so it has to be
    // registered separately: three forms taking a hash and three taking a string.
    builder.Method<static_cast<void (Animator::*)(int32_t, int32_t, float)>(&Animator::Play)>("Play");
    builder.Method<static_cast<void (Animator::*)(int32_t, int32_t)>(&Animator::Play)>("Play");
    builder.Method<static_cast<void (Animator::*)(int32_t)>(&Animator::Play)>("Play");
    builder.Method<static_cast<void (Animator::*)(String*, int32_t, float)>(&Animator::Play)>("Play");
    builder.Method<static_cast<void (Animator::*)(String*, int32_t)>(&Animator::Play)>("Play");
    builder.Method<static_cast<void (Animator::*)(String*)>(&Animator::Play)>("Play");
    // The same six-way split as Play, with the transition duration present in every form.
    builder.Method<static_cast<void (Animator::*)(int32_t, float, int32_t, float)>(&Animator::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animator::*)(int32_t, float, int32_t)>(&Animator::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animator::*)(int32_t, float)>(&Animator::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animator::*)(String*, float, int32_t, float)>(&Animator::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animator::*)(String*, float, int32_t)>(&Animator::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animator::*)(String*, float)>(&Animator::CrossFade)>("CrossFade");
    SCRIPT_METHOD(StopPlayback);
    SCRIPT_METHOD(Update);
}
