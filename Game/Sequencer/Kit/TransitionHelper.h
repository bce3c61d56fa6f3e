#pragma once

#include "Game/Sequencer/Kit/BaseTransition.h"
#include "ScriptApi/Maths/Vector2.h"

// The size transitions render at and their default lengths. There is no editor here, so the game view is the
// screen and asking it to repaint does nothing.

namespace RevuRizad::Shared
{

class TransitionHelper : public System::Object
{
    SCRIPT_CLASS(TransitionHelper)
public:
    static OrrinEngine::Vector2 get_MainGameViewSize();
    static void set_MainGameViewSize(OrrinEngine::Vector2) {}
    // 0 for a cut, 2 s for every other transition.
    static float DefaultTransitionTimeFor(StateMachine::TypeOfTransition transitionType);
    static void ForceGameViewRepaint() {}
};

}
