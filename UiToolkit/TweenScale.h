/*
 * Holds the two end scales of a scale tween and the accessors that capture or apply them. Values
 * pass unchanged between the fields and the transform's local scale, so capturing an end and then
 * jumping to it restores the same scale.
 */
#pragma once

#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Transform;
}

// Scales its object's transform from `from` to `to`; with `updateTable` the enclosing table lays out again.

namespace UiToolkit
{

class UITable;

class TweenScale : public UITweener
{
    SCRIPT_CLASS(TweenScale)
public:
    TweenScale() {}

    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Vector3 get_value();
    void set_value(OrrinEngine::Vector3 value);
    OrrinEngine::Vector3 get_scale() { return get_value(); }
    void set_scale(OrrinEngine::Vector3 value) { set_value(value); }

    void ScaleOnUpdate(float factor, bool isFinished);
    void ScaleSetStartToCurrentValue() { from = get_value(); }
    void ScaleSetEndToCurrentValue() { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenScale* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Vector3 scale);

    // Both ends default to 1 on each axis, so an unconfigured tween writes a scale of 1 instead of
    // collapsing its object to 0.
    OrrinEngine::Vector3 from = OrrinEngine::Vector3(1.0f, 1.0f, 1.0f);
    OrrinEngine::Vector3 to = OrrinEngine::Vector3(1.0f, 1.0f, 1.0f);
    bool updateTable = false;
    OrrinEngine::Transform* mTrans = nullptr;
    UITable* mTable = nullptr;
};

}
