/*
 * Answers the run tests' queries by looking the controller up afresh each time, keeping no pointer
 * between calls.
 */
#include "Tests/Runs/GameRunHooks.h"

#include "Game/RunFlow/GameController.h"

namespace GameRunHooks
{

Game::EndlessTrackController* Track()
{
    Game::GameController* game = Game::GameController::get_Instance();
    return game ? game->GetCurrentTrackController() : nullptr;
}

OrrinEngine::ScriptBehaviour* Behaviour()
{
    // Needs no null check: converting a null pointer to its base class gives null.
    return Game::GameController::get_Instance();
}

float LoadingProgress()
{
    Game::GameController* game = Game::GameController::get_Instance();
    return game ? game->loadingProgress : 0.0f;
}

}
