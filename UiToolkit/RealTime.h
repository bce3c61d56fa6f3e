#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

// The toolkit's clock: the engine's unscaled time, so menus and their animations go on while the game is paused.

namespace UiToolkit
{

class RealTime : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RealTime)
public:
    RealTime() {}

    static float get_time();
    static float get_deltaTime();
};

}
