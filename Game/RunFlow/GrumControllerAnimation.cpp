#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/RunFlow/PickupHandler.h"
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
// height curve, the screen fades of theme changes, and the receivers of the pickup manager's messages.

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
    static const char* const kNames[] = {GRUM_ENUM_eAnimationPrefix(GRUM_ANIMATION_PREFIX_NAME)};
#undef GRUM_ANIMATION_PREFIX_NAME
    const int32_t index = int32_t(prefix);
    return index >= 0 && index < int32_t(sizeof(kNames) / sizeof(kNames[0])) ? kNames[index] : "OnFoot";
}

void AnimationRefreshFrontEnd()
{
    RunFrontEnd::Get().UpdateValues();
}

void AnimationAddSetting(String* key, int32_t amount)
{
    if (User* user = User::get_Instance())
        user->IncrementSetting(key, amount);
}
}

String* GrumClips::Name(String* move) const
{
    String* name = String::Concat(String::New(AnimationPrefixName(prefix)), Literal<"_">(), move);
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
    return {hero.m_GrumAnimationManager, hero.m_AnimationPrefix};
}

void GrumController::set_AnimationPrefix(eAnimationPrefix value)
{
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
        case eAnimationPrefix::Magazine:
            break;
        }
        switch (m_AnimationPrefix)
        {
        case eAnimationPrefix::Grind: MovementAudioChange(m_AudioSkateboardGrind); break;
        case eAnimationPrefix::Board: MovementAudioChange(m_AudioSkateboardMove); break;
        case eAnimationPrefix::Magazine: break;
        default: MovementAudioStop(); break;
        }
    }
    if (Object::op_Implicit(m_TrailEmitter))
    {
        if (trail)
            m_TrailEmitter->Play();
        else
            m_TrailEmitter->Stop();
    }
}

void GrumController::MovementAudioChange(AudioPoolClip* clip)
{
    MovementAudioStop();
    m_MovementAudioPoolClip = clip;
    m_MovementAudio = clip != nullptr ? clip->PlayClip(1.0f) : nullptr;
    SetMovementCycleName();
}

void GrumController::MovementAudioStop()
{
    if (Object::op_Implicit(m_MovementAudio))
        m_MovementAudio->Stop();
    m_MovementAudio = nullptr;
    m_MovementAudioPoolClip = nullptr;
}

void GrumController::SetMovementCycleName()
{
    m_MovementCycleName = String::Concat(String::New(AnimationPrefixName(m_AnimationPrefix)), Literal<"_Cycle">());
}

void GrumController::PlayAnimationCurve(OrrinEngine::AnimationCurve* curve, float duration, BasicCallback* done)
{
    m_CurrentAnimationCurve = curve;
    m_CurrentAnimationTime = duration;
    m_CurrentAnimatinoCallback = done;
    SetState(eGrumState::Animation, false);
}

void GrumController::PlayAnimationCurve_ThemeExitBoss(BasicCallback* done)
{
    PlayAnimationCurve(m_ThemeExitBossCurve, 2.0f, done);
}

void GrumController::PlayAnimationCurve_BossIntro()
{
    RunFrontEnd::Get().FadeScreen(false, OrrinEngine::Color(0, 0, 0, 1));
    m_GrumPos = Vector3(0.0f, 20.0f, 0.0f);
    if (Object::op_Implicit(m_GrumTransform))
    {
        m_GrumTransform->set_localPosition(Vector3(0.0f, 20.0f, 0.0f));
        m_GrumTransform->set_localRotation(Quaternion::get_identity());
    }
    SetState(eGrumState::Boss, false);
}

void GrumController::FadeDelayBlack()
{
    RunFrontEnd::Get().FadeScreen(true, OrrinEngine::Color(0, 0, 0, 1));
}

void GrumController::FadeDelayWhite()
{
    RunFrontEnd::Get().FadeScreen(true, OrrinEngine::Color(1, 1, 1, 1));
}

System::String* CutsceneTheme(Context* context)
{
    return context != nullptr && context->get_count() >= 2 ? context->get_Item(1) : nullptr;
}

void GrumController::OnThemeChangeComplete()
{
    RunFrontEnd::Get().FadeScreen(false, OrrinEngine::Color(1, 1, 1, 1));
    RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
}

void GrumController::PickupCallback_ScoreMultiplier(bool on)
{
    m_scoreMultiplierPickupActive = on;
    RunFrontEnd::Get().SetLabel(
        Literal<"ManagedLabel ScoreMultiplier">(),
        String::Concat(Literal<"x">(), String::New(std::to_string(get_CurrentScoreMultiplier()))));
}

void GrumController::PickupCallback_DoubleJump(bool on)
{
    if (on && m_AnimationPrefix == eAnimationPrefix::OnFoot)
    {
        set_AnimationPrefix(eAnimationPrefix::SpringBoots);
        ClipsOf(*this).Play(Literal<"Cycle">());
    }
    else if (!on && m_AnimationPrefix == eAnimationPrefix::SpringBoots)
    {
        set_AnimationPrefix(eAnimationPrefix::OnFoot);
        ClipsOf(*this).Play(Literal<"Cycle">());
    }
}

void GrumController::PickupCallback_CoinJump(bool on)
{
    ClearControlStates();
    m_Height.m_JumpVelocity = m_Height.m_GravityScale;
    StopDizodiChase();
    m_Height.m_CoinJumpState = on;
    m_CameraDrag = false;
    if (on)
    {
        m_Height.m_SlammingState = false;
        m_CameraDrag = true;
        PickupManager* pickups = PickupManager::get_Instance();
        PickupHandler* handler = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        PickupBase* parent = handler != nullptr ? handler->get_ParentObject() : nullptr;
        m_Height.m_CoinJumpStartY = Object::op_Implicit(parent) ? parent->get_transform()->get_position().y - 1.0f : m_GrumPos.y;
        ClipsOf(*this).Play(Literal<"JumpAscending">());
        SetCameraState(Literal<"CoinJump">(), true);
        return;
    }
    if (m_BoostState != eBoostState::None || (m_State != eGrumState::Running && m_State != eGrumState::Skateboard))
        return;
    SetCameraState(m_State == eGrumState::Skateboard ? Literal<"FollowSkateboard">() : Literal<"Follow">(),
                   !m_Height.m_SlammingState);
}

void GrumController::PickupCollect_Skateboard()
{
    AnimationAddSetting(Literal<"Boost_Skateboard">(), 1);
    AnimationRefreshFrontEnd();
}

void GrumController::PickupCollect_Gem()
{
    AnimationAddSetting(Literal<"Currency_Gems">(), 1);
    AnimationRefreshFrontEnd();
}

void GrumController::PickupCollect_MysteryBox()
{
    ++MysteryBoxesCollected;
}

void GrumController::PickupCollect_Token()
{
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance(); Object::op_Implicit(hunt))
        hunt->TokenCollected();
}

void GrumController::AddTokens(int32_t amount, bool check)
{
    AnimationAddSetting(String::Format(Literal<"Tokens_{0}">(), CharacterManager::CurrentCharacterName()), amount);
    if (check)
        CharacterManager::CheckForTokenUnlocks();
}

}
