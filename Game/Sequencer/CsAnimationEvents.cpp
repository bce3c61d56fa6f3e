/*
 * Plays and scrubs legacy animation clips on an event's affected object. Each event looks the
 * Animation component up again on every call instead of keeping it, then addresses its clips by
 * name. FireEvent starts or prepares a clip, ProcessEvent brings the component in line with the
 * running time, and StopEvent stops the component. Missing pieces are treated differently on the
 * two paths: firing logs and gives up when there is no component, while the scrubbing events add
 * the component or clip and log an error. The blocks at the end register the classes, their fields
 * and their overrides with the script runtime.
 */
#include "Game/Sequencer/CsAnimationEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <initializer_list>
#include <string>

namespace RevuRizad
{

using OrrinEngine::Animation;
using OrrinEngine::AnimationClip;
using OrrinEngine::AnimationState;
using ScriptRuntime::Ref;

namespace
{
// Folds three cases into one null result: no affected object, no component, and a component that
// is no longer alive. Callers can then use a plain null test.
Animation* AnimationOf(CsEventBase* event)
{
    OrrinEngine::GameObject* affected = event->get_AffectedObject();
    if (!affected)
        return nullptr;
    Animation* animation = affected->GetComponent<Animation>().Get();
    return Game::ObjectAlive(animation) ? animation : nullptr;
}

// The name is the key for a clip throughout these events: AddClip stores the clip under it, and
// get_Item, Play and CrossFade look it up by it.
System::String* NameOf(AnimationClip* clip)
{
    return Ref<AnimationClip>(clip)->get_name();
}

// Adds what processing needs and is missing, saying so: the component, then each clip's state.
Animation* EnsureAnimation(CsEventBase* event, std::initializer_list<AnimationClip*> clips)
{
    Animation* animation = AnimationOf(event);
    if (!animation)
    {
        Ref<OrrinEngine::GameObject> affected(event->get_AffectedObject());
        // The message names the first clip only, so the list must hold at least one clip. The
        // callers pass one or two.
        Game::GameLogError("Trying to play an animation : " + CsText(NameOf(*clips.begin())) +
                           " but : " + CsText(affected->ToString()) +
                           " doesn't have an animation component, we will add one, this time, though you should add it "
                           "manually");
        animation = affected->AddComponent<Animation>().Get();
    }
    for (AnimationClip* clip : clips)
    {
        // Presence is judged by name alone, so a different clip already listed under the same name
        // counts as present and this one is not added.
        if (animation->get_Item(NameOf(clip)))
            continue;
        Game::GameLogError(
            "Trying to play an animation : " + CsText(NameOf(clip)) +
            " but it isn't in the animation list. I will add it, this time, though you should add it manually.");
        animation->AddClip(clip, NameOf(clip));
    }
    return animation;
}

// The component to play the clip on, or null after saying which is missing; `who` names the caller.
Animation* AnimationToPlay(CsEventBase* event, AnimationClip* clip, const char* who)
{
    // The clip is checked before the component, so when both are missing only the clip is
    // reported.
    if (!Game::ObjectAlive(clip))
    {
        Game::GameLog(std::string("Attempting to play an animation on a GameObject but you haven't given the event an "
                                  "animation clip from ") +
                      who + "::FireEvent");
        return nullptr;
    }
    Animation* animation = AnimationOf(event);
    if (!animation)
        Game::GameLog(
            std::string("Attempting to play an animation on a GameObject without an Animation Component from ") + who +
            ".FireEvent");
    return animation;
}

// Stop is called without a clip name, so it is not limited to the clip this event started. With no
// live component it does nothing and logs nothing.
void StopAnimation(CsEventBase* event)
{
    if (Animation* animation = AnimationOf(event))
        animation->Stop();
}
} // namespace

void CsSampleAnimationClip(Animation* animation, System::String* name, OrrinEngine::WrapMode wrapMode, float speed,
                           float runningTime)
{
    // Scrubbing calls this repeatedly, so a clip that is already playing is not started again. It
    // also keeps its current wrap mode, which is set only on this path.
    if (!animation->IsPlaying(name))
    {
        animation->set_wrapMode(wrapMode);
        animation->Play(name);
    }
    Ref<AnimationState> state(animation->get_Item(name));
    state->set_speed(speed);
    // The running time is in sequence seconds and is scaled to clip seconds: 2 seconds into the
    // event at speed 1.5 poses the clip at 3 seconds.
    state->set_time(runningTime * speed);
    // The state is enabled just for the Sample call and disabled straight after, so the pose comes
    // from the time set here and not from the clip running on by itself.
    state->set_enabled(true);
    animation->Sample();
    state->set_enabled(false);
}

void CsPlayAnimEvent::Update()
{
    // A faster clip needs a shorter event: a 3 second clip at speed 2 gives a duration of 1.5
    // seconds. A looping clip has no natural end, so its duration is left as it was set.
    if (wrapMode != OrrinEngine::WrapMode::Loop && Game::ObjectAlive(animationClip))
        set_Duration(animationClip->get_length() / playbackSpeed);
}

void CsPlayAnimEvent::FireEvent()
{
    Animation* animation = AnimationToPlay(this, animationClip, "CsPlayAnimEvent");
    if (!animation)
        return;
    animation->set_wrapMode(wrapMode);
    animation->Play(NameOf(animationClip));
    // The lookup gives null when the clip is not in the component's list. Firing does not add it;
    // ProcessEvent does, through EnsureAnimation.
    if (AnimationState* state = animation->get_Item(NameOf(animationClip)))
        state->set_speed(playbackSpeed);
}

void CsPlayAnimEvent::ProcessEvent(float runningTime)
{
    if (!Game::ObjectAlive(animationClip))
        return;
    // EnsureAnimation runs first because the sampling looks the clip's state up by name and uses
    // it without a null check.
    CsSampleAnimationClip(EnsureAnimation(this, {animationClip}), NameOf(animationClip), wrapMode, playbackSpeed,
                          runningTime);
}

void CsPlayAnimEvent::StopEvent()
{
    StopAnimation(this);
}

void CsPlayAdvancedAnimEvent::Update()
{
    // Same rule as in CsPlayAnimEvent: a 3 second clip at speed 0.5 lasts 6 seconds, and a looping
    // clip keeps its set duration.
    if (wrapMode != OrrinEngine::WrapMode::Loop && Game::ObjectAlive(animationClip))
        set_Duration(animationClip->get_length() / playbackSpeed);
}

// Shared by FireEvent and ProcessEvent, so a clip starts the same way whether the event is fired
// or entered by scrubbing.
void CsPlayAdvancedAnimEvent::StartClip(Animation* animation, System::String* name)
{
    if (crossFadeAnimation)
        animation->CrossFade(name);
    else
        animation->Play(name);
}

// Leaves the state's time and enabled flag alone; the callers set those themselves.
void CsPlayAdvancedAnimEvent::Configure(AnimationState* state)
{
    state->set_weight(animationWeight);
    state->set_blendMode(blendMode);
    state->set_layer(animationLayer);
    state->set_speed(playbackSpeed);
}

void CsPlayAdvancedAnimEvent::FireEvent()
{
    Animation* animation = AnimationToPlay(this, animationClip, "CsPlayAdvancedAnimEvent");
    if (!animation)
        return;
    animation->set_wrapMode(wrapMode);
    StartClip(animation, NameOf(animationClip));
    if (AnimationState* state = animation->get_Item(NameOf(animationClip)))
    {
        state->set_enabled(true);
        Configure(state);
    }
}

void CsPlayAdvancedAnimEvent::ProcessEvent(float runningTime)
{
    if (!Game::ObjectAlive(animationClip))
        return;
    Animation* animation = EnsureAnimation(this, {animationClip});
    System::String* name = NameOf(animationClip);
    // Covers a jump into the middle of the event, where the clip may not have been started by
    // FireEvent.
    if (!animation->IsPlaying(name))
    {
        animation->set_wrapMode(wrapMode);
        StartClip(animation, name);
    }
    // The settings are applied on every pass, so edits to weight, layer, blend mode or speed show
    // while scrubbing.
    Ref<AnimationState> state(animation->get_Item(name));
    Configure(state.Get());
    state->set_time(runningTime * playbackSpeed);
    // Unlike CsSampleAnimationClip, this leaves the state enabled after sampling, so it stays part
    // of the component's blend.
    state->set_enabled(true);
    animation->Sample();
}

void CsPlayAdvancedAnimEvent::StopEvent()
{
    StopAnimation(this);
}

void CsBlendAnimEvent::Update()
{
    // Only a negative duration is replaced; zero or more is kept as set.
    if (duration < 0.0f)
        set_Duration(2.0f);
}

void CsBlendAnimEvent::FireEvent()
{
    Animation* animation = AnimationOf(this);
    if (!animation)
    {
        Game::GameLog("The affected object has no Animation component, from CsBlendAnimEvent::FireEvent");
        return;
    }
    // The source clip loops so that it can fill the time up to the blend point, however short it
    // is.
    animation->set_wrapMode(OrrinEngine::WrapMode::Loop);
    animation->Play(NameOf(animationClipSource));
}

void CsBlendAnimEvent::ProcessEvent(float runningTime)
{
    if (!Game::ObjectAlive(animationClipSource) || !Game::ObjectAlive(animationClipDest))
        return;
    Animation* animation = EnsureAnimation(this, {animationClipSource, animationClipDest});
    // With blendPoint at 1, a running time of 0.5 fades to the source and 1.0 already fades to the
    // destination, since the comparison includes the point itself. Scrubbing back below it fades
    // to the source again.
    animation->CrossFade(NameOf(runningTime >= blendPoint ? animationClipDest : animationClipSource));
}

void CsBlendAnimEvent::StopEvent()
{
    StopAnimation(this);
}

void CsBlendAnimNoScrubEvent::Update()
{
    // A negative duration means not set and takes the clip's length; without a live clip it stays
    // negative.
    if (duration < 0.0f && Game::ObjectAlive(blendedAnimation))
        set_Duration(blendedAnimation->get_length());
}

void CsBlendAnimNoScrubEvent::FireEvent()
{
    Animation* animation = AnimationOf(this);
    if (!animation)
    {
        Game::GameLog("The affected object has no Animation component, from CsBlendAnimNoScrubEvent::FireEvent");
        return;
    }
    // Firing only prepares the state, to play once on layer 1. The fade itself starts in
    // ProcessEvent. A clip missing from the component is skipped without a message.
    if (AnimationState* state = animation->get_Item(NameOf(blendedAnimation)))
    {
        state->set_wrapMode(OrrinEngine::WrapMode::Once);
        state->set_layer(1);
    }
}

// The running time is ignored, so the clip is faded in but never posed at a given time. Neither
// the component nor the clip is added here when missing.
void CsBlendAnimNoScrubEvent::ProcessEvent(float)
{
    if (!Game::ObjectAlive(blendedAnimation))
        return;
    if (Animation* animation = AnimationOf(this))
        animation->CrossFade(NameOf(blendedAnimation));
}

void CsBlendAnimNoScrubEvent::StopEvent()
{
    StopAnimation(this);
}

} // namespace RevuRizad

SCRIPT_DEFINE_CLASS(RevuRizad::CsPlayAnimEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPlayAnimEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Play Animation (Legacy)", "Animation (Legacy)/Play Animation");
    SCRIPT_FIELD(animationClip);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(playbackSpeed);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPlayAdvancedAnimEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPlayAdvancedAnimEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Play Advanced Animation (Legacy)", "Animation (Legacy)/Play Animation Advanced");
    SCRIPT_FIELD(animationClip);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(blendMode);
    SCRIPT_FIELD(playbackSpeed);
    SCRIPT_FIELD(animationWeight);
    SCRIPT_FIELD(animationLayer);
    SCRIPT_FIELD(crossFadeAnimation);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(StopEvent);
    // Of the four events here, only this one overrides EndEvent. It forwards to StopEvent, so the
    // animation stops when the event ends as well as when it is stopped.
    CS_OVERRIDE(EndEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsBlendAnimEvent, RevuRizad::CsEventBase, "RevuRizad", "CsBlendAnimEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Blend Animation (Legacy)", "Animation (Legacy)/Blend Animation");
    SCRIPT_FIELD(animationClipSource);
    SCRIPT_FIELD(animationClipDest);
    SCRIPT_FIELD(blendPoint);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsBlendAnimNoScrubEvent, RevuRizad::CsEventBase, "RevuRizad", "CsBlendAnimNoScrubEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Blend Animation No Scrub (Legacy)", "Animation (Legacy)/Blend Animation No Scrub");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(blendedAnimation);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(StopEvent);
}
