#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UiToolkitPrivate.h"

// The transform reactions of a button (offset, rotation, scale): a base pose kept once, at the first start or
// notification, and a tween towards it combined with the hover or press offset. `Derived` reads its pose from
// the target, writes it into its tween and combines it with an offset.

namespace UiToolkit
{

template <class Derived, class PoseType, class TweenType>
class UIButtonReaction : public OrrinEngine::ScriptBehaviour
{
public:
    using Pose = PoseType;
    using Tween = TweenType;

    void Start()
    {
        if (mStarted)
            return;
        mStarted = true;
        if (!Exists(tweenTarget))
            tweenTarget = get_transform().Get();
        mBase = Derived::ReadPose(tweenTarget);
    }
    // A re-enabled button takes the pose of its highlight.
    void OnEnable()
    {
        if (mStarted)
            OnHover(UICamera::IsHighlighted(get_gameObject().Get()));
    }
    // Back to the base pose at once, the tween stopped.
    void OnDisable()
    {
        if (!mStarted || !Exists(tweenTarget))
            return;
        Tween* tc = tweenTarget->template GetComponent<Tween>().Get();
        if (Exists(tc))
        {
            tc->set_value(mBase);
            tc->set_enabled(false);
        }
    }
    void OnHover(bool isOver)
    {
        if (!get_enabled())
            return;
        Start();
        TweenTo(isOver ? Derived::Combine(mBase, hover) : mBase);
    }
    void OnPress(bool isPressed)
    {
        if (!get_enabled())
            return;
        Start();
        if (isPressed)
            TweenTo(Derived::Combine(mBase, pressed));
        else if (UICamera::IsHighlighted(get_gameObject().Get()))
            TweenTo(Derived::Combine(mBase, hover));
        else
            TweenTo(mBase);
    }
    // A deselection, or any change under the controller, reads as a hover change; a touch selection does not.
    void OnSelect(bool isSelected)
    {
        if (get_enabled() && (!isSelected || UICamera::currentScheme == UICameraControlScheme::Controller))
            OnHover(isSelected);
    }

    // The class's stored settings and its messages; `baseName` is the kept pose's field name.
    static void DefineReaction(ScriptRuntime::ClassBuilder<Derived>& builder, const char* baseName)
    {
        using namespace ScriptRuntime;
        builder.template Field<&UIButtonReaction::tweenTarget>("tweenTarget");
        builder.template Field<&UIButtonReaction::hover>("hover");
        builder.template Field<&UIButtonReaction::pressed>("pressed");
        builder.template Field<&UIButtonReaction::duration>("duration");
        builder.template Field<&UIButtonReaction::mBase>(baseName, kFieldPrivate | kFieldNotSerialized);
        builder.template Field<&UIButtonReaction::mStarted>("mStarted", kFieldPrivate | kFieldNotSerialized);
        builder.template Method<&UIButtonReaction::Start>("Start", kMethodPrivate);
        builder.template Method<&UIButtonReaction::OnEnable>("OnEnable", kMethodPrivate);
        builder.template Method<&UIButtonReaction::OnDisable>("OnDisable", kMethodPrivate);
        builder.template Method<&UIButtonReaction::OnHover>("OnHover", kMethodPrivate);
        builder.template Method<&UIButtonReaction::OnPress>("OnPress", kMethodPrivate);
        builder.template Method<&UIButtonReaction::OnSelect>("OnSelect", kMethodPrivate);
    }

    OrrinEngine::Transform* tweenTarget = nullptr;
    OrrinEngine::Vector3 hover;
    OrrinEngine::Vector3 pressed;
    float duration = 0.2f;
    Pose mBase = Pose();
    bool mStarted = false;

private:
    void TweenTo(Pose pose)
    {
        Tween* tween = Tween::Begin(tweenTarget->get_gameObject().Get(), duration, pose);
        if (tween)
            tween->method = TweenMethod::EaseInOut;
    }
};

}
