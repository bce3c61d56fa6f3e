#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

// A place dragged items can be dropped into; they go under `reparentTarget`.

namespace UiToolkit
{

class UIDragDropContainer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragDropContainer)
public:
    UIDragDropContainer() {}
    void Start();
    void BaseStart();

    OrrinEngine::Transform* reparentTarget = nullptr;
};

}
