#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

// Fields an animation clip can animate, copied into the object's widget (and panel) after every frame's
// animation phase.

namespace UiToolkit
{

class UIPanel;
class UIWidget;

// Into the widget's and the panel's alpha, both when both are there.
class AnimatedAlpha : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedAlpha)
public:
    AnimatedAlpha() {}
    void OnEnable();
    void LateUpdate();

    float alpha = 1.0f;
    UIWidget* mWidget = nullptr;
    UIPanel* mPanel = nullptr;
};

class AnimatedColor : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedColor)
public:
    AnimatedColor() {}
    void OnEnable();
    void LateUpdate();

    OrrinEngine::Color color = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    UIWidget* mWidget = nullptr;
};

// Into the widget's size, each to the nearest pixel (halves away from zero).
class AnimatedWidget : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedWidget)
public:
    AnimatedWidget() {}
    void OnEnable();
    void LateUpdate();

    float width = 1.0f;
    float height = 1.0f;
    UIWidget* mWidget = nullptr;
};

}
