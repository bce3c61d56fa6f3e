/*
 * Gives tests free functions over the current game controller: Hold fills its static slot, the
 * setters and getters reach its fields through get_Instance, and Release empties the slot.
 */
#include "Tests/Game/RunFlow/GameControllerHooks.h"

#include "Game/RunFlow/GameController.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

namespace GameControllerHooks
{

ScriptRuntime::Class* Class()
{
    return ScriptRuntime::ClassOf<Game::GameController>();
}

Game::GameFlow* Hold(ScriptBehaviour* behaviour, bool wake)
{
    // The cast is unchecked, so the behaviour's instance must really be a GameController.
    auto* game = reinterpret_cast<Game::GameController*>(behaviour->GetInstance());
    // Only the unwoken path writes the slot here; the other leaves that to Awake.
    if (wake)
        game->Awake();
    else
        Game::GameController::s_Slot = reinterpret_cast<System::Object*>(game);
    return Game::GameFlow::Live();
}

void Release()
{
    Game::GameController::s_Slot = nullptr;
}

void PutInState(Game::GameControllerState state)
{
    // Bypasses SetState, so subscribers to the state events hear nothing.
    Game::GameController::get_Instance()->m_GameState = state;
}

void SetKelnetter(KelnetClient::AuthenticatedKelnetter* client)
{
    Game::GameController::get_Instance()->kelnetter = client;
}

void SetDailyRewards(ScriptRuntime::ArrayOf<Game::DailyBonusRewards*>* rewards)
{
    // Stores the pointer, not a copy, so later changes to the array's elements reach the
    // controller.
    Game::GameController::get_Instance()->dailyRewards = rewards;
}

void SetDailyVideoGemRewards(int32_t gems)
{
    Game::GameController::get_Instance()->dailyVideoGemRewards = gems;
}

Game::BackButtonDelegate* BackButton()
{
    return Game::GameController::get_Instance()->get_BackButtonFN();
}

Game::DecorationLevel DecorationLevel()
{
    return Game::GameController::get_Instance()->decorationLevel;
}

}
