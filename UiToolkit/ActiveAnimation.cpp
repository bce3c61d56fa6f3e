#include "UiToolkit/ActiveAnimation.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/AnimationOrTweenNotify.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

namespace UiToolkit
{

using OrrinEngine::AnimationState;

namespace
{
bool ActiveAnimationStateMatches(AnimationState* state, System::String* clipName)
{
    return IsEmpty(clipName) || System::String::op_Equality(state->get_name(), clipName);
}

template <class F>
void ForEachAnimationState(OrrinEngine::Animation* anim, F f)
{
    const int32_t count = anim->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptRuntime::Ref<AnimationState> state(anim->GetStateAtIndex(i));
        if (state.Get())
            f(state.Get());
    }
}
}

ActiveAnimation::ActiveAnimation()
{
    onFinished = ScriptRuntime::New<EventDelegate::List>();
    mClip = System::String::New("");
}

bool ActiveAnimation::get_isPlaying()
{
    if (!Exists(mAnim))
        return false;
    bool playing = false;
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (!mAnim->IsPlaying(state->get_name()))
            return;
        if (mLastDirection == Direction::Forward)
            playing = playing || state->get_time() < state->get_length();
        else if (mLastDirection == Direction::Reverse)
            playing = playing || state->get_time() > 0.0f;
        else
            playing = true;
    });
    return playing;
}

void ActiveAnimation::Reset()
{
    if (!Exists(mAnim))
        return;
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (mLastDirection == Direction::Reverse)
            state->set_time(state->get_length());
        else if (mLastDirection == Direction::Forward)
            state->set_time(0.0f);
    });
}

void ActiveAnimation::Finish()
{
    if (!Exists(mAnim))
        return;
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (mLastDirection == Direction::Forward)
            state->set_time(state->get_length());
        else if (mLastDirection == Direction::Reverse)
            state->set_time(0.0f);
    });
    mAnim->Sample();
}

void ActiveAnimation::Start()
{
    AnimationOrTweenPreferDelegates(this);
}

void ActiveAnimation::Play(System::String* clipName, Direction playDirection)
{
    if (playDirection == Direction::Toggle)
        playDirection = mLastDirection != Direction::Forward ? Direction::Forward : Direction::Reverse;
    if (!Exists(mAnim))
        return;
    // The driver advances time itself.
    set_enabled(true);
    mAnim->set_enabled(false);
    if (IsEmpty(clipName))
    {
        if (!mAnim->get_isPlaying())
            mAnim->Play();
    }
    else if (!mAnim->IsPlaying(clipName))
        mAnim->Play(clipName);
    const float sign = float(int32_t(playDirection));
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (!ActiveAnimationStateMatches(state, clipName))
            return;
        const float speed = std::fabs(state->get_speed());
        state->set_speed(speed * sign);
        if (playDirection == Direction::Reverse && state->get_time() == 0.0f)
            state->set_time(state->get_length());
        else if (playDirection == Direction::Forward && state->get_time() == state->get_length())
            state->set_time(0.0f);
    });
    mLastDirection = playDirection;
    mNotify = true;
    mAnim->Sample();
}

ActiveAnimation* ActiveAnimation::Play(OrrinEngine::Animation* anim, System::String* clipName, Direction playDirection,
                                       AnimationOrTweenEnableCondition enableBeforePlay,
                                       AnimationOrTweenDisableCondition disableCondition)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = anim->get_gameObject();
    if (!DORUTools::GetActive(go.Get()))
    {
        if (enableBeforePlay != AnimationOrTweenEnableCondition::EnableThenPlay)
            return nullptr;
        DORUTools::SetActive(go.Get(), true);
        // The panels draw in the same frame.
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIPanel*>> panels(reinterpret_cast<ScriptRuntime::ArrayOf<UIPanel*>*>(
            go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIPanel>(), false)));
        for (UIPanel* panel : *panels)
            panel->Refresh();
    }
    ActiveAnimation* aa = go->GetComponent<ActiveAnimation>().Get();
    if (!Exists(aa))
        aa = go->AddComponent<ActiveAnimation>().Get();
    aa->mAnim = anim;
    aa->mDisableDirection = Direction(int32_t(disableCondition));
    aa->onFinished->Clear();
    aa->Play(clipName, playDirection);
    if (Exists(aa->mAnim))
        aa->mAnim->Sample();
    return aa;
}

void ActiveAnimation::Update()
{
    const float delta = RealTime::get_deltaTime();
    if (delta == 0.0f)
        return;
    if (!Exists(mAnim))
    {
        set_enabled(false);
        return;
    }
    bool playing = false;
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (!mAnim->IsPlaying(state->get_name()))
            return;
        const float step = state->get_speed() * delta;
        state->set_time(state->get_time() + step);
        if (step < 0.0f)
        {
            if (state->get_time() > 0.0f)
                playing = true;
            else
                state->set_time(0.0f);
        }
        else if (state->get_time() < state->get_length())
            playing = true;
        else
            state->set_time(state->get_length());
    });
    mAnim->Sample();
    if (playing)
        return;
    set_enabled(false);
    AnnounceEnd();
}

void ActiveAnimation::AnnounceEnd()
{
    if (!mNotify)
        return;
    mNotify = false;
    AnimationOrTweenAnnounce(this, false);
    if (mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection)
        DORUTools::SetActive(get_gameObject().Get(), false);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::ActiveAnimation, OrrinEngine::ScriptBehaviour, "", "ActiveAnimation",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::ActiveAnimation;
    using Direction = UiToolkit::AnimationOrTweenDirection;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    SCRIPT_FIELD(mAnim, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastDirection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDisableDirection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNotify, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mClip, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isPlaying);
    builder.Method<static_cast<void (Self::*)(System::String*, Direction)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, System::String*, Direction,
                                         UiToolkit::AnimationOrTweenEnableCondition,
                                         UiToolkit::AnimationOrTweenDisableCondition)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, System::String*, Direction)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, Direction)>(&Self::Play)>("Play");
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}
