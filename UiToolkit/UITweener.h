#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/AnimationOrTween.h"
#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class AnimationCurve;
}

// The base of the toolkit's tweens: while enabled it moves a factor from 0 to 1 (or back) over `duration` seconds,
// `delay` seconds after its first update, eases it and hands it to the subclass, which writes one property.
// A tween of style Once notifies its listeners at an end and disables itself.

namespace UiToolkit
{

class UITable;

#define GRUM_ENUM_TweenMethod(ENTRY) \
    ENTRY(Linear, 0) \
    ENTRY(EaseIn, 1) \
    ENTRY(EaseOut, 2) \
    ENTRY(EaseInOut, 3) \
    ENTRY(BounceIn, 4) \
    ENTRY(BounceOut, 5)
enum class TweenMethod : int32_t
{
    GRUM_ENUM_TweenMethod(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TweenMethod);

#define GRUM_ENUM_TweenStyle(ENTRY) \
    ENTRY(Once, 0) \
    ENTRY(Loop, 1) \
    ENTRY(PingPong, 2)
enum class TweenStyle : int32_t
{
    GRUM_ENUM_TweenStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TweenStyle);

class UITweener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UITweener)
public:
    using Method = TweenMethod;
    using Style = TweenStyle;

    UITweener();

    // The signed change of the factor per second; its sign is the direction and survives a change of duration.
    float get_amountPerDelta();
    float get_tweenFactor() { return mFactor; }
    AnimationOrTweenDirection get_direction()
    {
        return get_amountPerDelta() < 0.0f ? AnimationOrTweenDirection::Reverse : AnimationOrTweenDirection::Forward;
    }
    void set_tweenFactor(float value);

    void Reset();
    void Start() { Update(); }
    void Update();
    void OnDisable() { mStarted = false; }

    void SetOnFinished(EventDelegate::Callback* del) { EventDelegate::Set(onFinished, del); }
    void AddOnFinished(EventDelegate::Callback* del) { EventDelegate::Add(onFinished, del); }
    void RemoveOnFinished(EventDelegate* del);

    void Sample(float factor, bool isFinished);
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction, sampled there; no listener is told and the enabled state stays.
    void ResetToBeginning();
    void Toggle();

    // Virtual: the subclasses write their property and copy it into `from` or `to`.
    void OnUpdate(float factor, bool isFinished);
    void SetStartToCurrentValue();
    void SetEndToCurrentValue();
    void BaseOnUpdate(float, bool) {}
    void BaseSetStartToCurrentValue() {}
    void BaseSetEndToCurrentValue() {}

    // A ready, enabled tween of class T on the object: its first one of group 0, or a new one.
    template <class T>
    static T* Begin(OrrinEngine::GameObject* go, float duration)
    {
        return reinterpret_cast<T*>(BeginOfType(go, duration, ScriptRuntime::TypeObjectOf<T>()));
    }

    // `Begin` towards `value` from the current value; a duration of 0 or less applies it at once and leaves the
    // tween disabled.
    template <class T, class V>
    static T* BeginTowards(OrrinEngine::GameObject* go, float duration, V value)
    {
        return AimTowards(Begin<T>(go, duration), duration, value);
    }
    // The same for a tween already begun (null stays null).
    template <class T, class V>
    static T* AimTowards(T* comp, float duration, V value)
    {
        if (!comp)
            return nullptr;
        comp->from = comp->get_value();
        comp->to = value;
        return JumpIfInstant(comp, duration);
    }
    template <class T>
    static T* JumpIfInstant(T* comp, float duration)
    {
        if (duration <= 0.0f)
        {
            comp->Sample(1.0f, true);
            comp->set_enabled(false);
        }
        return comp;
    }

    static float BounceLogic(float val);
    // With `updateTable`, the nearest table on the object or above lays out again; with none, `updateTable` is
    // cleared.
    static void RepositionTable(OrrinEngine::GameObject* go, bool& updateTable, UITable*& table);

    Method method = Method::Linear;
    Style style = Style::Once;
    OrrinEngine::AnimationCurve* animationCurve = nullptr;
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    bool steeperCurves = false;
    int32_t tweenGroup = 0;
    EventDelegate::List* onFinished = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* callWhenFinished = nullptr;
    bool mStarted = false;
    float mStartTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    EventDelegate::List* mTemp = nullptr;

    // The tween whose finish notification is running, null otherwise.
    static inline UITweener* current = nullptr;

private:
    void Finish();
    void NotifyFinished();
    static UITweener* BeginOfType(OrrinEngine::GameObject* go, float duration, System::Type* type);
};

}
