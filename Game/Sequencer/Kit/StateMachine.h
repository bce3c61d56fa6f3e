#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// A machine of states that decide for themselves when to hand over: each update asks the current state
// whether it is done and, if so, leaves it for the state it names, at most once an update.

namespace RevuRizad::Shared::StateMachine
{

struct IState
{
    SCRIPT_INTERFACE(IState)
    void OnEnterState();
    void OnExitState();
    bool CanTransition();
    IState* GetNextState();
};

// A state that also wants a call every update.
struct IUpdateable
{
    SCRIPT_INTERFACE(IUpdateable)
    void Update();
};

class StateMachine : public System::Object
{
    SCRIPT_CLASS(StateMachine)
public:
    // Enters the initial state at once.
    explicit StateMachine(IState* initialState) { SwitchState(initialState); }

    void SwitchState(IState* nextState);
    void Update();
    IState* get_CurrentState() { return CurrentState; }
    void set_CurrentState(IState* value) { CurrentState = value; }

    IState* CurrentState = nullptr;
};

}
