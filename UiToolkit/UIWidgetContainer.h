#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

// The common base of the controls that hold or drive widgets (buttons, grids and the like).

namespace UiToolkit
{

class UIWidgetContainer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIWidgetContainer)
public:
    UIWidgetContainer() {}
};

}
