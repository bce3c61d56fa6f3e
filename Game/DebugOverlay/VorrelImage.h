#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The overlay's own script assembly, "Vorrel.dll": the overlay's classes, which the game's assembly refers to, so
// the script manager opens it before the game's.

namespace Game
{
ScriptRuntime::Image* GetVorrelImage();
}
