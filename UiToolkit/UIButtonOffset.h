#pragma once

#include "UiToolkit/UIButtonReaction.h"
#include "UiToolkit/TweenPosition.h"

// Moves its target while hovered or pressed, through a position tween from the place it had at start.

namespace UiToolkit
{

class UIButtonOffset : public UIButtonReaction<UIButtonOffset, OrrinEngine::Vector3, TweenPosition>
{
    SCRIPT_CLASS(UIButtonOffset)
public:
    UIButtonOffset()
    {
        hover = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
        pressed = OrrinEngine::Vector3(2.0f, -2.0f, 0.0f);
    }

    static OrrinEngine::Vector3 ReadPose(OrrinEngine::Transform* t) { return t->get_localPosition(); }
    static OrrinEngine::Vector3 Combine(OrrinEngine::Vector3 base, OrrinEngine::Vector3 offset) { return base + offset; }
};

}
