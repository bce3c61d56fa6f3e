#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"

// Enables the listed components while the toggle on its object is checked, and the others while it is not.

namespace UiToolkit
{

class UIToggledComponents : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIToggledComponents)
public:
    using ComponentList = System::Collections::Generic::List<OrrinEngine::ScriptBehaviour*>;
    UIToggledComponents() {}

    void Awake();
    void Toggle();

    ComponentList* activate = nullptr;
    ComponentList* deactivate = nullptr;
    OrrinEngine::ScriptBehaviour* target = nullptr;
    bool inverse = false;
};

}
