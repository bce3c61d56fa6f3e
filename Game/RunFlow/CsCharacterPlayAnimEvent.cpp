/*
 * Plays a clip on the live hero, either by starting real playback in FireEvent or by sampling a
 * pose at a given time in ProcessEvent. FireEvent has to come first, because it looks up the clip
 * that Update and ProcessEvent rely on; without a clip both do nothing. Update keeps the event's
 * length in step with the clip, and StopEvent halts the hero's animation component.
 */
#include "Game/RunFlow/CsCharacterPlayAnimEvent.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Sequencer/CsAnimationEvents.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

using OrrinEngine::Animation;
using OrrinEngine::AnimationClip;
using OrrinEngine::AnimationState;
using OrrinEngine::Object;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

namespace
{
// Gives null both for a missing hero and for a hero without a manager, so callers need a single
// test.
AnimationManager* CsCharacterPlayAnimEventManager()
{
    GrumHero* hero = GrumHero::Live();
    if (hero == nullptr || !Object::op_Implicit(hero->get_GrumAnimationManager()))
        return nullptr;
    return hero->get_GrumAnimationManager();
}

void CsCharacterPlayAnimEventError(System::String* text)
{
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(text));
}
}

void CsCharacterPlayAnimEvent::FireEvent()
{
    AnimationManager* manager = CsCharacterPlayAnimEventManager();
    if (manager == nullptr)
        return;
    // Stored before it is tested, so a failed lookup also replaces the clip of an earlier firing.
    animationClip = manager->FindAnimationClip(animationName);
    if (!Object::op_Implicit(animationClip))
        return;
    Animation* animation = manager->m_Animation;
    if (!Object::op_Implicit(animation))
    {
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
            Literal<"Attempting to play an animation on a GameObject without an Animation Component from "
                    "CsPlayAnimEvent.FireEvent">()));
        return;
    }
    animation->set_wrapMode(wrapMode);
    // From here on the clip's own name is the key, since the name the manager was asked for need
    // not be the same.
    System::String* name = animationClip->get_name();
    animation->Play(name);
    // The speed belongs to this clip's state, unlike the wrap mode, which is set on the whole
    // component. With no state under that name the speed is skipped.
    if (AnimationState* state = animation->get_Item(name))
        state->set_speed(playbackSpeed);
}

void CsCharacterPlayAnimEvent::Update()
{
    // A 3 second clip at speed 1.5 gives a duration of 2 seconds, and at 0.5 it gives 6. This is
    // worked out again on every Update, so a changed speed or clip is picked up; a looping event
    // keeps the duration it was given.
    if (wrapMode != OrrinEngine::WrapMode::Loop && Object::op_Implicit(animationClip))
        set_Duration(animationClip->get_length() / playbackSpeed);
}

void CsCharacterPlayAnimEvent::ProcessEvent(float runningTime)
{
    AnimationManager* manager = CsCharacterPlayAnimEventManager();
    if (manager == nullptr || !Object::op_Implicit(animationClip))
        return;
    System::String* name = animationClip->get_name();
    Animation* animation = manager->m_Animation;
    if (!Object::op_Implicit(animation))
    {
        Ref<OrrinEngine::GameObject> affected(get_AffectedObject());
        CsCharacterPlayAnimEventError(System::String::Concat(
            Literal<"Trying to play an animation : ">(), name, Literal<" but : ">(),
            System::String::Concat(affected->ToString(),
                                   Literal<" doesn't have an animation component, we will add one, this time, though "
                                           "you should add it manually">())));
        animation = affected->AddComponent<Animation>().Get();
    }
    // The pose is sampled by name, so the clip has to be listed on the component. Once added it is
    // found on later calls, and the message is not repeated for every sample.
    if (!animation->get_Item(name))
    {
        CsCharacterPlayAnimEventError(System::String::Concat(
            Literal<"Trying to play an animation : ">(), name,
            Literal<" but it isn't in the animation list. I will add it, this time, though you should add it "
                    "manually.">()));
        animation->AddClip(animationClip, name);
    }
    RevuRizad::CsSampleAnimationClip(animation, name, wrapMode, playbackSpeed, runningTime);
}

void CsCharacterPlayAnimEvent::StopEvent()
{
    // The affected object only decides whether to stop at all; what is stopped is the hero's
    // component.
    if (!Object::op_Implicit(get_AffectedObject()))
        return;
    if (AnimationManager* manager = CsCharacterPlayAnimEventManager(); manager && Object::op_Implicit(manager->m_Animation))
        manager->m_Animation->Stop();
}

}

SCRIPT_DEFINE_CLASS(Game::CsCharacterPlayAnimEvent, RevuRizad::CsEventBase, "", "CsCharacterPlayAnimEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Play Character Animation", "Animation (Legacy)/Play Character Animation");
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(playbackSpeed);
    // Not saved with the event, because FireEvent finds it again from animationName.
    SCRIPT_FIELD(animationClip, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Update);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(StopEvent);
}
