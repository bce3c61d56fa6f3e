/*
 * Blends an object's position, rotation and local scale in one step towards the transform `to`.
 * Both targets are read again on every update, so the path follows them if they move during the
 * tween. When `from` is missing, the pose saved on the first effective update stands in for it.
 */
#include "UiToolkit/TweenTransform.h"

#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

void TweenTransform::TransformOnUpdate(float factor, bool isFinished)
{
    // Without an end transform nothing is touched, and the first pose is not captured either; that
    // waits until `to` exists.
    if (!Exists(to))
        return;
    // The first pose is kept for the tween's life: a replay without `from` starts there again.
    if (!Exists(mTrans))
    {
        mTrans = get_transform().Get();
        mPos = mTrans->get_position();
        mRot = mTrans->get_rotation();
        mScale = mTrans->get_localScale();
    }
    const float rest = 1.0f - factor;
    if (Exists(from))
    {
        mTrans->set_position(from->get_position() * rest + to->get_position() * factor);
        mTrans->set_localScale(from->get_localScale() * rest + to->get_localScale() * factor);
        // Rotation goes through Slerp because a weighted sum of two quaternions would not stay a
        // unit rotation.
        mTrans->set_rotation(Quaternion::Slerp(from->get_rotation(), to->get_rotation(), factor));
    }
    else
    {
        mTrans->set_position(mPos * rest + to->get_position() * factor);
        mTrans->set_localScale(mScale * rest + to->get_localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(mRot, to->get_rotation(), factor));
    }
    // Parenting comes last, after the final pose has been written under the old parent.
    if (parentWhenFinished && isFinished)
        mTrans->set_parent(to);
}

TweenTransform* TweenTransform::Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Transform* from,
                                      OrrinEngine::Transform* to)
{
    TweenTransform* comp = UITweener::Begin<TweenTransform>(go, duration);
    if (!comp)
        return nullptr;
    // Both ends are set before JumpIfInstant, since an update does nothing while `to` is missing.
    comp->from = from;
    comp->to = to;
    return JumpIfInstant(comp, duration);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenTransform, UiToolkit::UITweener, "", "TweenTransform", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenTransform;
    using OrrinEngine::GameObject;
    using OrrinEngine::Transform;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(parentWhenFinished);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mScale, kFieldPrivate | kFieldNotSerialized);
    // The casts pick one overload each, and both are registered under the same script name.
    builder.Method<static_cast<Self* (*)(GameObject*, float, Transform*)>(&Self::Begin)>("Begin");
    builder.Method<static_cast<Self* (*)(GameObject*, float, Transform*, Transform*)>(&Self::Begin)>("Begin");
    builder.Override<&Self::TransformOnUpdate>("OnUpdate", kMethodFamily);
}
