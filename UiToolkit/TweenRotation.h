/*
 * Keeps a rotation tween's end points as Euler angles while reading and writing the object's
 * rotation as a quaternion. Capturing an end converts the current rotation to angles, and jumping
 * to an end converts the stored angles back. Transform access goes through one cached pointer.
 */
#pragma once

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Transform;
}

// Turns its object between two sets of Euler angles: per axis, or the shortest way with `quaternionLerp`.

namespace UiToolkit
{

class TweenRotation : public UITweener
{
    SCRIPT_CLASS(TweenRotation)
public:
    TweenRotation() {}

    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Quaternion get_value();
    void set_value(OrrinEngine::Quaternion value);
    OrrinEngine::Quaternion get_rotation() { return get_value(); }
    void set_rotation(OrrinEngine::Quaternion value) { set_value(value); }

    void RotationOnUpdate(float factor, bool isFinished);
    // A quaternion holds no count of whole turns: an object turned by 370 degrees is captured as
    // the same pose as 10.
    void RotationSetStartToCurrentValue() { from = get_value().get_eulerAngles(); }
    void RotationSetEndToCurrentValue() { to = get_value().get_eulerAngles(); }
    void SetCurrentValueToStart() { set_value(OrrinEngine::Quaternion::Euler(from.x, from.y, from.z)); }
    void SetCurrentValueToEnd() { set_value(OrrinEngine::Quaternion::Euler(to.x, to.y, to.z)); }

    static TweenRotation* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Quaternion rot);

    OrrinEngine::Vector3 from;
    OrrinEngine::Vector3 to;
    bool quaternionLerp = false;
    OrrinEngine::Transform* mTrans = nullptr;
};

}
