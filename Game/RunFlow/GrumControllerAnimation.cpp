/*
 * Builds clip names from the hero's animation prefix and a bare move name, and passes them to the
 * animation manager. Setting a prefix goes further: it may store a different prefix than asked,
 * then sets the board's visibility, the movement sound and the trail to match. The movement sound
 * and its pool clip are kept on the hero so that the next change can stop them. The scripted
 * curve, boss entry and fade helpers only prepare the hero's fields or the front end and then
 * switch state or show a panel.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Track/Pools/Context.h"
#include "Game/RunFlow/AudioPool.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"

// The hero's clips by set and move, what a change of set does to the board, its sound and its trail, the scripted
// height curve and the screen fades of theme changes.

namespace Game
{

using ScriptRuntime::Literal;
using OrrinEngine::Object;
using System::String;

namespace
{
const char* AnimationPrefixName(eAnimationPrefix prefix)
{
#define GRUM_ANIMATION_PREFIX_NAME(name, value) #name,
    // The names come from the same list macro as the enum and are indexed by value, so the lookup
    // holds only while the values run from 0 without gaps in list order. A value outside the table
    // reads as "OnFoot".
    static const char* const kNames[] = {GRUM_ENUM_eAnimationPrefix(GRUM_ANIMATION_PREFIX_NAME)};
#undef GRUM_ANIMATION_PREFIX_NAME
    const int32_t index = int32_t(prefix);
    return index >= 0 && index < int32_t(sizeof(kNames) / sizeof(kNames[0])) ? kNames[index] : "OnFoot";
}
}

String* GrumClips::Name(String* move) const
{
    String* name = String::Concat(String::New(AnimationPrefixName(prefix)), Literal<"_">(), move);
    // Only these two sets may lack a clip of their own and borrow the on-foot one: SpringBoots
    // with move "Cycle" gives "SpringBoots_Cycle", or "OnFoot_Cycle" if the manager has no such
    // clip. Other sets keep their name even when the clip is absent.
    const bool fallsBack = prefix == eAnimationPrefix::RailOnFoot || prefix == eAnimationPrefix::SpringBoots;
    if (fallsBack && Object::op_Implicit(manager) && !manager->AnimationExists(name))
        name = String::Concat(Literal<"OnFoot_">(), move);
    return name;
}

void GrumClips::Play(String* move) const
{
    if (Object::op_Implicit(manager))
        manager->PlayAnimation(Name(move), false);
}

void GrumClips::PlayQueued(String* move) const
{
    if (Object::op_Implicit(manager))
        manager->PlayAnimation(ePLayType::CrossFadeQueue, Name(move));
}

void GrumClips::PlayInstant(String* move) const
{
    if (Object::op_Implicit(manager))
        manager->PlayAnimationInstant(Name(move));
}

bool GrumClips::IsPlaying(String* move) const
{
    return Object::op_Implicit(manager) && manager->IsPlaying(Name(move));
}

bool GrumClips::IsTypePlaying(String* move) const
{
    return Object::op_Implicit(manager) && manager->IsPlayingTypeOf(Name(move));
}

float GrumClips::Length(String* move) const
{
    // A result of 0 also stands for a missing manager, animation component or clip, so callers
    // must not divide by it unchecked.
    if (!Object::op_Implicit(manager) || !Object::op_Implicit(manager->m_Animation))
        return 0.0f;
    OrrinEngine::AnimationState* state = manager->m_Animation->get_Item(Name(move));
    return state != nullptr ? state->get_length() : 0.0f;
}

void GrumClips::Play(const char* move, bool instant) const
{
    if (instant)
        PlayInstant(String::New(move));
    else
        Play(String::New(move));
}

// Clips are filed under the current prefix ("Board_Cycle"), so the bare move name must go through it.
bool GrumClips::IsTypePlaying(const char* move) const
{
    return IsTypePlaying(String::New(move));
}

GrumClips ClipsOf(const GrumController& hero)
{
    // Takes the prefix as it is at the call, so ask again after changing it: SkateboardHit plays
    // "Hit" under the old prefix and queues "Cycle" under the new one.
    return {hero.m_GrumAnimationManager, hero.m_AnimationPrefix};
}

void GrumController::set_AnimationPrefix(eAnimationPrefix value)
{
    // Stored before the switches because the OnFoot case may replace it and the sound change below
    // builds the cycle name from the field.
    m_AnimationPrefix = value;
    bool trail = false;
    if (Object::op_Implicit(m_SkateboardRoot))
    {
        switch (value)
        {
        case eAnimationPrefix::Board:
            m_SkateboardRoot->SetActive(true);
            trail = true;
            break;
        case eAnimationPrefix::Grind:
        case eAnimationPrefix::Outfits:
            m_SkateboardRoot->SetActive(true);
            break;
        case eAnimationPrefix::OnFoot:
        {
            PickupManager* pickups = PickupManager::get_Instance();
            // With double jump held, a request for OnFoot ends as SpringBoots, so the prefix read
            // back can differ from the one set. This happens only while there is a board root.
            if (pickups != nullptr && pickups->get_DoubleJump())
                m_AnimationPrefix = eAnimationPrefix::SpringBoots;
            m_SkateboardRoot->SetActive(false);
            break;
        }
        case eAnimationPrefix::RailOnFoot:
        case eAnimationPrefix::Sliding:
        case eAnimationPrefix::Wingsuit:
        case eAnimationPrefix::SpringBoots:
            m_SkateboardRoot->SetActive(false);
            break;
        // Magazine leaves the board and the movement sound as they were, but the trail still
        // stops.
        case eAnimationPrefix::Magazine:
            break;
        }
        // Switches on the stored prefix, not on the requested value. Outfits lands in the default,
        // so the board shows without a movement sound.
        switch (m_AnimationPrefix)
        {
        case eAnimationPrefix::Grind: MovementAudioChange(*this, m_AudioSkateboardGrind); break;
        case eAnimationPrefix::Board: MovementAudioChange(*this, m_AudioSkateboardMove); break;
        case eAnimationPrefix::Magazine: break;
        default: MovementAudioStop(*this); break;
        }
    }
    // Stands outside the board check: without a board root the trail flag stays false, and even
    // Board stops the emitter.
    if (Object::op_Implicit(m_TrailEmitter))
    {
        if (trail)
            m_TrailEmitter->Play();
        else
            m_TrailEmitter->Stop();
    }
}

void MovementAudioChange(GrumController& hero, AudioPoolClip* clip)
{
    // The old sound must stop before its handle is overwritten, or nothing here could stop it
    // later. A null clip therefore leaves silence, though the cycle name is still renewed.
    MovementAudioStop(hero);
    hero.m_MovementAudioPoolClip = clip;
    hero.m_MovementAudio = clip != nullptr ? clip->PlayClip(1.0f) : nullptr;
    SetMovementCycleName(hero);
}

void MovementAudioStop(GrumController& hero)
{
    if (Object::op_Implicit(hero.m_MovementAudio))
        hero.m_MovementAudio->Stop();
    hero.m_MovementAudio = nullptr;
    hero.m_MovementAudioPoolClip = nullptr;
}

void SetMovementCycleName(GrumController& hero)
{
    hero.m_MovementCycleName =
        String::Concat(String::New(AnimationPrefixName(hero.m_AnimationPrefix)), Literal<"_Cycle">());
}

void PlayAnimationCurve(GrumController& hero, OrrinEngine::AnimationCurve* curve, float duration,
                        GrumController::BasicCallback* done)
{
    // Curve, time and callback are set before the state change, so that whatever runs on entering
    // Animation finds this curve's values and not the last one's.
    hero.m_CurrentAnimationCurve = curve;
    hero.m_CurrentAnimationTime = duration;
    hero.m_CurrentAnimatinoCallback = done;
    hero.SetState(eGrumState::Animation, false);
}

void PlayAnimationCurve_ThemeExitBoss(GrumController& hero, GrumController::BasicCallback* done)
{
    PlayAnimationCurve(hero, hero.m_ThemeExitBossCurve, 2.0f, done);
}

void PlayAnimationCurve_BossIntro(GrumController& hero)
{
    RunFrontEnd::Get().FadeScreen(false, OrrinEngine::Color(0, 0, 0, 1));
    // The position is written to both the field and the transform, so the two agree when the Boss
    // state begins.
    hero.m_GrumPos = OrrinEngine::Vector3(0.0f, 20.0f, 0.0f);
    if (Object::op_Implicit(hero.m_GrumTransform))
    {
        hero.m_GrumTransform->set_localPosition(OrrinEngine::Vector3(0.0f, 20.0f, 0.0f));
        hero.m_GrumTransform->set_localRotation(OrrinEngine::Quaternion::get_identity());
    }
    hero.SetState(eGrumState::Boss, false);
}

void FadeDelayBlack(GrumController&)
{
    RunFrontEnd::Get().FadeScreen(true, OrrinEngine::Color(0, 0, 0, 1));
}

void FadeDelayWhite(GrumController&)
{
    // EndGame cancels a pending call by the string "FadeDelayWhite", so renaming this function
    // means changing that string too.
    RunFrontEnd::Get().FadeScreen(true, OrrinEngine::Color(1, 1, 1, 1));
}

System::String* CutsceneTheme(Context* context)
{
    // The theme is the second item; a context with fewer than two items gives null, which the
    // caller must expect.
    return context != nullptr && context->get_count() >= 2 ? context->get_Item(1) : nullptr;
}

void OnThemeChangeComplete(GrumController&)
{
    // Uses the same white as FadeDelayWhite with the flag reversed, then brings the run's HUD
    // panel back.
    RunFrontEnd::Get().FadeScreen(false, OrrinEngine::Color(1, 1, 1, 1));
    RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
}

}
