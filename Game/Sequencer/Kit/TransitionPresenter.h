#pragma once

#include "ScriptApi/Core/Behaviour.h"

// The GUI pass of a running camera transition: the transition's owners step it with the sequence and this draws
// it over the screen, so that nothing takes part in the GUI pass when no transition runs.

namespace RevuRizad::Shared
{

class BaseTransition;

class TransitionPresenter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TransitionPresenter)
public:
    TransitionPresenter() {}
    void OnGUI();

    BaseTransition* transition = nullptr;
};

}
