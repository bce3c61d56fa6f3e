// The Animator's operations for scripts: parameters by id, layer weights, state queries and goto-state
// requests. None of them binds the animator except Update; an unbound one answers defaults.
#include <cmath>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Animation/StateMachine.h"
#include "Runtime/Animation/ValueArrayOps.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The file and line recorded are those of this call, the same for each error logged through it;
// the message and the instance id tell them apart.
void LogAnimatorError(const char* message, int instanceID)
{
    LogMessage(message, 0, __FILE__, __LINE__, kLogError, instanceID);
}
} // namespace

// The root as the evaluation memory holds it, not read from the Transform. Without that memory the
// answer is the origin.
Vector3f Animator::GetRootPosition() const
{
    if (m_EvaluationState.m_Memory == nullptr)
        return Vector3f(0, 0, 0);
    const kinemo::float4& t = m_EvaluationState.m_Memory->m_AvatarX.t;
    return Vector3f(t.x, t.y, t.z);
}

Quaternionf Animator::GetRootRotation() const
{
    if (m_EvaluationState.m_Memory == nullptr)
        return Quaternionf(0, 0, 0, 1);
    // Normalized on the way out, so callers get a unit quaternion whatever length the stored one
    // has; the stored value stays as it is.
    const kinemo::float4 q = kinemo::QuatNormalize(m_EvaluationState.m_Memory->m_AvatarX.q);
    return Quaternionf(q.x, q.y, q.z, q.w);
}

void Animator::SetApplyRootMotion(bool apply)
{
    if (m_ApplyRootMotion != apply)
        m_ApplyRootMotion = apply;
}

// The flag lives in the evaluation input and not in the Animator, so an unbound animator reads
// false.
bool Animator::GetStabilizeFeet() const
{
    return m_EvaluationState.m_Memory != nullptr && m_EvaluationState.m_Input != nullptr &&
           m_EvaluationState.m_Input->m_StabilizeFeet;
}

// Without evaluation memory and input there is nowhere to keep the flag, and the call has no
// effect; it is not remembered for a later bind.
void Animator::SetStabilizeFeet(bool stabilize)
{
    if (m_EvaluationState.m_Memory != nullptr && m_EvaluationState.m_Input != nullptr)
        m_EvaluationState.m_Input->m_StabilizeFeet = stabilize;
}

int Animator::GetLayerCount() const
{
    return HasControllerMemory() && m_EvaluationState.m_ControllerConstant != nullptr
               ? int(m_EvaluationState.m_ControllerConstant->m_LayerArray.count)
               : 0;
}

// Gate for the layer functions below. An unbound animator fails silently, while a bad index on a
// bound one also logs an error, even from a plain query.
bool Animator::IsValidLayer(int layer) const
{
    if (!HasControllerMemory() || m_EvaluationState.m_ControllerConstant == nullptr)
        return false;
    // The sign is tested first, since a negative layer cast to unsigned would turn into a huge
    // index.
    if (layer < 0 || uint32_t(layer) >= m_EvaluationState.m_ControllerConstant->m_LayerArray.count)
    {
        LogAnimatorError("Invalid Layer Index", GetInstanceID());
        return false;
    }
    return true;
}

float Animator::GetLayerWeight(int layer) const
{
    // The fallback depends on the index alone: layer 0 answers 1, as a base layer at full weight,
    // and others 0. With three layers, asking for layer 5 logs the error and gives 0.
    if (!IsValidLayer(layer))
        return layer == 0 ? 1.0f : 0.0f;
    return m_EvaluationState.m_Memory->m_ControllerMemory->m_LayerWeights.Get()[layer];
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // The weight is stored as given, with no clamping to 0..1, and layer 0 is accepted like the
    // others.
    if (IsValidLayer(layer))
        m_EvaluationState.m_Memory->m_ControllerMemory->m_LayerWeights.Get()[layer] = weight;
}

// Goes from the layer to its state machine, then to the current or next state. Layers that share a
// state machine therefore report the same state. On false, info is left untouched.
bool Animator::GetStateInfo(int layer, bool current, StateInfo& info) const
{
    if (!IsValidLayer(layer))
        return false;
    const kinemo::ControllerConstant& controller = *m_EvaluationState.m_ControllerConstant;
    const uint32_t s = controller.m_LayerArray[uint32_t(layer)]->m_StateMachineIndex;
    const kinemo::ControllerMemory& memory = *m_EvaluationState.m_Memory->m_ControllerMemory.Get();
    // Checked against both the memory and the constant, as both are indexed with it. A layer
    // without a state machine carries 0xFFFFFFFF and ends here too.
    if (s >= memory.m_StateMachineCount || s >= controller.m_StateMachineArray.count)
        return false;
    const kinemo::StateMachineMemory& m = *memory.m_StateMachineMemory.Get()[s].Get();
    // The next state index means something only during a transition.
    if (!current && !m.m_InTransition)
        return false;
    const uint32_t index = current ? m.m_CurrentStateIndex : m.m_NextStateIndex;
    const kinemo::StateMachineConstant& sm = *controller.m_StateMachineArray[s].Get();
    if (index >= sm.m_StateConstantArray.count)
        return false;
    const kinemo::StateConstant& state = *sm.m_StateConstantArray[index].Get();
    // The hashes keep their bits but change sign: 0xFFFFFFFF is reported as -1. GotoState casts
    // them back before it compares.
    info.m_Name = int32_t(state.m_NameID);
    info.m_Path = int32_t(state.m_PathID);
    info.m_Tag = int32_t(state.m_TagID);
    info.m_Loop = state.m_Loop ? 1 : 0;
    // The time the state machine memory holds for that state, so repeated queries between
    // evaluations agree.
    info.m_NormalizedTime = current ? m.m_CurrentStatePreviousTime : m.m_NextStatePreviousTime;
    info.m_Length = current ? m.m_CurrentStateDuration : m.m_NextStateDuration;
    return true;
}

// Reads the state machine output left in the scratch by the evaluation and appends one entry per
// motion leaf; infos is not cleared first. True with nothing added means there is no such side or
// motion set, false that the layer or its data can't be reached.
bool Animator::GetClipInfos(int layer, bool current, std::vector<ClipInfo>& infos)
{
    if (!IsValidLayer(layer))
        return false;
    const kinemo::ControllerConstant& controller = *m_EvaluationState.m_ControllerConstant;
    const kinemo::LayerConstant& layerConstant = *controller.m_LayerArray[uint32_t(layer)].Get();
    const uint32_t s = layerConstant.m_StateMachineIndex;
    const kinemo::ControllerMemory& memory = *m_EvaluationState.m_Memory->m_ControllerMemory.Get();
    const kinemo::ControllerScratch* scratch = m_EvaluationState.m_Scratch->m_ControllerScratch;
    if (s >= memory.m_StateMachineCount || scratch == nullptr || s >= scratch->m_StateMachineCount)
        return false;
    const kinemo::StateMachineMemory& m = *memory.m_StateMachineMemory.Get()[s].Get();
    const kinemo::StateMachineOutput& output = *scratch->m_StateMachineOutputs[s];
    if (!current && !m.m_InTransition)
        return true;
    // The blend factor is the share of the next state. At 0.25 the current side weighs 0.75 and
    // the next 0.25, so a leaf of weight 0.5 is reported as 0.375 or 0.125.
    const float sideWeight = current ? 1 - output.m_BlendFactor : output.m_BlendFactor;
    const kinemo::StateOutput& side = current ? output.m_Left : output.m_Right;
    // A synchronized layer shares its state machine's output with another layer but has its own
    // motion set there, which is why the leaves are picked by this index.
    const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
    if (motionSet >= output.m_MotionSetCount)
        return true;
    const kinemo::MotionSetLeafList& list = side.m_MotionSetLeafListArray[motionSet];
    RuntimeAnimatorController* runtime = GetRuntimeAnimatorController();
    // The list comes from the runtime controller, so under an override controller the ids are
    // those of the clips that replace the originals.
    const RuntimeAnimatorController::ClipList clips =
        runtime != nullptr ? runtime->GetAnimationClips() : RuntimeAnimatorController::ClipList();
    for (uint32_t i = 0; i < list.m_Count; ++i)
    {
        const kinemo::AnimationSetClip* record =
            kinemo::GetMotionClip(m_EvaluationState.m_AnimationSet, list.m_MotionIndexArray[i]);
        const int32_t clipIndex = record != nullptr ? record->m_ClipIndex : -1;
        // A leaf with no clip record, or with an index outside the list, still gets an entry with
        // id 0, so its weight is not lost from the total.
        const int32_t instanceID =
            clipIndex >= 0 && size_t(clipIndex) < clips.size() ? clips[size_t(clipIndex)].GetInstanceID() : 0;
        infos.push_back(ClipInfo{instanceID, sideWeight * list.m_WeightArray[i]});
    }
    return true;
}

namespace
{
// The first layer, synchronized layers skipped, whose state machine has a state of that name or path id.
bool FindStateByHash(const kinemo::ControllerConstant& controller, uint32_t stateID, int& layer, int32_t& stateIndex)
{
    // On failure neither output is written, and the caller relies on that. Layers with a motion
    // set other than 0 are passed over because GotoState refuses them.
    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const kinemo::LayerConstant& candidate = *controller.m_LayerArray[l].Get();
        if (candidate.m_StateMachineMotionSetIndex != 0 ||
            candidate.m_StateMachineIndex >= controller.m_StateMachineArray.count)
            continue;
        const int32_t found =
            kinemo::FindStateIndex(*controller.m_StateMachineArray[candidate.m_StateMachineIndex].Get(), stateID);
        if (found >= 0)
        {
            layer = int(l);
            stateIndex = found;
            return true;
        }
    }
    return false;
}
} // namespace

// Only files a request in the evaluation input; the state doesn't change within this call. There
// is one request slot per layer, so a second call for the same layer overwrites the first.
void Animator::GotoState(int layer, uint32_t stateID, float normalizedTime, float transitionDuration, float timeOffset)
{
    if (!HasControllerMemory() || m_EvaluationState.m_ControllerConstant == nullptr)
        return;
    const kinemo::ControllerConstant& controller = *m_EvaluationState.m_ControllerConstant;
    // Layer -1 asks for a search by state id. Id 0 is not searched for and goes to layer 0.
    if (layer == -1)
    {
        if (stateID == 0)
            layer = 0;
        else
        {
            int32_t stateIndex = -1;
            // After a failed search layer is still -1, and the IsValidLayer test below ends the
            // call.
            if (!FindStateByHash(controller, stateID, layer, stateIndex))
                LogAnimatorError("Animator.GotoState: State could not be found", GetInstanceID());
        }
    }
    if (!IsValidLayer(layer))
        return;
    const kinemo::LayerConstant& layerConstant = *controller.m_LayerArray[uint32_t(layer)].Get();
    const uint32_t s = layerConstant.m_StateMachineIndex;
    // A layer that has no state machine is a legal setup and returns quietly; any other index out
    // of range is logged as an error.
    if (s == 0xFFFFFFFFu)
        return;
    if (s >= controller.m_StateMachineArray.count)
    {
        LogAnimatorError("Animator.GotoState: Cannot find statemachine", GetInstanceID());
        return;
    }
    // A synchronized layer follows the state machine of another layer, so it can't be sent to a
    // state by itself.
    if (layerConstant.m_StateMachineMotionSetIndex != 0)
    {
        LogAnimatorError("Calling Animator.GotoState on Synchronize layer", GetInstanceID());
        return;
    }
    // Negative infinity stands for no start time given. If the layer's current state is already
    // the wanted one, by path or name id, it plays on undisturbed; otherwise the start time
    // becomes 0. An explicit 0 skips this test, so the request is filed even for the current
    // state.
    if (normalizedTime == -std::numeric_limits<float>::infinity())
    {
        StateInfo info{};
        if (GetStateInfo(layer, true, info) && (stateID == uint32_t(info.m_Path) || stateID == uint32_t(info.m_Name)))
            return;
        normalizedTime = 0;
    }
    kinemo::ControllerMemory& memory = *m_EvaluationState.m_Memory->m_ControllerMemory.Get();
    // The flag belongs to the state machine, the request below to the layer, hence the two
    // different indices.
    if (s < memory.m_StateMachineCount)
        memory.m_StateMachineMemory.Get()[s]->m_ActiveGotoState = true;
    kinemo::GotoStateRequest& request = m_EvaluationState.m_Input->m_GotoStateRequests[layer];
    request.m_StateID = stateID;
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = timeOffset;
}

namespace
{
// Result of a lookup. Both pointers are null unless code is kParameterOK, so the code must be
// tested before they are used.
struct ParameterSlot
{
    int code;
    const kinemo::ValueConstant* entry;
    kinemo::ValueArray* values;
};

bool TypeFits(uint32_t type, uint32_t wanted)
{
    // Triggers live in the bool array, so bool access covers both. Other types must match exactly:
    // an int parameter can't be read or set as a float.
    return wanted == kinemo::kBoolType ? (type == kinemo::kBoolType || type == kinemo::kTriggerType) : type == wanted;
}
} // namespace

// The common steps of every access: bound, known, not curve-driven (setters), of the right type.
static ParameterSlot FindParameter(const AnimatorEvaluationState& state, bool bound, uint32_t id, uint32_t type,
                                   bool setter)
{
    // The order of the tests decides which code the caller sees: a setter of the wrong type on a
    // curve-driven parameter reports the curve, not the type.
    if (!bound || state.m_ControllerConstant == nullptr)
        return {Animator::kAnimatorNotBound, nullptr, nullptr};
    const kinemo::ValueArrayConstant* constant = state.m_ControllerConstant->m_Values.Get();
    const int32_t index = kinemo::IndexOfValueId(constant, id);
    if (index < 0)
        return {Animator::kParameterDoesNotExist, nullptr, nullptr};
    // An entry other than -1 in the map means a clip curve drives the parameter. Getters skip this
    // test and can read the driven value.
    if (setter && state.m_AnimationSet != nullptr && state.m_AnimationSet->m_ParameterMap != nullptr &&
        state.m_AnimationSet->m_ParameterMap[index] != -1)
        return {Animator::kParameterIsControlledByCurve, nullptr, nullptr};
    const kinemo::ValueConstant& entry = constant->m_ValueArray[uint32_t(index)];
    if (!TypeFits(entry.m_Type, type))
        return {Animator::kParameterTypeMismatch, nullptr, nullptr};
    // The entry's m_Index counts within the array of its own type, not within the parameter list:
    // the third parameter, if it is the second float, has index 1 in the float values.
    return {Animator::kParameterOK, &entry, state.m_Memory->m_ControllerMemory->m_Values.Get()};
}

// The returned code reports the lookup; ReportParameterIDError turns it into a warning. The value
// itself is stored unchecked and unclamped.
int Animator::SetFloatByID(uint32_t id, float value)
{
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kFloatType, true);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_FloatCount)
        slot.values->m_FloatValues.Get()[slot.entry->m_Index] = value;
    return slot.code;
}

int Animator::SetIntegerByID(uint32_t id, int32_t value)
{
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kIntType, true);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_IntCount)
        slot.values->m_IntValues.Get()[slot.entry->m_Index] = value;
    return slot.code;
}

// Also sets triggers, which share the bool storage; the value is kept as 1 or 0.
int Animator::SetBoolByID(uint32_t id, bool value)
{
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kBoolType, true);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_BoolCount)
        slot.values->m_BoolValues.Get()[slot.entry->m_Index] = value ? 1 : 0;
    return slot.code;
}

int Animator::GetFloatByID(uint32_t id, float& value) const
{
    // Cleared first, so the caller has a defined value whichever code comes back.
    value = 0;
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kFloatType, false);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_FloatCount)
        value = slot.values->m_FloatValues.Get()[slot.entry->m_Index];
    return slot.code;
}

int Animator::GetIntegerByID(uint32_t id, int32_t& value) const
{
    value = 0;
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kIntType, false);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_IntCount)
        value = slot.values->m_IntValues.Get()[slot.entry->m_Index];
    return slot.code;
}

int Animator::GetBoolByID(uint32_t id, bool& value) const
{
    value = false;
    const ParameterSlot slot = FindParameter(m_EvaluationState, HasControllerMemory(), id, kinemo::kBoolType, false);
    if (slot.code == kParameterOK && slot.entry->m_Index < slot.values->m_BoolCount)
        value = slot.values->m_BoolValues.Get()[slot.entry->m_Index] != 0;
    return slot.code;
}

// Evaluates this animator at once through both passes, whether or not the manager's lists contain
// it.
void Animator::Update(float deltaTime)
{
    // EvaluateAnimators takes an array of pointers; this local serves as an array of one, since
    // the address of this can't be taken.
    Animator* self = this;
    // The unscaled step of this call is 0: an animator on unscaled time does not advance.
    AnimatorManager::EvaluateAnimators(&self, 1, deltaTime, true, true, 0);
}

void Animator::ReportParameterIDError(int result, uint32_t id) const
{
    // The id is printed as a signed number, the form in which StateInfo also gives its hashes:
    // 0xFFFFFFFF appears as -1.
    ReportParameterError(result, FormatToString("Hash %d", int32_t(id)).c_str());
}

void Animator::ReportParameterError(int result, const char* name) const
{
    const char* format = nullptr;
    switch (result)
    {
    case kParameterTypeMismatch: format = "Parameter type '%s' does not match."; break;
    case kParameterDoesNotExist: format = "Parameter '%s' does not exist."; break;
    case kParameterIsControlledByCurve: format = "Parameter '%s' is controlled by a curve."; break;
    // Success ends here without a message, and so does kAnimatorNotBound: access to an unbound
    // animator is not warned about.
    default: return;
    }
    WarningStringObject(FormatToString(format, name), GetInstanceID());
}
