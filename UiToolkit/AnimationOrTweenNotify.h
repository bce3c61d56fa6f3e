#pragma once

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/AnimationOrTween.h"
#include "UiToolkit/ControlSeams.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UiToolkitPrivate.h"

// What the animation driver and the tween and animation triggers share: the older receiver pair that the
// delegates replace, the end-of-play announcement, the trigger test and the hookup to a toggle beside them.

namespace UiToolkit
{

// The delegates win: with a valid one, the older receiver pair is dropped.
template <class T>
void AnimationOrTweenPreferDelegates(T* self)
{
    if (Exists(self->eventReceiver) && EventDelegate::IsValid(self->onFinished))
    {
        self->eventReceiver = nullptr;
        self->callWhenFinished = nullptr;
    }
}

// Runs the delegates, then sends the older message, with T::current naming the announcer; an end reached
// while another announcement of the same kind runs is not announced. `once` drops the receiver after it.
template <class T>
void AnimationOrTweenAnnounce(T* self, bool once)
{
    if (T::current)
        return;
    T::current = self;
    EventDelegate::Execute(self->onFinished);
    if (Exists(self->eventReceiver) && !IsEmpty(self->callWhenFinished))
        self->eventReceiver->SendMessage(self->callWhenFinished, nullptr,
                                         OrrinEngine::SendMessageOptions::DontRequireReceiver);
    if (once)
        self->eventReceiver = nullptr;
    T::current = nullptr;
}

// Whether a hover or press trigger starts out activated by the touch that is being processed.
inline void AnimationOrTweenTouchActivation(AnimationOrTweenTrigger trigger, OrrinEngine::GameObject* go,
                                            bool& activated)
{
    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    if (!touch)
        return;
    if (trigger == AnimationOrTweenTrigger::OnPress || trigger == AnimationOrTweenTrigger::OnPressTrue)
        activated = SameObject(touch->pressed, go);
    if (trigger == AnimationOrTweenTrigger::OnHover || trigger == AnimationOrTweenTrigger::OnHoverTrue)
        activated = SameObject(touch->current, go);
}

// The trigger's OnToggle joins, or leaves, the change delegates of a toggle on its object.
template <auto OnToggle, class T>
void AnimationOrTweenFollowToggle(T* self, bool follow)
{
    EventDelegate::List* onChange = FindToggleOnChange(self->get_gameObject().Get());
    if (!onChange)
        return;
    auto* call = EventDelegate::Callback::FromMember<OnToggle, EventDelegate::Callback>(AsObject(self));
    if (follow)
        EventDelegate::Add(onChange, call);
    else
        EventDelegate::Remove(onChange, call);
}

// The plain trigger fires on both values, its True and False forms on one each.
inline bool AnimationOrTweenFires(AnimationOrTweenTrigger trigger, AnimationOrTweenTrigger plain,
                                  AnimationOrTweenTrigger whenTrue, AnimationOrTweenTrigger whenFalse, bool value)
{
    return trigger == plain || (trigger == whenTrue && value) || (trigger == whenFalse && !value);
}

}
