#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
}

// Activates the listed objects while the toggle on its object is checked, and the others while it is not.

namespace UiToolkit
{

class UIToggledObjects : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIToggledObjects)
public:
    using ObjectList = System::Collections::Generic::List<OrrinEngine::GameObject*>;
    UIToggledObjects() {}

    void Awake();
    void Toggle();

    ObjectList* activate = nullptr;
    ObjectList* deactivate = nullptr;
    OrrinEngine::GameObject* target = nullptr;
    bool inverse = false;
};

}
