#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

// Marks the object under which dragged items travel.

namespace UiToolkit
{

class UIDragDropRoot : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragDropRoot)
public:
    UIDragDropRoot() {}
    void OnEnable();
    void OnDisable();

    static inline OrrinEngine::Transform* root = nullptr;
};

}
