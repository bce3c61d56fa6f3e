/*
 * Tweens the local rotation between two sets of Euler angles. Each update turns `from` and `to`
 * into a quaternion, in one of two ways chosen by `quaternionLerp`, and writes it through
 * `set_value`. `Begin` takes a quaternion and converts it to angles.
 */
#include "UiToolkit/TweenRotation.h"

#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Mathf;
using OrrinEngine::Quaternion;

OrrinEngine::Transform* TweenRotation::get_cachedTransform()
{
    if (!Exists(mTrans))
        mTrans = get_transform().Get();
    return mTrans;
}

Quaternion TweenRotation::get_value()
{
    return get_cachedTransform()->get_localRotation();
}

void TweenRotation::set_value(Quaternion value)
{
    get_cachedTransform()->set_localRotation(value);
}

void TweenRotation::RotationOnUpdate(float factor, bool)
{
    // `Slerp` knows only the two orientations, and its factor is held to 0..1. Blending the angles
    // keeps whole turns: 0 to 360 on one axis stands at 180 halfway, while the quaternions of both
    // ends describe the same orientation.
    if (quaternionLerp)
        set_value(Quaternion::Slerp(Quaternion::Euler(from.x, from.y, from.z), Quaternion::Euler(to.x, to.y, to.z),
                                    Mathf::Clamp01(factor)));
    else
        set_value(Quaternion::Euler(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                                    Mathf::Lerp(from.z, to.z, factor)));
}

TweenRotation* TweenRotation::Begin(OrrinEngine::GameObject* go, float duration, Quaternion rot)
{
    TweenRotation* comp = UITweener::Begin<TweenRotation>(go, duration);
    if (!comp)
        return nullptr;
    // The current rotation is taken as the start before a possible jump changes it. Whole turns
    // cannot be asked for here, since a quaternion does not carry them; set `to` directly for
    // that.
    comp->from = comp->get_value().get_eulerAngles();
    comp->to = rot.get_eulerAngles();
    return JumpIfInstant(comp, duration);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenRotation, UiToolkit::UITweener, "", "TweenRotation", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenRotation;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(quaternionLerp);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_rotation);
    SCRIPT_METHOD(set_rotation);
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
    builder.Override<&Self::RotationOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::RotationSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::RotationSetEndToCurrentValue>("SetEndToCurrentValue");
}
