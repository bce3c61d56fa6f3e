#pragma once

#include "UiToolkit/UIButtonReaction.h"
#include "UiToolkit/TweenRotation.h"

// Turns its target while hovered or pressed, through a rotation tween from the rotation it had at start.

namespace UiToolkit
{

class UIButtonRotation : public UIButtonReaction<UIButtonRotation, OrrinEngine::Quaternion, TweenRotation>
{
    SCRIPT_CLASS(UIButtonRotation)
public:
    UIButtonRotation()
    {
        hover = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
        pressed = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
    }

    static OrrinEngine::Quaternion ReadPose(OrrinEngine::Transform* t) { return t->get_localRotation(); }
    static OrrinEngine::Quaternion Combine(OrrinEngine::Quaternion base, OrrinEngine::Vector3 offset) { return base * OrrinEngine::Quaternion::Euler(offset.x, offset.y, offset.z); }
};

}
