#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Hands a developer build's debug controls and ad switches to the front-end controller, whose own scene holds
// none: the shipped game carries nothing that is there for debugging.

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace Game
{

class UI;

class UIDebugControls : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDebugControls)
public:
    UIDebugControls() {}

    void Awake();

    UI* m_Controller = nullptr;
    OrrinEngine::GameObject* m_AvertControls = nullptr;
    OrrinEngine::Transform* m_DebugControlStart = nullptr;
    OrrinEngine::Transform* m_DebugControlDo = nullptr;
    OrrinEngine::Transform* m_DebugControlEnd = nullptr;
    OrrinEngine::GameObject* m_DebugControlPanel = nullptr;
};

}
