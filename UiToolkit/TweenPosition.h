/*
 * Declares the position tween, whose reads and writes all pass through `get_value` and
 * `set_value`, so the aliases, the captures and the jumps to either end follow the same space and
 * anchor rules.
 */
#pragma once

#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Transform;
}

// Moves its object's transform from `from` to `to`, in local space unless `worldSpace` is set.

namespace UiToolkit
{

class UIRect;

class TweenPosition : public UITweener
{
    SCRIPT_CLASS(TweenPosition)
public:
    TweenPosition() {}

    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Vector3 get_value();
    void set_value(OrrinEngine::Vector3 value);
    OrrinEngine::Vector3 get_position() { return get_value(); }
    void set_position(OrrinEngine::Vector3 value) { set_value(value); }

    void Awake();
    void PositionOnUpdate(float factor, bool isFinished);
    void PositionSetStartToCurrentValue() { from = get_value(); }
    void PositionSetEndToCurrentValue() { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenPosition* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Vector3 pos);
    static TweenPosition* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Vector3 pos, bool worldSpace);

    // Both ends are in the space that `worldSpace` selects; changing the flag does not convert
    // them.
    OrrinEngine::Vector3 from;
    OrrinEngine::Vector3 to;
    bool worldSpace = false;
    OrrinEngine::Transform* mTrans = nullptr;
    // Filled by `Awake`; null when the object has no rectangle.
    UIRect* mRect = nullptr;
};

}
