/*
 * Tweens a position through `get_value` and `set_value`, which pick local or world space by
 * `worldSpace`. `Awake` looks up a rectangle on the object; when that is anchored and the tween is
 * local, a write becomes a relative move of the rectangle. Otherwise the transform is set
 * directly.
 */
#include "UiToolkit/TweenPosition.h"

#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

// Fetched on first use, so the value can be read or written before any update has run.
OrrinEngine::Transform* TweenPosition::get_cachedTransform()
{
    if (!OrrinEngine::Object::op_Implicit(mTrans))
        mTrans = get_transform().Get();
    return mTrans;
}

OrrinEngine::Vector3 TweenPosition::get_value()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
    return worldSpace ? trans->get_position() : trans->get_localPosition();
}

void TweenPosition::set_value(OrrinEngine::Vector3 value)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
    // An anchored rectangle moves with its anchors, or they would pull it back at their next update.
    if (!worldSpace && Exists(mRect) && mRect->get_isAnchored())
    {
        // `MoveRect` takes an offset, so the target is turned into one: going from x 10 to x 25
        // passes 15. Only x and y are passed, so z has no effect on an anchored rectangle.
        const OrrinEngine::Vector3 current = trans->get_localPosition();
        DORUMath::MoveRect(mRect, value.x - current.x, value.y - current.y);
    }
    else if (worldSpace)
        trans->set_position(value);
    else
        trans->set_localPosition(value);
}

void TweenPosition::Awake()
{
    // The only lookup of the rectangle: one added later is not seen, and writes then go straight
    // to the transform.
    mRect = get_gameObject()->GetComponent<UIRect>().Get();
}

void TweenPosition::PositionOnUpdate(float factor, bool)
{
    // Not limited to 0..1, so a curve that overshoots moves past the ends.
    set_value(OrrinEngine::Vector3(from.x * (1.0f - factor) + to.x * factor, from.y * (1.0f - factor) + to.y * factor,
                                   from.z * (1.0f - factor) + to.z * factor));
}

// Does not choose a space itself; the overload with the flag does.
TweenPosition* TweenPosition::Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Vector3 pos)
{
    return BeginTowards<TweenPosition>(go, duration, pos);
}

TweenPosition* TweenPosition::Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Vector3 pos, bool worldSpace)
{
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    // Set before the tween is aimed, because reads and writes of the position both depend on it.
    if (comp)
        comp->worldSpace = worldSpace;
    return AimTowards(comp, duration, pos);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenPosition, UiToolkit::UITweener, "", "TweenPosition", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenPosition;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(worldSpace);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRect, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    // The casts pick one overload each. Both go under the same script name and differ in their
    // parameter count.
    builder.Method<static_cast<Self* (*)(OrrinEngine::GameObject*, float, OrrinEngine::Vector3)>(&Self::Begin)>("Begin");
    builder.Method<static_cast<Self* (*)(OrrinEngine::GameObject*, float, OrrinEngine::Vector3, bool)>(&Self::Begin)>(
        "Begin");
    builder.Override<&Self::PositionOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::PositionSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::PositionSetEndToCurrentValue>("SetEndToCurrentValue");
}
