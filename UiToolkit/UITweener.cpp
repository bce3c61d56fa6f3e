/*
 * Advances a factor between 0 and 1 over time, eases it, and hands the result to a virtual hook
 * that subclasses use to write a property. Update adds the signed rate to mFactor, folds or ends
 * it according to style, and passes it to Sample, which applies the easing method, then the curve,
 * then OnUpdate. The sign of mAmountPerDelta is the direction; Play, Toggle and the ping-pong
 * branch change it, so the rate is read through get_amountPerDelta, which follows changes of
 * duration. A Once tween ends in Finish, which samples the end, notifies and disables.
 */
#include "UiToolkit/UITweener.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>
#include <string>

namespace UiToolkit
{

namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Two keys with inner tangents of 1 give a straight line from (0, 0) to (1, 1), so the curve
// leaves the eased value as it is. Each call makes a new curve, so editing one tween's curve does
// not touch another's.
OrrinEngine::AnimationCurve* NewDefaultTweenCurve()
{
    auto* keys = OrrinEngine::AnimationCurve::KeyArray::New(2);
    keys->Data()[0] = OrrinEngine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f);
    keys->Data()[1] = OrrinEngine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f);
    return ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys);
}

// Expects val in 0..1. Halfway, EaseIn gives 0.25 when steeper and about 0.29 by sine; EaseOut
// gives 0.75 and about 0.71.
float EaseTweenFactor(TweenMethod method, bool steeper, float val)
{
    switch (method)
    {
    case TweenMethod::EaseIn:
        if (steeper)
            return val * val;
        return std::sin((1.0f - val) * -kHalfPi) + 1.0f;
    case TweenMethod::EaseOut:
        if (steeper)
            return 1.0f - (1.0f - val) * (1.0f - val);
        return std::sin(val * kHalfPi);
    case TweenMethod::EaseInOut:
        if (steeper)
        {
            // Works on the distance from the middle and puts the sign back: 0.25 gives v = -0.5, u
            // = 0.5 and a result of 0.125; 0.75 gives 0.875.
            const float v = 2.0f * val - 1.0f;
            const float s = OrrinEngine::Mathf::Sign(v);
            const float u = 1.0f - std::fabs(v);
            return s * (1.0f - u * u) * 0.5f + 0.5f;
        }
        return val - std::sin(val * kTwoPi) / kTwoPi;
    // BounceIn bounces near the end of the run; BounceOut is its mirror image and bounces near the
    // start: at 0.5 they give about 0.766 and 0.234.
    case TweenMethod::BounceIn:
        return UITweener::BounceLogic(val);
    case TweenMethod::BounceOut:
        return 1.0f - UITweener::BounceLogic(1.0f - val);
    case TweenMethod::Linear:
        break;
    }
    return val;
}
}

UITweener::UITweener()
{
    animationCurve = NewDefaultTweenCurve();
    onFinished = ScriptRuntime::New<EventDelegate::List>();
}

// Recomputes the rate only when duration differs from the cached mDuration: 0.5 seconds gives 2
// per second, and zero or less gives 1000. The old sign is multiplied back in so that a reversed
// tween stays reversed.
float UITweener::get_amountPerDelta()
{
    if (mDuration != duration)
    {
        mDuration = duration;
        const float d = duration > 0.0f ? 1.0f / duration : 1000.0f;
        mAmountPerDelta = std::fabs(d) * OrrinEngine::Mathf::Sign(mAmountPerDelta);
    }
    return mAmountPerDelta;
}

// Stores the clamped factor without sampling, so the property follows at the next Update or
// Sample.
void UITweener::set_tweenFactor(float value)
{
    mFactor = OrrinEngine::Mathf::Clamp01(value);
}

void UITweener::Reset()
{
    if (mStarted)
        return;
    SetStartToCurrentValue();
    SetEndToCurrentValue();
}

// The first update after mStarted was cleared fixes the start time, so the delay counts again
// after a disable or a ResetToBeginning. Until that time neither the factor nor the property
// changes.
void UITweener::Update()
{
    const float delta = ignoreTimeScale ? OrrinEngine::Time::get_unscaledDeltaTime() : OrrinEngine::Time::get_deltaTime();
    const float time = ignoreTimeScale ? OrrinEngine::Time::get_unscaledTime() : OrrinEngine::Time::get_time();
    if (!mStarted)
    {
        mStarted = true;
        mStartTime = time + delay;
    }
    if (time < mStartTime)
        return;
    mFactor += get_amountPerDelta() * delta;
    if (style == Style::Loop)
    {
        if (mFactor > 1.0f)
            mFactor -= std::floor(mFactor);
    }
    else if (style == Style::PingPong)
    {
        // Reflects the overshoot and turns round: 1.25 becomes 0.75 going down, -0.25 becomes 0.25
        // going up. Dropping whole turns keeps the result in range even after a very long frame.
        if (mFactor > 1.0f)
        {
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        }
        else if (mFactor < 0.0f)
        {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }
    // The comparisons are strict, so a factor of exactly 1 is sampled as an ordinary step and the
    // tween finishes on the next update.
    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f))
        Finish();
    else
        Sample(mFactor, false);
}

void UITweener::Finish()
{
    // Clamped first because the test at the end compares with exactly 0 and 1. The final value is
    // written before the notification, so listeners already see it.
    mFactor = OrrinEngine::Mathf::Clamp01(mFactor);
    Sample(mFactor, true);
    // A tween that finishes while another one's listeners run tells nobody.
    if (!OrrinEngine::Object::op_Implicit(current))
    {
        UITweener* before = current;
        current = this;
        NotifyFinished();
        current = before;
    }
    // Tested after the listeners ran: one that reversed the tween has changed the sign or the
    // factor, and the tween then stays enabled unless its duration is 0.
    if (duration == 0.0f || (mFactor == 1.0f && mAmountPerDelta > 0.0f) || (mFactor == 0.0f && mAmountPerDelta < 0.0f))
        set_enabled(false);
}

// Swaps in an empty list before running the old one, so a listener added during the run is kept
// but not called this time. With A persistent, B one-shot and C added by A, the list ends as C, A.
void UITweener::NotifyFinished()
{
    if (onFinished)
    {
        mTemp = onFinished;
        onFinished = ScriptRuntime::New<EventDelegate::List>();
        EventDelegate::Execute(mTemp);
        // Persistent listeners go back after any that were added while the list ran; one-shot ones are dropped.
        ScriptRuntime::Ref<EventDelegate::List> ran(mTemp);
        for (int32_t i = 0; i < ran->get_Count(); ++i)
        {
            EventDelegate* del = ran->get_Item(i);
            if (del && !del->oneShot)
                EventDelegate::Add(onFinished, del, false);
        }
        mTemp = nullptr;
    }
    // Sent after the delegates, with the tween as argument; a receiver without such a method is no
    // error.
    if (eventReceiver && !System::String::IsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, reinterpret_cast<System::Object*>(this),
                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

// Also removes from the list being run, otherwise NotifyFinished would put the listener back
// afterwards.
void UITweener::RemoveOnFinished(EventDelegate* del)
{
    if (onFinished)
        onFinished->Remove(del);
    if (mTemp)
        mTemp->Remove(del);
}

// Both references are the caller's cache: a found table is reused on later calls, and a failed
// search switches the flag off so that it is not repeated.
void UITweener::RepositionTable(OrrinEngine::GameObject* go, bool& updateTable, UITable*& table)
{
    if (!updateTable)
        return;
    if (!Exists(table))
    {
        table = DORUTools::FindInParents<UITable>(go);
        if (!Exists(table))
        {
            updateTable = false;
            return;
        }
    }
    table->set_repositionNow(true);
}

// Four parabolas. The later three have their low points at 0.545454, 0.818181 and 0.9545454, at
// heights 0.75, 0.9375 and 0.984375; an input of 1 ends at 1.
float UITweener::BounceLogic(float val)
{
    // The first segment's factor differs from the others' (it ends a little above 1).
    if (val < 0.363636f)
        return 7.5685f * val * val;
    if (val < 0.727272f)
    {
        val -= 0.545454f;
        return 7.5625f * val * val + 0.75f;
    }
    if (val < 0.90909f)
    {
        val -= 0.818181f;
        return 7.5625f * val * val + 0.9375f;
    }
    val -= 0.9545454f;
    return 7.5625f * val * val + 0.984375f;
}

// The curve is evaluated at the eased value, not at the raw factor. Its result is not clamped, so
// a curve may overshoot 0..1.
void UITweener::Sample(float factor, bool isFinished)
{
    float val = EaseTweenFactor(method, steeperCurves, OrrinEngine::Mathf::Clamp01(factor));
    if (animationCurve)
        val = animationCurve->Evaluate(val);
    OnUpdate(val, isFinished);
}

// Continues from the present factor, so reversing midway runs back from there. Enabling comes
// before Update, because that first step may already finish the tween and disable it.
void UITweener::Play(bool forward)
{
    mAmountPerDelta = std::fabs(get_amountPerDelta());
    if (!forward)
        mAmountPerDelta = -mAmountPerDelta;
    set_enabled(true);
    Update();
}

void UITweener::ResetToBeginning()
{
    mStarted = false;
    mFactor = get_amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

// Flips the direction in mid-run, while at factor 0 the tween always goes forward. Unlike Play it
// takes no step at once.
void UITweener::Toggle()
{
    if (mFactor > 0.0f)
        mAmountPerDelta = -get_amountPerDelta();
    else
        mAmountPerDelta = std::fabs(get_amountPerDelta());
    set_enabled(true);
}

void UITweener::OnUpdate(float factor, bool isFinished)
{
    ScriptRuntime::CallVirtual<&UITweener::BaseOnUpdate>(reinterpret_cast<System::Object*>(this), factor, isFinished);
}

void UITweener::SetStartToCurrentValue()
{
    ScriptRuntime::CallVirtual<&UITweener::BaseSetStartToCurrentValue>(reinterpret_cast<System::Object*>(this));
}

void UITweener::SetEndToCurrentValue()
{
    ScriptRuntime::CallVirtual<&UITweener::BaseSetEndToCurrentValue>(reinterpret_cast<System::Object*>(this));
}

// Prefers a component of group 0, because tweens in other groups may be running on the same
// object. A reused tween keeps its listeners, delay and easing method; only the fields set at the
// end are reset.
UITweener* UITweener::BeginOfType(OrrinEngine::GameObject* go, float duration, System::Type* type)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(go);
    auto* comp = reinterpret_cast<UITweener*>(object->GetComponent(type));
    if (OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(comp)) && comp->tweenGroup != 0)
    {
        comp = nullptr;
        auto* all = reinterpret_cast<ScriptRuntime::ArrayOf<UITweener*>*>(object->GetComponents(type));
        for (UITweener* candidate : *all)
            if (OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(candidate)) &&
                candidate->tweenGroup == 0)
            {
                comp = candidate;
                break;
            }
    }
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(comp)))
    {
        comp = reinterpret_cast<UITweener*>(object->AddComponent(type));
        if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(comp)))
        {
            const std::string text = std::string("Unable to add ") + type->get_Name()->ToUtf8() + " to " +
                                     object->get_name()->ToUtf8();
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(text)),
                                         reinterpret_cast<System::Object*>(go));
            return nullptr;
        }
    }
    comp->mStarted = false;
    // The duration has to be set before the rate is read, since get_amountPerDelta derives it from
    // this field.
    comp->duration = duration;
    comp->mFactor = 0.0f;
    comp->mAmountPerDelta = std::fabs(comp->get_amountPerDelta());
    comp->style = Style::Once;
    comp->animationCurve = NewDefaultTweenCurve();
    comp->eventReceiver = nullptr;
    comp->callWhenFinished = nullptr;
    comp->set_enabled(true);
    return comp;
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TweenMethod, "", "Method", UiToolkit::GetScriptImage, GRUM_ENUM_TweenMethod)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, TweenStyle, "", "Style", UiToolkit::GetScriptImage, GRUM_ENUM_TweenStyle)

SCRIPT_DEFINE_ABSTRACT_CLASS(UiToolkit::UITweener, OrrinEngine::ScriptBehaviour, "", "UITweener",
                             UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UITweener;
    SCRIPT_FIELD(method);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(animationCurve);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(steeperCurves);
    SCRIPT_FIELD(tweenGroup);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    // Play state is not serialized, so a loaded tween starts fresh.
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mStartTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDuration, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAmountPerDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mFactor, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTemp, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::current>("current");
    SCRIPT_METHOD(get_amountPerDelta);
    SCRIPT_METHOD(get_tweenFactor);
    SCRIPT_METHOD(get_direction);
    SCRIPT_METHOD(set_tweenFactor);
    SCRIPT_METHOD(SetOnFinished);
    SCRIPT_METHOD(AddOnFinished);
    SCRIPT_METHOD(RemoveOnFinished);
    SCRIPT_METHOD(Sample);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(PlayForward);
    SCRIPT_METHOD(PlayReverse);
    SCRIPT_METHOD(ResetToBeginning);
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(BounceLogic, kMethodPrivate);
    // The Base bodies are the defaults that subclasses override by these names; the public methods
    // of the same names only dispatch to them.
    builder.Virtual<&Self::BaseOnUpdate>("OnUpdate", kMethodFamily);
    builder.Virtual<&Self::BaseSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Virtual<&Self::BaseSetEndToCurrentValue>("SetEndToCurrentValue");
}
