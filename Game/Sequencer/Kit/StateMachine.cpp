/*
 * Drives a chain of states through script interface calls. A switch runs in a fixed order: exit
 * the old state, store the new one, enter it. An update first gives the state its optional
 * per-update call and only then considers a transition, so a state can finish its work and hand
 * over in the same update.
 */
#include "Game/Sequencer/Kit/StateMachine.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"

#include <string>

namespace RevuRizad::Shared::StateMachine
{

namespace
{
// A null state gives an empty text, which lets the first switch log its leaving line before there
// is a state to leave.
std::string StateText(IState* state)
{
    return state ? CsText(reinterpret_cast<System::Object*>(state)->ToString()) : std::string();
}
} // namespace

void IState::OnEnterState()
{
    SCRIPT_INTERFACE_CALL(void, "OnEnterState", 0);
}

void IState::OnExitState()
{
    SCRIPT_INTERFACE_CALL(void, "OnExitState", 0);
}

bool IState::CanTransition()
{
    SCRIPT_INTERFACE_CALL(bool, "CanTransition", 0);
}

IState* IState::GetNextState()
{
    SCRIPT_INTERFACE_CALL(IState*, "GetNextState", 0);
}

void IUpdateable::Update()
{
    SCRIPT_INTERFACE_CALL(void, "Update", 0);
}

void StateMachine::SwitchState(IState* nextState)
{
    Game::GameLog("Leaving State : " + StateText(CurrentState));
    if (CurrentState)
        CurrentState->OnExitState();
    // Stored before OnEnterState runs, so a state that looks at the machine while entering finds
    // itself as the current one.
    CurrentState = nextState;
    Game::GameLog("Entering State : " + StateText(CurrentState));
    ScriptRuntime::Ref<IState>(CurrentState)->OnEnterState();
}

void StateMachine::Update()
{
    if (!CurrentState)
        return;
    // The per-update call is optional: a state that does not implement IUpdateable skips it and
    // still gets its transition check.
    if (auto* updateable = ScriptRuntime::As<IUpdateable>(reinterpret_cast<System::Object*>(CurrentState)))
        updateable->Update();
    // CurrentState is read afresh, so if Update has itself switched states, the new state is the
    // one asked.
    if (!CurrentState->CanTransition())
        return;
    // The next state is fetched before SwitchState begins, so GetNextState runs ahead of
    // OnExitState.
    SwitchState(CurrentState->GetNextState());
}

} // namespace RevuRizad::Shared::StateMachine

SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::StateMachine::IState, "RevuRizad.Shared.StateMachine", "IState",
                        Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("OnEnterState");
    builder.AbstractMethod<void()>("OnExitState");
    builder.AbstractMethod<bool()>("CanTransition");
    builder.AbstractMethod<RevuRizad::Shared::StateMachine::IState*()>("GetNextState");
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::StateMachine::IUpdateable, "RevuRizad.Shared.StateMachine", "IUpdateable",
                        Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("Update");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::StateMachine::StateMachine, System::Object, "RevuRizad.Shared.StateMachine",
                    "StateMachine", Game::GetScriptImage)
{
    SCRIPT_FIELD(CurrentState);
    SCRIPT_METHOD(SwitchState);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_CurrentState);
    SCRIPT_METHOD(set_CurrentState);
}
