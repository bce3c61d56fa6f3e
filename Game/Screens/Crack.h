#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Transform;
}

namespace UiToolkit
{
class UIWidget;
}

namespace Game
{

// A decal that takes a random size and turn each time it shows, then fades and hides its panel.
class Crack : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Crack)
public:
    Crack() {}

    void Awake();
    void OnEnable();
    void Update();

    OrrinEngine::Transform* m_Transform = nullptr;

private:
    UiToolkit::UIWidget* _widget = nullptr;
    float _alpha = 1.0f;
    float _timeLeft = 0.0f;
};

}
