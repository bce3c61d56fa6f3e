/*
 * Drives a legacy animation or an animator by hand, using real elapsed time, until it reaches the
 * end it is heading for. The static Play overloads ready the object, find or add its driver and
 * hand over to the member Play, which settles the direction, starting time and speed. Update then
 * moves the time on, clamps it and, once nothing is left to play, switches the driver off and
 * calls AnnounceEnd. mLastDirection is shared by all these steps: it decides which end counts as
 * finished, and where Reset and Finish go. mNotify allows one announcement for a play.
 */
#include "UiToolkit/ActiveAnimation.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/Animator.h"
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
// With an empty name every state matches, so Play then turns all of the animation's states, not
// one clip.
bool ActiveAnimationStateMatches(AnimationState* state, System::String* clipName)
{
    return IsEmpty(clipName) || System::String::op_Equality(state->get_name(), clipName);
}

template <class F>
void ForEachAnimationState(OrrinEngine::Animation* anim, F f)
{
    // The count is read once, so f must not add or remove states.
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

// Steps by a frame's delta rarely land exactly on an end: 1.04 becomes 1 and -0.02 becomes 0. The
// clamp is what lets get_isPlaying compare with exactly 0 and 1.
float ActiveAnimation::get_playbackTime()
{
    if (!Exists(mAnimator))
        return 0.0f;
    const float t = mAnimator->GetCurrentAnimatorStateInfo(0).get_normalizedTime();
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// Playing means there is still time left in the last direction. An animator is finished only at
// the end it is heading for, so one at 0 that goes forward still counts as playing.
bool ActiveAnimation::get_isPlaying()
{
    if (!Exists(mAnim))
    {
        if (!Exists(mAnimator))
            return false;
        const float t = get_playbackTime();
        return mLastDirection == Direction::Reverse ? t != 0.0f : t != 1.0f;
    }
    bool playing = false;
    // One unfinished state is enough. Going forward, a state at 1.0 of a length of 1.0 is done; in
    // reverse, one at 0 is.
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

// Reverse starts at the end, so a reset goes to the full length there and to 0 for Forward. Before
// any play the direction is Toggle: an animation's times then stay as they are, while an animator
// goes to 0.
void ActiveAnimation::Reset()
{
    if (!Exists(mAnim))
    {
        if (Exists(mAnimator))
            mAnimator->Play(mClip, 0, mLastDirection == Direction::Reverse ? 1.0f : 0.0f);
        return;
    }
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (mLastDirection == Direction::Reverse)
            state->set_time(state->get_length());
        else if (mLastDirection == Direction::Forward)
            state->set_time(0.0f);
    });
}

// The mirror of Reset, except that the animation's pose is sampled as well. It announces nothing
// and leaves mNotify alone.
void ActiveAnimation::Finish()
{
    if (!Exists(mAnim))
    {
        if (Exists(mAnimator))
            mAnimator->Play(mClip, 0, mLastDirection == Direction::Forward ? 1.0f : 0.0f);
        return;
    }
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (mLastDirection == Direction::Forward)
            state->set_time(state->get_length());
        else if (mLastDirection == Direction::Reverse)
            state->set_time(0.0f);
    });
    mAnim->Sample();
}

// Drops the older receiver pair when onFinished holds a valid delegate, so that AnnounceEnd does
// not notify through both.
void ActiveAnimation::Start()
{
    AnimationOrTweenPreferDelegates(this);
}

// An animation takes precedence over an animator; with neither, the call does nothing.
void ActiveAnimation::Play(System::String* clipName, Direction playDirection)
{
    // Toggle is resolved before anything else uses it: after Forward it means Reverse, and after
    // Reverse or on a fresh driver it means Forward. Below this line the direction is 1 or -1.
    if (playDirection == Direction::Toggle)
        playDirection = mLastDirection != Direction::Forward ? Direction::Forward : Direction::Reverse;
    if (!Exists(mAnim))
    {
        if (!Exists(mAnimator))
            return;
        // Turning round while the same state plays goes on from where it stands.
        if (get_enabled() && get_isPlaying() && System::String::op_Equality(mClip, clipName))
        {
            // UpdateAnimator takes the sign of its step from this field, so a state at 0.4 going
            // forward heads back to 0 from 0.4.
            mLastDirection = playDirection;
            return;
        }
        set_enabled(true);
        mNotify = true;
        mLastDirection = playDirection;
        mClip = clipName;
        // The last argument is the normalised starting time: 0 to run forward, 1 to run back.
        mAnimator->Play(clipName, 0, playDirection == Direction::Forward ? 0.0f : 1.0f);
        return;
    }
    // The driver advances time itself.
    set_enabled(true);
    mAnim->set_enabled(false);
    // Without a name, whatever already plays is kept, and the animation is started only when
    // nothing does.
    if (IsEmpty(clipName))
    {
        if (!mAnim->get_isPlaying())
            mAnim->Play();
    }
    else if (!mAnim->IsPlaying(clipName))
        mAnim->Play(clipName);
    // Toggle would give 0 here and stop the states, which is why it was resolved above.
    const float sign = float(int32_t(playDirection));
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (!ActiveAnimationStateMatches(state, clipName))
            return;
        // The speed may still be negative from an earlier reverse play. Taking its size first
        // turns -2 into 2 for Forward, and keeps a second Reverse at -2 instead of flipping it.
        const float speed = std::fabs(state->get_speed());
        state->set_speed(speed * sign);
        // Only a state resting at the wrong end is moved to the other one. A state at 0.3 of 1.0
        // keeps its time, so a turn halfway does not jump.
        if (playDirection == Direction::Reverse && state->get_time() == 0.0f)
            state->set_time(state->get_length());
        else if (playDirection == Direction::Forward && state->get_time() == state->get_length())
            state->set_time(0.0f);
    });
    mLastDirection = playDirection;
    mNotify = true;
    mAnim->Sample();
}

// Here IgnoreDisabledState refuses an inactive object just as DoNothing does; the animator
// overload skips this call for that value.
bool ActiveAnimation::ReadyObject(OrrinEngine::GameObject* go, AnimationOrTweenEnableCondition enableBeforePlay)
{
    if (DORUTools::GetActive(go))
        return true;
    if (enableBeforePlay != AnimationOrTweenEnableCondition::EnableThenPlay)
        return false;
    DORUTools::SetActive(go, true);
    // The panels draw in the same frame.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIPanel*>> panels(reinterpret_cast<ScriptRuntime::ArrayOf<UIPanel*>*>(
        go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIPanel>(), false)));
    for (UIPanel* panel : *panels)
        panel->Refresh();
    return true;
}

// An object's existing driver is reused, so a new play takes over from the one before. Callers
// must add their delegates after Play returns, because the list is emptied here.
ActiveAnimation* ActiveAnimation::DriverOn(OrrinEngine::GameObject* go,
                                           AnimationOrTweenDisableCondition disableCondition)
{
    ActiveAnimation* aa = go->GetComponent<ActiveAnimation>().Get();
    if (!Exists(aa))
        aa = go->AddComponent<ActiveAnimation>().Get();
    // The cast relies on both enums using the same numbers: DisableAfterReverse and Reverse are
    // both -1, and DoNotDisable becomes Toggle, 0.
    aa->mDisableDirection = Direction(int32_t(disableCondition));
    // Delegates of an earlier play are dropped.
    aa->onFinished->Clear();
    return aa;
}

ActiveAnimation* ActiveAnimation::Play(OrrinEngine::Animation* anim, System::String* clipName, Direction playDirection,
                                       AnimationOrTweenEnableCondition enableBeforePlay,
                                       AnimationOrTweenDisableCondition disableCondition)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = anim->get_gameObject();
    // Tested before DriverOn, so a refused play neither adds a driver nor clears the delegates of
    // an existing one.
    if (!ReadyObject(go.Get(), enableBeforePlay))
        return nullptr;
    ActiveAnimation* aa = DriverOn(go.Get(), disableCondition);
    aa->mAnim = anim;
    aa->PlayAndPose(clipName, playDirection);
    return aa;
}

ActiveAnimation* ActiveAnimation::Play(OrrinEngine::Animator* anim, System::String* clipName, Direction playDirection,
                                       AnimationOrTweenEnableCondition enableBeforePlay,
                                       AnimationOrTweenDisableCondition disableCondition)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = anim->get_gameObject();
    // IgnoreDisabledState has to bypass ReadyObject, which would return false for an inactive
    // object.
    if (enableBeforePlay != AnimationOrTweenEnableCondition::IgnoreDisabledState &&
        !ReadyObject(go.Get(), enableBeforePlay))
        return nullptr;
    ActiveAnimation* aa = DriverOn(go.Get(), disableCondition);
    aa->mAnimator = anim;
    aa->PlayAndPose(clipName, playDirection);
    return aa;
}

// The caller must have set mAnim or mAnimator first. Updating an animator by 0 evaluates the new
// state without moving its time.
void ActiveAnimation::PlayAndPose(System::String* clipName, Direction playDirection)
{
    Play(clipName, playDirection);
    // The pose shows at once, not only from the next update.
    if (Exists(mAnim))
        mAnim->Sample();
    else if (Exists(mAnimator))
        mAnimator->Update(0.0f);
}

void ActiveAnimation::UpdateAnimator(float delta)
{
    mAnimator->Update(mLastDirection == Direction::Reverse ? -delta : delta);
    if (get_isPlaying())
        return;
    mAnimator->set_enabled(false);
    // Switched off before the announcement, because a delegate may call Play and switch the driver
    // on again; the other order would stop that new play.
    set_enabled(false);
    AnnounceEnd();
}

// A frame with no elapsed time returns before the end is tested, so nothing finishes on it. A
// driver left with neither target switches itself off.
void ActiveAnimation::Update()
{
    const float delta = RealTime::get_deltaTime();
    if (delta == 0.0f)
        return;
    if (Exists(mAnimator))
    {
        UpdateAnimator(delta);
        return;
    }
    if (!Exists(mAnim))
    {
        set_enabled(false);
        return;
    }
    bool playing = false;
    ForEachAnimationState(mAnim, [&](AnimationState* state) {
        if (!mAnim->IsPlaying(state->get_name()))
            return;
        // The sign of the speed gives the direction. At speed -1 and a delta of 0.1, a state at
        // 0.05 goes to -0.05, is set back to 0 and no longer counts as playing.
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
    // Sampled before the end is handled, so the final, clamped pose is applied before the
    // delegates run.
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
    // Cleared before the delegates run: a Play made by one of them sets it again, and clearing it
    // later would lose that play's end.
    mNotify = false;
    AnimationOrTweenAnnounce(this, false);
    // Comes after the delegates, so it sees the direction and condition of a play they may have
    // started. Toggle here means the object is left active.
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
    // The play state from here to mClip is not serialised; only the delegates and the older
    // receiver pair are.
    SCRIPT_FIELD(mAnim, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastDirection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDisableDirection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNotify, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAnimator, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mClip, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_playbackTime);
    // Five overloads share the name Play, so each needs a cast to pick the one being registered.
    builder.Method<static_cast<void (Self::*)(System::String*, Direction)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, System::String*, Direction,
                                         UiToolkit::AnimationOrTweenEnableCondition,
                                         UiToolkit::AnimationOrTweenDisableCondition)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animator*, System::String*, Direction,
                                         UiToolkit::AnimationOrTweenEnableCondition,
                                         UiToolkit::AnimationOrTweenDisableCondition)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, System::String*, Direction)>(&Self::Play)>("Play");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Animation*, Direction)>(&Self::Play)>("Play");
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}
