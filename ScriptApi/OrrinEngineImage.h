#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The engine's script assembly, "OrrinEngine.dll".

namespace OrrinEngine
{
ScriptRuntime::Image* GetScriptImage();
}
