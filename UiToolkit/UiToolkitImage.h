#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The UI toolkit's script assembly, "UiToolkit.dll": its own layer below the game, so the game's assembly refers to
// it and never the other way round. The script manager opens it before the game's assembly.

namespace UiToolkit
{
ScriptRuntime::Image* GetScriptImage();
}
