#pragma once

#include "Game/MetaGame/RunState.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class String;
}
namespace ScriptRuntime
{
class Enumerator;
}
namespace OrrinEngine
{
class ScriptBehaviour;
}

// What the screens and the run's other objects ask of the game controller, so that they need not include its
// class: a change inside the controller rebuilds its own files, not every screen that asks. Its state, its changes
// and the run's record are read through IRunState, its backend client through IGameClientHolder.

namespace Game
{

class EndlessTrackController;
class GameController;

// What the back key does while it is set; the game controller calls it.
class BackButtonDelegate : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(BackButtonDelegate)
};

class GameFlow
{
public:
    using State = GameControllerState;
    using Character = GameControllerCharacter;

    // The live game controller's face, null while no controller holds its slot (from its Awake to its OnDestroy).
    static GameFlow* Live();
    // The controller as a component, for what is asked of any behaviour (its coroutines, whether it is alive).
    OrrinEngine::ScriptBehaviour* get_Behaviour();

    // Entering the current state again does nothing unless forced.
    void SetState(State s, bool force);
    void GameIntro();
    void StartEndless();
    void Death();
    void Result();
    void SaveMeResume();
    // Back to the main menu, the records saved, then the action (null for none).
    void ExitGame(System::Action<>* onDone);
    void RestartGame(System::Action<>* onDone);
    // A first run again: the tutorial flag and both distances cleared, the starting track made anew.
    void ResetTutorial();
    void ResetLaneItemsNextFixedUpdate();
    // Returning from a video must not open the pause menu.
    void SkipPauseOnNextResume();

    // A change is stored as the player setting "TutorialComplete".
    void set_tutorialComplete(bool value);
    void set_RunCount(int32_t value);
    void set_CurrentCharacter(Character value);
    void set_BackButtonFN(BackButtonDelegate* value);
    EndlessTrackController* GetCurrentTrackController();
    // The camera rig's behaviour by name, when there is a rig.
    void SetCameraBehaviour(System::String* name, bool transition);
    void SetCameraBehaviour(System::String* name, float transitionTime);

    // The offline indicator may show in the menus, not during a run.
    void SetIndicatorZone(bool inside);
    // The social sign-in's rewards, once per player; false when they were granted before.
    bool FacebookConnected();
    ScriptRuntime::Enumerator RegisterForPushNotifications(float waitTime);

private:
    static GameController* Controller();
};

}
