#pragma once

#include "UiToolkit/UIButtonReaction.h"
#include "UiToolkit/TweenScale.h"

// Grows its target while hovered or pressed, through a scale tween from the scale it had at start.

namespace UiToolkit
{

class UIButtonScale : public UIButtonReaction<UIButtonScale, OrrinEngine::Vector3, TweenScale>
{
    SCRIPT_CLASS(UIButtonScale)
public:
    UIButtonScale()
    {
        hover = OrrinEngine::Vector3(1.1f, 1.1f, 1.1f);
        pressed = OrrinEngine::Vector3(1.05f, 1.05f, 1.05f);
    }

    static OrrinEngine::Vector3 ReadPose(OrrinEngine::Transform* t) { return t->get_localScale(); }
    static OrrinEngine::Vector3 Combine(OrrinEngine::Vector3 base, OrrinEngine::Vector3 offset) { return OrrinEngine::Vector3::Scale(base, offset); }
};

}
