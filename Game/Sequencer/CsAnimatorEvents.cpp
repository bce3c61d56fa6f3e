#include "Game/Sequencer/CsAnimatorEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace RevuRizad
{

void CsAnimatorMissing()
{
    CsLogOnce("animator", "The state-machine animator is not part of this build; animator events and animation "
                          "timelines do nothing");
}

namespace
{
// The name and index checks hold before any animator is reached.
bool NamedValue(CsEventBase* event, System::String* valueName, const char* warning)
{
    if (System::String::IsNullOrEmpty(valueName))
    {
        CsLogWarning(warning, event);
        return false;
    }
    CsAnimatorMissing();
    return false;
}
} // namespace

void CsSetAnimatorBool::FireEvent()
{
    NamedValue(this, valueName, "Invalid name passed to the rOderavori Event Set Bool");
}
void CsSetAnimatorBool::ProcessEvent(float)
{
    FireEvent();
}

void CsSetAnimatorFloat::FireEvent()
{
    NamedValue(this, valueName, "Invalid name passed to the rOderavori Event Set Float");
}
void CsSetAnimatorFloat::ProcessEvent(float)
{
    FireEvent();
}

void CsSetAnimatorInteger::FireEvent()
{
    NamedValue(this, valueName, "Invalid name passed to the rOderavori Event Set Integer");
}
void CsSetAnimatorInteger::ProcessEvent(float)
{
    FireEvent();
}

void CsSetAnimatorLayerWeight::FireEvent()
{
    if (layerIndex < 0)
    {
        CsLogWarning("Set Animator Layer weight, incorrect index : " + std::to_string(layerIndex));
        return;
    }
    CsAnimatorMissing();
}
void CsSetAnimatorLayerWeight::ProcessEvent(float)
{
}

void CsSetAnimatorPlaybackSpeed::FireEvent()
{
    CsAnimatorMissing();
}
void CsSetAnimatorPlaybackSpeed::ProcessEvent(float)
{
}

void CsToggleAnimatorApplyRootMotion::FireEvent()
{
    CsAnimatorMissing();
}
void CsToggleAnimatorApplyRootMotion::ProcessEvent(float)
{
}

void CsToggleAnimatorStabalizeFeet::FireEvent()
{
    CsAnimatorMissing();
}
void CsToggleAnimatorStabalizeFeet::ProcessEvent(float)
{
}

} // namespace RevuRizad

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
    SCRIPT_FIELD(layerIndex);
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
    SCRIPT_FIELD(prevStabalizeFeet, ScriptRuntime::kFieldPrivate);
}
