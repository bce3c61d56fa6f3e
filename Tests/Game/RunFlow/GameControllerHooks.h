#pragma once

#include "Game/MetaGame/RunState.h"
#include "Game/Track/DecorationLevel.h"

#include <cstdint>

namespace Game
{
class BackButtonDelegate;
class DailyBonusRewards;
class GameFlow;
}
namespace KelnetClient
{
class AuthenticatedKelnetter;
}
namespace ScriptRuntime
{
class Class;
template <class T>
class ArrayOf;
}
class ScriptBehaviour;

// What the game's tests set on the game controller by hand, named, so that they see it through its face and need
// not include its class. Each acts on the controller in the slot.

namespace GameControllerHooks
{

// The controller's script class, for a test that adds one to its scene.
ScriptRuntime::Class* Class();
// The controller of an inactive behaviour put in the controller's slot: woken by hand (its Awake runs, not its
// Start), or only placed there, as a level's object is before it wakes. Such a controller never hears its
// destruction, so the test empties the slot with Release.
Game::GameFlow* Hold(ScriptBehaviour* behaviour, bool wake);
void Release();
// The state as it stands, without any change's exit and entry actions.
void PutInState(Game::GameControllerState state);
// The backend client the controller hands out; the test owns it.
void SetKelnetter(KelnetClient::AuthenticatedKelnetter* client);
void SetDailyRewards(ScriptRuntime::ArrayOf<Game::DailyBonusRewards*>* rewards);
void SetDailyVideoGemRewards(int32_t gems);
// What the back key does now; null for nothing.
Game::BackButtonDelegate* BackButton();
// The decoration level the developer tools set.
Game::DecorationLevel DecorationLevel();

}
