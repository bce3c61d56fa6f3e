/*
 * Applies one value to the affected object's Animator when an event fires, and writes a stored
 * value back when it is undone. Firing goes through AnimatorToSet, which warns when there is no
 * animator; the parameter events add a name check and a hash through ParameterTarget. Undoing uses
 * AnimatorOf directly and stays silent when the animator has gone. The previous value and the hash
 * live in the event between the two calls, so FireEvent has to run before UndoEvent has anything
 * meaningful to write.
 */
#include "Game/Sequencer/CsAnimatorEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animator.h"

#include <string>

namespace RevuRizad
{

using OrrinEngine::Animator;

namespace
{
// An animator that is no longer alive is reported as null, so callers need only a null test.
Animator* AnimatorOf(CsEventBase* event)
{
    OrrinEngine::GameObject* affected = event->get_AffectedObject();
    Animator* animator = affected ? affected->GetComponent<Animator>().Get() : nullptr;
    return Game::ObjectAlive(animator) ? animator : nullptr;
}

// The animator to fire or process on, or null after the warning.
Animator* AnimatorToSet(CsEventBase* event)
{
    // Only the firing path comes through here, which keeps undo free of warnings. The event is
    // passed to the log call along with the text.
    Animator* animator = AnimatorOf(event);
    if (!animator)
        Game::GameLogWarning("Affected Object has no Animator component, for rOderavori Event", event);
    return animator;
}

// A parameter event's animator and the parameter's hash, or null after the warning that says what is missing.
Animator* ParameterTarget(CsEventBase* event, System::String* valueName, const char* warning, int32_t& hash)
{
    // The animator is checked before the name, so an event missing both logs only the animator
    // warning.
    Animator* animator = AnimatorToSet(event);
    if (!animator)
        return nullptr;
    if (System::String::IsNullOrEmpty(valueName))
    {
        Game::GameLogWarning(warning, event);
        return nullptr;
    }
    // The hash is written only on success. Callers pass their own hash field, which leaves it
    // stored for UndoEvent; on failure the field keeps its earlier value.
    hash = Animator::StringToHash(valueName);
    return animator;
}
} // namespace

void CsSetAnimatorBool::FireEvent()
{
    if (Animator* animator = ParameterTarget(this, valueName, "Invalid name passed to the rOderavori Event Set Bool", hash))
    {
        // The read has to come before the write, or the stored value would be the new one.
        prevValue = animator->GetBool(hash);
        animator->SetBool(hash, Value);
    }
}
void CsSetAnimatorBool::UndoEvent()
{
    // Reuses the hash stored by FireEvent and does not compute it again. The name is tested
    // because an event with an empty name never got a hash from firing.
    if (Animator* animator = AnimatorOf(this); animator && !System::String::IsNullOrEmpty(valueName))
        animator->SetBool(hash, prevValue);
}

void CsSetAnimatorFloat::FireEvent()
{
    // On failure ParameterTarget has already logged the reason, so there is no else branch.
    if (Animator* animator = ParameterTarget(this, valueName, "Invalid name passed to the rOderavori Event Set Float", hash))
    {
        // Read through the same hash that is written next, so both calls address the same
        // parameter.
        prevValue = animator->GetFloat(hash);
        animator->SetFloat(hash, Value);
    }
}
void CsSetAnimatorFloat::UndoEvent()
{
    // Repeats the conditions under which firing could act, a live animator and a non-empty name,
    // but without the warnings.
    if (Animator* animator = AnimatorOf(this); animator && !System::String::IsNullOrEmpty(valueName))
        animator->SetFloat(hash, prevValue);
}

void CsSetAnimatorInteger::FireEvent()
{
    if (Animator* animator =
            ParameterTarget(this, valueName, "Invalid name passed to the rOderavori Event Set Integer", hash))
    {
        // Stored in the event and not in a local, because UndoEvent runs as a separate call later.
        prevValue = animator->GetInteger(hash);
        animator->SetInteger(hash, Value);
    }
}
void CsSetAnimatorInteger::UndoEvent()
{
    // Writes back prevValue as FireEvent left it; the hash is likewise the one from firing.
    if (Animator* animator = AnimatorOf(this); animator && !System::String::IsNullOrEmpty(valueName))
        animator->SetInteger(hash, prevValue);
}

void CsSetAnimatorLayerWeight::FireEvent()
{
    Animator* animator = AnimatorToSet(this);
    if (!animator)
        return;
    // The field starts at -1, so an event whose layer was never chosen ends here with a warning
    // and changes nothing. Layer 0 is accepted.
    if (layerIndex < 0)
    {
        Game::GameLogWarning("Set Animator Layer weight, incorrect index : " + std::to_string(layerIndex));
        return;
    }
    // Taken before the write below; UndoEvent puts this weight back on the same layer.
    prevLayerWeight = animator->GetLayerWeight(layerIndex);
    animator->SetLayerWeight(layerIndex, layerWeight);
}
void CsSetAnimatorLayerWeight::UndoEvent()
{
    // The same index test as in FireEvent: a negative index was never applied, so there is nothing
    // to put back.
    if (Animator* animator = AnimatorOf(this); animator && layerIndex >= 0)
        animator->SetLayerWeight(layerIndex, prevLayerWeight);
}

void CsSetAnimatorPlaybackSpeed::FireEvent()
{
    // There is no name or index to check, so a live animator is the only condition.
    if (Animator* animator = AnimatorToSet(this))
    {
        // Sets the speed of the animator as a whole, so the old speed is kept first; with 1.0
        // before and 0.5 set, undo writes 1.0.
        prevPlaybackSpeed = animator->get_speed();
        animator->set_speed(playbackSpeed);
    }
}
void CsSetAnimatorPlaybackSpeed::UndoEvent()
{
    // No other state is needed for the undo, only a live animator and the stored speed.
    if (Animator* animator = AnimatorOf(this))
        animator->set_speed(prevPlaybackSpeed);
}

void CsToggleAnimatorApplyRootMotion::FireEvent()
{
    if (Animator* animator = AnimatorToSet(this))
    {
        // The old flag is stored even when it equals the new one, so undo can write it back
        // without a special case.
        prevApplyRootMotion = animator->get_applyRootMotion();
        animator->set_applyRootMotion(applyRootMotion);
    }
}
void CsToggleAnimatorApplyRootMotion::UndoEvent()
{
    if (Animator* animator = AnimatorOf(this))
        animator->set_applyRootMotion(prevApplyRootMotion);
}

void CsToggleAnimatorStabalizeFeet::FireEvent()
{
    if (Animator* animator = AnimatorToSet(this))
    {
        // Same order as the other events: keep the old flag, then set the new one.
        prevStabalizeFeet = animator->get_stabilizeFeet();
        animator->set_stabilizeFeet(stabalizeFeet);
    }
}
void CsToggleAnimatorStabalizeFeet::UndoEvent()
{
    if (Animator* animator = AnimatorOf(this))
        animator->set_stabilizeFeet(prevStabalizeFeet);
}

} // namespace RevuRizad

// The registration lines shared by the seven animator events. The last line has no semicolon, so
// each use supplies it. ProcessEvent and StopEvent are registered too, although their bodies sit
// inline in the header. Keep a backslash at the end of every line but the last.
#define CS_ANIMATOR_OVERRIDES()                                                                                        \
    CS_EVENT_HIDE_DURATION();                                                                                          \
    CS_OVERRIDE(FireEvent);                                                                                            \
    CS_OVERRIDE(ProcessEvent);                                                                                         \
    CS_OVERRIDE(UndoEvent);                                                                                            \
    CS_OVERRIDE(StopEvent)

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAnimatorBool, RevuRizad::CsEventBase, "RevuRizad", "CsSetAnimatorBool",
                    Game::GetScriptImage)
{
    CS_EVENT("Set Kinemo Bool", "Animation (Kinemo)/Animator/Set Value/Bool");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(valueName);
    SCRIPT_FIELD(Value);
    // The stored value and the hash are public in the C++ class but registered as private to
    // scripts, since they are working state and not settings.
    SCRIPT_FIELD(prevValue, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(hash, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAnimatorFloat, RevuRizad::CsEventBase, "RevuRizad", "CsSetAnimatorFloat",
                    Game::GetScriptImage)
{
    CS_EVENT("Set Kinemo Float", "Animation (Kinemo)/Animator/Set Value/Float");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(valueName);
    SCRIPT_FIELD(Value);
    SCRIPT_FIELD(prevValue, ScriptRuntime::kFieldPrivate);
    // Holds a result of firing and is derived from valueName, so it is not meant to be edited.
    SCRIPT_FIELD(hash, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAnimatorInteger, RevuRizad::CsEventBase, "RevuRizad", "CsSetAnimatorInteger",
                    Game::GetScriptImage)
{
    CS_EVENT("Set Kinemo Integer", "Animation (Kinemo)/Animator/Set Value/Integer");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(valueName);
    SCRIPT_FIELD(Value);
    SCRIPT_FIELD(prevValue, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(hash, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAnimatorLayerWeight, RevuRizad::CsEventBase, "RevuRizad",
                    "CsSetAnimatorLayerWeight", Game::GetScriptImage)
{
    CS_EVENT("Set Layer Weight", "Animation (Kinemo)/Animator/Set Layer Weight");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(layerWeight);
    // Registered without the private flag, as the author of a sequence has to pick the layer; the
    // default of -1 is refused when firing.
    SCRIPT_FIELD(layerIndex);
    // Only the earlier weight is private here; the layer needs no hash because it is addressed by
    // index.
    SCRIPT_FIELD(prevLayerWeight, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAnimatorPlaybackSpeed, RevuRizad::CsEventBase, "RevuRizad",
                    "CsSetAnimatorPlaybackSpeed", Game::GetScriptImage)
{
    CS_EVENT("Set Playback Speed", "Animation (Kinemo)/Animator/Set Playback Speed");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(playbackSpeed);
    SCRIPT_FIELD(prevPlaybackSpeed, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsToggleAnimatorApplyRootMotion, RevuRizad::CsEventBase, "RevuRizad",
                    "CsToggleAnimatorApplyRootMotion", Game::GetScriptImage)
{
    CS_EVENT("Toggle Apply Root Motion", "Animation (Kinemo)/Animator/Toggle Apply Root Motion");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(applyRootMotion);
    SCRIPT_FIELD(prevApplyRootMotion, ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsToggleAnimatorStabalizeFeet, RevuRizad::CsEventBase, "RevuRizad",
                    "CsToggleAnimatorStabalizeFeet", Game::GetScriptImage)
{
    CS_EVENT("Toggle Stabalize Feet", "Animation (Kinemo)/Animator/Toggle Stabalize Feet");
    CS_ANIMATOR_OVERRIDES();
    SCRIPT_FIELD(stabalizeFeet);
    // Keep the spelling of these field names in step with the class, because the macro is given
    // the member itself.
    SCRIPT_FIELD(prevStabalizeFeet, ScriptRuntime::kFieldPrivate);
}
