/*
 * Forwards calls to whichever controller is in the slot at that moment, looking it up anew each
 * time. Callers ask Live first and stop at null, because the forwarding methods use the controller
 * without a check. Rules and edge cases belong in the controller, since nothing is decided here.
 */
#include "Game/RunFlow/GameFlow.h"

#include "Game/RunFlow/GameController.h"
#include "Platform/ScriptRuntime/Enumerator.h"

namespace Game
{

// Ask again before each later use: a pointer kept from an earlier call stays non-null after the
// controller has gone.
GameFlow* GameFlow::Live()
{
    // The face holds nothing of its own: the one face answers for whichever controller holds the slot.
    static GameFlow s_Face;
    return Controller() ? &s_Face : nullptr;
}

GameController* GameFlow::Controller()
{
    return GameController::get_Instance();
}

// Needs no controller: with an empty slot the result is simply null.
OrrinEngine::ScriptBehaviour* GameFlow::get_Behaviour() { return Controller(); }

void GameFlow::SetState(State s, bool force) { Controller()->SetState(s, force); }
void GameFlow::GameIntro() { Controller()->GameIntro(); }
void GameFlow::StartEndless() { Controller()->StartEndless(); }
void GameFlow::Death() { Controller()->Death(); }
void GameFlow::Result() { Controller()->Result(); }
void GameFlow::SaveMeResume() { Controller()->SaveMeResume(); }
void GameFlow::ExitGame(System::Action<>* onDone) { Controller()->ExitGame(onDone); }
void GameFlow::RestartGame(System::Action<>* onDone) { Controller()->RestartGame(onDone); }
void GameFlow::ResetTutorial() { Controller()->ResetTutorial(); }
void GameFlow::ResetLaneItemsNextFixedUpdate() { Controller()->ResetLaneItemsNextFixedUpdate(); }
void GameFlow::SkipPauseOnNextResume() { Controller()->SkipPauseOnNextResume(); }

void GameFlow::set_tutorialComplete(bool value) { Controller()->set_tutorialComplete(value); }
void GameFlow::set_RunCount(int32_t value) { Controller()->set_RunCount(value); }
void GameFlow::set_CurrentCharacter(Character value) { Controller()->set_CurrentCharacter(value); }
void GameFlow::set_BackButtonFN(BackButtonDelegate* value) { Controller()->set_BackButtonFN(value); }
EndlessTrackController* GameFlow::GetCurrentTrackController() { return Controller()->GetCurrentTrackController(); }
void GameFlow::SetCameraBehaviour(System::String* name, bool transition)
{
    Controller()->SetCameraBehaviour(name, transition);
}
void GameFlow::SetCameraBehaviour(System::String* name, float transitionTime)
{
    Controller()->SetCameraBehaviour(name, transitionTime);
}

void GameFlow::SetIndicatorZone(bool inside) { Controller()->SetIndicatorZone(inside); }
bool GameFlow::FacebookConnected() { return Controller()->FacebookConnected(); }
ScriptRuntime::Enumerator GameFlow::RegisterForPushNotifications(float waitTime)
{
    return Controller()->RegisterForPushNotifications(waitTime);
}

}
