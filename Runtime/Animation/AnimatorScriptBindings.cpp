/*
 * Exposes the native Animator to script code as a set of free functions plus one routine that
 * registers them by name. A call on an instance first turns the script object into an Animator
 * through AnimatorOf and then forwards to the matching method. Parameters are addressed by a
 * 32-bit hash that scripts hold as a signed integer, while triggers arrive as strings and are
 * hashed here. Nothing is kept between calls, so the functions share no state and need no order
 * among themselves. Scripts reach them by the names that RegisterAnimatorBindings registers.
 */
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindings.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of the script classes Animator and AnimationInfo. Parameter failures raise nothing: the animator
// reports them, setters change nothing and getters answer 0 or false.

namespace
{
Animator& AnimatorOf(ScriptingObjectPtr self)
{
    // The throwing lookup comes before the dereference, which is why the callers work on a
    // reference and make no null test of their own.
    return *ScriptingObjectToNativeOrThrow<Animator>(self);
}

uint32_t Hash(ScriptingStringPtr name)
{
    // A null name becomes id 0 instead of failing, so SetTrigger still goes on to the animator
    // with that id and gets a result code to report.
    if (name == nullptr)
        return 0;
    std::string text;
    ScriptingStringToStdString(text, name);
    return kinemo::StringToHash(text.c_str(), uint32_t(text.size()));
}

// Turns the instance ID stored in a clip info back into a script object. The ID is looked up anew
// on each call, so a clip that is gone by then gives null.
ScriptingObjectPtr AnimationInfo_ClipInstanceToScriptingObject(int32_t instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    // The null test has to stand first because the class check reads the object. An ID that now
    // belongs to something other than a clip gives null as well, never a wrapper of the wrong
    // type.
    return object != nullptr && ClassRegistry::IsDerivedFrom(object->GetClassID(), AnimationClip::kClassID)
               ? GetOrCreateScriptingWrapper(object)
               : nullptr;
}

// The vector and quaternion getters hand their result back through a reference supplied by the
// caller, unlike the bool, int and float getters, which return it directly. The script
// declarations have to follow the same split.
void Animator_GetRootPosition(ScriptingObjectPtr self, Vector3f& value)
{
    value = AnimatorOf(self).GetRootPosition();
}
void Animator_GetRootRotation(ScriptingObjectPtr self, Quaternionf& value)
{
    value = AnimatorOf(self).GetRootRotation();
}
bool Animator_GetApplyRootMotion(ScriptingObjectPtr self)
{
    return AnimatorOf(self).GetApplyRootMotion();
}
void Animator_SetApplyRootMotion(ScriptingObjectPtr self, bool value)
{
    AnimatorOf(self).SetApplyRootMotion(value);
}
bool Animator_GetStabilizeFeet(ScriptingObjectPtr self)
{
    return AnimatorOf(self).GetStabilizeFeet();
}
void Animator_SetStabilizeFeet(ScriptingObjectPtr self, bool value)
{
    AnimatorOf(self).SetStabilizeFeet(value);
}
int32_t Animator_GetLayerCount(ScriptingObjectPtr self)
{
    return AnimatorOf(self).GetLayerCount();
}
float Animator_GetLayerWeight(ScriptingObjectPtr self, int32_t layer)
{
    // The layer index goes on as given; this function applies no range check.
    return AnimatorOf(self).GetLayerWeight(layer);
}
void Animator_SetLayerWeight(ScriptingObjectPtr self, int32_t layer, float weight)
{
    AnimatorOf(self).SetLayerWeight(layer, weight);
}
void Animator_GetCurrentAnimatorStateInfo(ScriptingObjectPtr self, int32_t layer, Animator::StateInfo* info)
{
    // The script's struct is reset before the query, so a layer that yields no state leaves
    // default values there and not whatever the caller's memory held before.
    Animator& animator = AnimatorOf(self);
    *info = Animator::StateInfo{};
    animator.GetStateInfo(layer, true, *info);
}
// Copies the current clip infos of a layer into a new script array. No clip infos give an array of
// length 0, not null. The clip travels as an instance ID, which ClipInstanceToScriptingObject
// resolves later.
ScriptingArrayPtr Animator_GetCurrentAnimationClipState(ScriptingObjectPtr self, int32_t layer)
{
    std::vector<Animator::ClipInfo> infos;
    AnimatorOf(self).GetClipInfos(layer, true, infos);
    ScriptingClassPtr klass = GetScriptingClassByName("AnimationInfo", true);
    // The element size is that of the native struct, so the fields of the script class
    // AnimationInfo must match ClipInfo in order, type and padding.
    ScriptingArrayPtr array = ScriptingArrayNew(klass, int32_t(sizeof(Animator::ClipInfo)), int32_t(infos.size()));
    for (size_t i = 0; i < infos.size(); ++i)
    {
        Animator::ClipInfo info = infos[i];
        // A clip that no longer exists has its ID zeroed, but its entry stays, so the array length
        // still equals the number of infos. The change is made on a copy.
        if (Object::IDToPointer(info.m_ClipInstanceID) == nullptr)
            info.m_ClipInstanceID = 0;
        // The bytes are copied raw with the same element size that created the array; the two
        // sizes must stay equal or the elements would land at wrong offsets.
        std::memcpy(ScriptingArrayElementAddress(array, int32_t(i), int32_t(sizeof(info))), &info, sizeof(info));
    }
    return array;
}
float Animator_GetSpeed(ScriptingObjectPtr self)
{
    return AnimatorOf(self).GetSpeed();
}
void Animator_SetSpeed(ScriptingObjectPtr self, float value)
{
    AnimatorOf(self).SetSpeed(value);
}
void Animator_CrossFade(ScriptingObjectPtr self, int32_t hash, float duration, int32_t layer, float normalizedTime)
{
    // The arguments change order here: the script passes hash, duration, layer and time, while
    // GotoState takes layer, hash, time and duration. Both floats convert silently, so a swapped
    // pair would still compile.
    AnimatorOf(self).GotoState(layer, uint32_t(hash), normalizedTime, duration, 0);
}
void Animator_Play(ScriptingObjectPtr self, int32_t hash, int32_t layer, float normalizedTime)
{
    // Takes the same path as CrossFade with a transition duration of 0.
    AnimatorOf(self).GotoState(layer, uint32_t(hash), normalizedTime, 0, 0);
}
void Animator_StopPlayback(ScriptingObjectPtr self)
{
    AnimatorOf(self);
}
ScriptingObjectPtr Animator_GetRuntimeAnimatorController(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(AnimatorOf(self).GetRuntimeAnimatorController());
}
int32_t Animator_StringToHash(ScriptingStringPtr name)
{
    // Scripts get the hash as a signed integer with the same bits. For example 3000000000 becomes
    // -1294967296, and the cast to uint32_t in the ID functions turns it back into 3000000000.
    return int32_t(Hash(name));
}
void Animator_SetFloatID(ScriptingObjectPtr self, int32_t id, float value)
{
    Animator& animator = AnimatorOf(self);
    // The result code is handed to the report on success too, so ReportParameterIDError has to
    // accept kParameterOK. The other ID setters and getters follow this pattern.
    animator.ReportParameterIDError(animator.SetFloatByID(uint32_t(id), value), uint32_t(id));
}
float Animator_GetFloatID(ScriptingObjectPtr self, int32_t id)
{
    Animator& animator = AnimatorOf(self);
    float value = 0;
    // The query runs as an argument of the report, so value is already final when the report
    // starts and when it is returned.
    animator.ReportParameterIDError(animator.GetFloatByID(uint32_t(id), value), uint32_t(id));
    return value;
}
void Animator_SetBoolID(ScriptingObjectPtr self, int32_t id, bool value)
{
    Animator& animator = AnimatorOf(self);
    animator.ReportParameterIDError(animator.SetBoolByID(uint32_t(id), value), uint32_t(id));
}
bool Animator_GetBoolID(ScriptingObjectPtr self, int32_t id)
{
    Animator& animator = AnimatorOf(self);
    bool value = false;
    animator.ReportParameterIDError(animator.GetBoolByID(uint32_t(id), value), uint32_t(id));
    return value;
}
void Animator_SetIntegerID(ScriptingObjectPtr self, int32_t id, int32_t value)
{
    Animator& animator = AnimatorOf(self);
    animator.ReportParameterIDError(animator.SetIntegerByID(uint32_t(id), value), uint32_t(id));
}
int32_t Animator_GetIntegerID(ScriptingObjectPtr self, int32_t id)
{
    Animator& animator = AnimatorOf(self);
    int32_t value = 0;
    animator.ReportParameterIDError(animator.GetIntegerByID(uint32_t(id), value), uint32_t(id));
    return value;
}
// A trigger is a bool parameter that the controller consumes; a failure names the trigger.
void SetTrigger(ScriptingObjectPtr self, ScriptingStringPtr name, bool value)
{
    // Looks the trigger up by hash but keeps the string at hand, so that a failure can be reported
    // with readable text where the ID functions have just the number.
    Animator& animator = AnimatorOf(self);
    const int result = animator.SetBoolByID(Hash(name), value);
    if (result == Animator::kParameterOK)
        return;
    // The name is converted a second time on this path alone, which spares successful calls the
    // extra string. A null name is reported as an empty text.
    std::string text;
    if (name != nullptr)
        ScriptingStringToStdString(text, name);
    animator.ReportParameterError(result, text.c_str());
}
void Animator_SetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    SetTrigger(self, name, true);
}
void Animator_ResetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    SetTrigger(self, name, false);
}
void Animator_Update(ScriptingObjectPtr self, float deltaTime)
{
    AnimatorOf(self).Update(deltaTime);
}

// Joins adjacent string literals, so ClassName and Member must be literals: "Animator" and "Play"
// end in "Animator::Play". The cast drops the function's signature, so the compiler can't notice a
// parameter list that differs from the script declaration.
#define ANIMATOR_BINDING(ClassName, Member, Function)                                                                  \
    RegisterInternalCall("OrrinEngine." ClassName "::" Member, reinterpret_cast<const void*>(&Function))
} // namespace

// Binds each function to its script name. Names starting with get_ or set_ belong to property
// accessors, and a new function above stays unreachable for scripts until it has a row here.
void RegisterAnimatorBindings()
{
    ANIMATOR_BINDING("AnimationInfo", "ClipInstanceToScriptingObject", AnimationInfo_ClipInstanceToScriptingObject);
    ANIMATOR_BINDING("Animator", "INTERNAL_get_rootPosition", Animator_GetRootPosition);
    ANIMATOR_BINDING("Animator", "INTERNAL_get_rootRotation", Animator_GetRootRotation);
    ANIMATOR_BINDING("Animator", "get_applyRootMotion", Animator_GetApplyRootMotion);
    ANIMATOR_BINDING("Animator", "set_applyRootMotion", Animator_SetApplyRootMotion);
    ANIMATOR_BINDING("Animator", "get_stabilizeFeet", Animator_GetStabilizeFeet);
    ANIMATOR_BINDING("Animator", "set_stabilizeFeet", Animator_SetStabilizeFeet);
    ANIMATOR_BINDING("Animator", "get_layerCount", Animator_GetLayerCount);
    ANIMATOR_BINDING("Animator", "GetLayerWeight", Animator_GetLayerWeight);
    ANIMATOR_BINDING("Animator", "SetLayerWeight", Animator_SetLayerWeight);
    ANIMATOR_BINDING("Animator", "GetCurrentAnimatorStateInfo", Animator_GetCurrentAnimatorStateInfo);
    ANIMATOR_BINDING("Animator", "GetCurrentAnimationClipState", Animator_GetCurrentAnimationClipState);
    ANIMATOR_BINDING("Animator", "get_speed", Animator_GetSpeed);
    ANIMATOR_BINDING("Animator", "set_speed", Animator_SetSpeed);
    ANIMATOR_BINDING("Animator", "CrossFade", Animator_CrossFade);
    ANIMATOR_BINDING("Animator", "Play", Animator_Play);
    ANIMATOR_BINDING("Animator", "StopPlayback", Animator_StopPlayback);
    ANIMATOR_BINDING("Animator", "get_runtimeAnimatorController", Animator_GetRuntimeAnimatorController);
    // This one has no self parameter, so the script side has to declare it static.
    ANIMATOR_BINDING("Animator", "StringToHash", Animator_StringToHash);
    ANIMATOR_BINDING("Animator", "SetFloatID", Animator_SetFloatID);
    ANIMATOR_BINDING("Animator", "GetFloatID", Animator_GetFloatID);
    ANIMATOR_BINDING("Animator", "SetBoolID", Animator_SetBoolID);
    ANIMATOR_BINDING("Animator", "GetBoolID", Animator_GetBoolID);
    ANIMATOR_BINDING("Animator", "SetIntegerID", Animator_SetIntegerID);
    ANIMATOR_BINDING("Animator", "GetIntegerID", Animator_GetIntegerID);
    ANIMATOR_BINDING("Animator", "SetTriggerString", Animator_SetTriggerString);
    ANIMATOR_BINDING("Animator", "ResetTriggerString", Animator_ResetTriggerString);
    ANIMATOR_BINDING("Animator", "Update", Animator_Update);
}
