/*
 * Answers whether the run is in its endless part and registers the run's enums, state-change
 * delegate and result struct with the script runtime.
 */
#include "Game/MetaGame/RunState.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, GameControllerState, "", "GameController/State", Game::GetScriptImage,
                         GRUM_ENUM_GameControllerState)
SCRIPT_DEFINE_ENUM_TABLE(Game, GameControllerCharacter, "", "GameController/Character", Game::GetScriptImage,
                         GRUM_ENUM_GameControllerCharacter)

namespace Game
{

// Only Endless itself counts: the result is false during ChangingEndlessTheme, as it is in Intro
// or Death.
bool RunInEndless()
{
    IRunState* run = GetRunState();
    return run && run->State() == GameControllerState::Endless;
}

}

// The game controller's event type by name, as the scripts know it.
SCRIPT_DEFINE_CLASS_FLAGS(Game::RunStateChange, System::MulticastDelegate, "", "GameController/StateChange",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature must match the base of RunStateChange in the header, old state first and new
    // state second.
    ScriptRuntime::DelegateOf<void(Game::GameControllerState, Game::GameControllerState)>::DefineInvoke<
        Game::RunStateChange>(builder.GetClass());
}

SCRIPT_DEFINE_STRUCT(Game, RunResult, "", "RunResult", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Score);
    SCRIPT_FIELD(m_Coins);
    SCRIPT_FIELD(m_BoostCoins);
    SCRIPT_FIELD(m_Distance);
}
