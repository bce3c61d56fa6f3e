#include "Game/RunFlow/GameFlow.h"

#include "Game/RunFlow/GameController.h"
#include "Platform/ScriptRuntime/Enumerator.h"

namespace Game
{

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

OrrinEngine::ScriptBehaviour* GameFlow::get_Behaviour() { return Controller(); }

GameControllerState GameFlow::get_state() { return Controller()->get_state(); }
float GameFlow::get_gameStateAge() { return Controller()->get_gameStateAge(); }
bool GameFlow::get_isLoading() { return Controller()->get_isLoading(); }
float GameFlow::get_loadingProgress() { return Controller()->loadingProgress; }
void GameFlow::SetState(State s, bool force) { Controller()->SetState(s, force); }
void GameFlow::MainMenu(bool force) { Controller()->MainMenu(force); }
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

bool GameFlow::get_tutorialComplete() { return Controller()->get_tutorialComplete(); }
void GameFlow::set_tutorialComplete(bool value) { Controller()->set_tutorialComplete(value); }
int32_t GameFlow::get_RunCount() { return Controller()->get_RunCount(); }
void GameFlow::set_RunCount(int32_t value) { Controller()->set_RunCount(value); }
GameControllerCharacter GameFlow::get_CurrentCharacter() { return Controller()->get_CurrentCharacter(); }
void GameFlow::set_CurrentCharacter(Character value) { Controller()->set_CurrentCharacter(value); }
RunResult& GameFlow::get_RunResult() { return Controller()->m_RunScore.m_Result; }
BackButtonDelegate* GameFlow::get_BackButtonFN() { return Controller()->get_BackButtonFN(); }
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
DecorationLevel GameFlow::get_decorationLevel() { return Controller()->decorationLevel; }
void GameFlow::set_decorationLevel(DecorationLevel value) { Controller()->decorationLevel = value; }
ScriptRuntime::ArrayOf<DailyBonusRewards*>* GameFlow::get_dailyRewards() { return Controller()->dailyRewards; }
int32_t GameFlow::get_dailyVideoGemRewards() { return Controller()->dailyVideoGemRewards; }

KelnetClient::AuthenticatedKelnetter* GameFlow::get_kelnetter() { return Controller()->kelnetter; }
bool GameFlow::get_HasInternet() { return Controller()->get_HasInternet(); }
void GameFlow::SetIndicatorZone(bool inside) { Controller()->SetIndicatorZone(inside); }
bool GameFlow::FacebookConnected() { return Controller()->FacebookConnected(); }
ScriptRuntime::Enumerator GameFlow::RegisterForPushNotifications(float waitTime)
{
    return Controller()->RegisterForPushNotifications(waitTime);
}
void GameFlow::DrawWindow(int32_t id) { Controller()->DrawWindow(id); }

void GameFlow::add_OnWillExitState(RunStateChange* value) { Controller()->add_OnWillExitState(value); }
void GameFlow::remove_OnWillExitState(RunStateChange* value) { Controller()->remove_OnWillExitState(value); }
void GameFlow::add_OnDidExitState(RunStateChange* value) { Controller()->add_OnDidExitState(value); }
void GameFlow::remove_OnDidExitState(RunStateChange* value) { Controller()->remove_OnDidExitState(value); }
void GameFlow::add_OnWillBeginState(RunStateChange* value) { Controller()->add_OnWillBeginState(value); }
void GameFlow::remove_OnWillBeginState(RunStateChange* value) { Controller()->remove_OnWillBeginState(value); }
void GameFlow::add_OnDidBeginState(RunStateChange* value) { Controller()->add_OnDidBeginState(value); }
void GameFlow::remove_OnDidBeginState(RunStateChange* value) { Controller()->remove_OnDidBeginState(value); }

}
