#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

// Sits on widgets with colliders and hands their presses, drags and wheel turns to the draggable camera.

namespace UiToolkit
{

class UIDraggableCamera;

class UIDragCamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragCamera)
public:
    UIDragCamera() {}

    void Awake();
    void OnPress(bool isPressed);
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnScroll(float delta);

    UIDraggableCamera* draggableCamera = nullptr;

private:
    bool Forwards();
};

}
