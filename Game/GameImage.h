#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The game's script assembly, "Game.dll": the game logic's script classes, opened by the script manager after
// the engine's own assembly.

namespace Game
{
ScriptRuntime::Image* GetScriptImage();
}
