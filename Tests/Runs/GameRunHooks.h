#pragma once

namespace Game
{
class EndlessTrackController;
}
namespace OrrinEngine
{
class ScriptBehaviour;
}

// What the run tests read of the live game controller beyond its faces (Game::IRunState, Game::GameFlow), named,
// so that they need not include its class. Each answers null or 0 without a controller in its slot.

namespace GameRunHooks
{

// The live endless track controller the run streams.
Game::EndlessTrackController* Track();
// The controller as a component, to run a test's coroutine on it.
OrrinEngine::ScriptBehaviour* Behaviour();
// What the loading screen shows, from 0 to 1.
float LoadingProgress();

}
