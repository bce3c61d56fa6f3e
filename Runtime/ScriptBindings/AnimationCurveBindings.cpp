#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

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

// Native side of OrrinEngine.AnimationCurve: the script object keeps the address of the curve it owns in its first
// field, m_Ptr. The animation module answers OrrinEngine.AnimationEvent.

namespace
{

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

// Every curve a script object owns, with its owner. Curves are made on the loading thread too. The owner is not
// kept alive by this table (the collector does not scan it); its finaliser takes its entry out.
struct OwnedCurves
{
    std::mutex mutex;
    std::unordered_map<AnimationCurve*, ScriptingObjectPtr> owners;
};

OwnedCurves& GetOwnedCurves()
{
    // Never destroyed: finalisers may run after static destructors would have.
    static OwnedCurves* const s_Owned = new OwnedCurves;
    return *s_Owned;
}

void ForgetOwnedCurve(AnimationCurve* curve)
{
    OwnedCurves& owned = GetOwnedCurves();
    std::lock_guard<std::mutex> lock(owned.mutex);
    owned.owners.erase(curve);
}

// Keyframe is four floats in the script layout and the engine's alike.
static_assert(sizeof(AnimationCurve::Keyframe) == 16);

void AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    AnimationCurve*& slot = RecordSlot<AnimationCurve>(ScriptingNullCheck(self));
    if (slot != nullptr)
    {
        ForgetOwnedCurve(slot);
        ORRIN_DELETE(slot, kMemAnimation);
    }
    slot = ORRIN_NEW(AnimationCurve, kMemAnimation)();
    {
        OwnedCurves& owned = GetOwnedCurves();
        std::lock_guard<std::mutex> lock(owned.mutex);
        owned.owners[slot] = self;
    }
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
    ForgetOwnedCurve(slot);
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

}

void ReleaseScriptOwnedAnimationCurves()
{
    OwnedCurves& owned = GetOwnedCurves();
    std::lock_guard<std::mutex> lock(owned.mutex);
    for (auto& [curve, owner] : owned.owners)
    {
        // The owner may outlive the engine (a root the collector still sees); it then holds no curve.
        RecordSlot<AnimationCurve>(owner) = nullptr;
        ORRIN_DELETE(curve, kMemAnimation);
    }
    owned.owners.clear();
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
}
