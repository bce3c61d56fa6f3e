#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
}

// A click activates (or deactivates) a target object.

namespace UiToolkit
{

class UIButtonActivate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIButtonActivate)
public:
    UIButtonActivate() {}
    void OnClick();

    OrrinEngine::GameObject* target = nullptr;
    bool state = true;
};

}
