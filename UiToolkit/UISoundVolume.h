#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Shows and sets the toolkit's sound volume with the slider on its object.

namespace UiToolkit
{

class UISoundVolume : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UISoundVolume)
public:
    UISoundVolume() {}
    void Awake();
    void OnChange();
};

}
