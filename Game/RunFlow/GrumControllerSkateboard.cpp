#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

// The board taken and lost, the skateboard power-up's start and end, the two boosts that fly the hero in the
// wingsuit, and the grind combo that chains rails of different groups.

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// Culling-mask layers a boost switches: the hero's body, and the wingsuit.
constexpr int32_t kSkateboardBodyLayer = 20;
constexpr int32_t kSkateboardWingsuitLayer = 25;
constexpr int32_t kSkateboardComboEffectCap = 5;

PickupManager* SkateboardPickups()
{
    return PickupManager::get_Instance();
}

// The delayed sky-coin particles' one argument.
ScriptRuntime::ArrayOf<System::Object*>* SkateboardSkyCoinsArgument(bool on)
{
    auto* options = ScriptRuntime::ArrayOf<System::Object*>::New(1);
    (*options)[0] = ScriptRuntime::Box(on);
    return options;
}
}

void GrumController::SetSkateboardCallback()
{
    PickupManager* pickups = SkateboardPickups();
    const bool boardRuns = pickups != nullptr && pickups->get_Skateboard();
    if (m_TutorialState && !boardRuns)
    {
        SetSkateboard(false);
        return;
    }
    const bool mayAsk = m_State == eGrumState::Running || m_State == eGrumState::Skateboard || m_State == eGrumState::Boss;
    if (!mayAsk || m_Board.m_SkateboardState || m_AnimationPrefix == eAnimationPrefix::Wingsuit || boardRuns)
        return;
    if (m_TutorialState)
        SetSkateboard(false);
    else if (RunFrontEnd::Get().UseSkateboard())
        SetSkateboard(false);
    else
        RunFrontEnd::Get().ShowNoSkateboards();
}

void GrumController::SetSkateboard(bool granted)
{
    PickupManager* pickups = SkateboardPickups();
    if (pickups == nullptr)
        return;
    m_Board.m_SkateboardPickupHandler = pickups->OnPickup(nullptr, Literal<"Pickup_Skateboard">(), false);
    if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
    {
        const struct
        {
            eSkateboardPower power;
            String* pickup;
        } boardPowers[] = {{eSkateboardPower::Magnet, Literal<"Pickup_MagnetSkateboard">()},
                           {eSkateboardPower::Invincibility, Literal<"Pickup_InvincibilitySkateboard">()},
                           {eSkateboardPower::CoinMultiplier, Literal<"Pickup_CoinMultiplierSkateboard">()}};
        for (const auto& entry : boardPowers)
            if (powers->SkateboardPowerActive(entry.power))
                pickups->OnPickup(nullptr, entry.pickup, true);
    }
    // The run's own board is a grant, not one of the player's boards used.
    if (!granted)
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->IncrementMissionScore(EMissionType::k_useSkateboards, 1);
}

void GrumController::LooseSkateboard(bool tutorial)
{
    // The tutorial's board is taken away by its script, not crashed: only a lost ride cancels the mission's count.
    if (tutorial)
    {
        if (m_Board.m_SkateboardPickupHandler != nullptr)
            m_Board.m_SkateboardPickupHandler->StopCooldown();
    }
    else if (MissionManager* missions = MissionManager::get_Instance())
        missions->CancelSkateboard();
    if (PickupManager* pickups = SkateboardPickups())
        pickups->EndPickup(ePickups::Skateboard);
    m_Board.m_SkateboardPickupHandler = nullptr;
    GrindStateEnd(true);
}

void GrumController::SkateboardState(bool on, bool effects)
{
    m_Board.m_SkateboardState = on;
    if (m_AnimationPrefix == eAnimationPrefix::Wingsuit)
        return;
    if (!on)
    {
        if (m_AnimationPrefix == eAnimationPrefix::Grind && m_Height.m_OnGround)
            SetJumping();
        if (m_State == eGrumState::Skateboard)
        {
            set_AnimationPrefix(eAnimationPrefix::Sliding);
            ClipsOf(*this).Play(Literal<"Cycle">());
            m_Height.m_DuckingState = true;
        }
        else
        {
            if (m_AnimationPrefix != eAnimationPrefix::OnFoot)
            {
                set_AnimationPrefix(eAnimationPrefix::OnFoot);
                ClipsOf(*this).Play(Literal<"Cycle">());
            }
            m_Height.m_DuckingState = false;
        }
        if (effects && Object::op_Implicit(m_SkateboardEffect))
            m_SkateboardEffect->Play();
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->IncrementMissionScore(EMissionType::k_skateboardNoCrash, 1);
        m_Board.m_SkateboardPickupHandler = nullptr;
        return;
    }
    if (m_AnimationPrefix == eAnimationPrefix::Board)
        return;
    if (effects)
    {
        PlaySound(m_AudioSkateboardChange);
        if (m_AnimationPrefix == eAnimationPrefix::OnFoot && Object::op_Implicit(m_GrumAnimationManager))
        {
            m_GrumAnimationManager->PlayAnimation(Literal<"Transition_OnFootToBoard">(), false);
            set_AnimationPrefix(eAnimationPrefix::Board);
            ClipsOf(*this).PlayQueued(Literal<"Cycle">());
            m_GrumAnimationManager->ClearQueue();
        }
        else
        {
            set_AnimationPrefix(eAnimationPrefix::Board);
            ClipsOf(*this).Play(Literal<"Cycle">());
        }
    }
    else
    {
        set_AnimationPrefix(eAnimationPrefix::Board);
        ClipsOf(*this).PlayInstant(Literal<"Cycle">());
    }
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->StartSkateboard();
    StopDizodiChase();
    if (m_BoostState == eBoostState::None && m_State != eGrumState::Skateboard && m_State != eGrumState::Boss)
        SetCameraState(Literal<"Follow">(), true);
}

void GrumController::PickupCallback_Skateboard(bool on)
{
    SkateboardState(on, true);
}

void GrumController::PauseSkateboard(bool paused)
{
    if (PickupManager* pickups = SkateboardPickups())
        pickups->PausePickup(ePickups::Skateboard, paused);
}

void GrumController::SetBoostState(eBoostState state)
{
    m_BoostState = state;
    StopDizodiChase();
    const bool boosting = state != eBoostState::None;
    if (boosting)
    {
        if (state == eBoostState::StartBoost)
        {
            m_StartBoost_TargetVelocity = m_BoostStartVelocity;
            m_StartBoost_CurrentAcceleration = m_AccelerationBoost;
            m_StartBoost_CurrentDecceleration = m_DecelerationBoost;
        }
        SetCameraState(Literal<"FollowBoost">(), true);
        m_Height.m_CoinJumpState = false;
        m_CameraDrag = false;
    }
    else if (m_State == eGrumState::Running || m_State == eGrumState::Boss)
        SetCameraState(Literal<"Follow">(), true);
    ClearControlStates();
    m_Height.m_JumpVelocity = m_Height.m_GravityScale;
    m_Height.m_SlammingState = false;
    m_Height.m_Boost_StartHeight = Object::op_Implicit(m_GrumTransform) ? m_GrumTransform->get_localPosition().y : 0.0f;
    CameraController* rig = CameraController::get_Instance();
    OrrinEngine::Camera* camera = rig != nullptr ? rig->mainCamera : nullptr;
    int32_t mask = Object::op_Implicit(camera) ? camera->get_cullingMask() : 0;
    mask &= ~((1 << kSkateboardBodyLayer) | (1 << kSkateboardWingsuitLayer));
    if (PickupManager* pickups = SkateboardPickups())
    {
        pickups->PausePickup(ePickups::Skateboard, boosting);
        pickups->PausePickup(ePickups::DoubleJump, boosting);
    }
    if (boosting)
    {
        set_AnimationPrefix(eAnimationPrefix::Wingsuit);
        if (Object::op_Implicit(m_GrumAnimationManager))
            m_GrumAnimationManager->Stop();
        if (!m_Height.m_CoinJumpState && !m_Height.m_SkyCoinJumpState && m_Height.m_Boost_StartHeight <= m_SkyCoins_Height)
        {
            ClipsOf(*this).PlayInstant(Literal<"TakeOff">());
            ClipsOf(*this).PlayQueued(Literal<"Cycle">());
        }
        else
            ClipsOf(*this).PlayInstant(Literal<"Cycle">());
        mask |= 1 << kSkateboardWingsuitLayer;
    }
    else
    {
        mask |= 1 << kSkateboardBodyLayer;
        set_AnimationPrefix(m_Board.m_SkateboardState ? eAnimationPrefix::Board : eAnimationPrefix::OnFoot);
        ClipsOf(*this).Play(Literal<"JumpDescending">());
        m_Height.m_SkyCoinJumpState = false;
    }
    if (Object::op_Implicit(camera))
        camera->set_cullingMask(mask);
    m_Height.m_Boost_JumpTimer = 0.0f;
}

void GrumController::PickupCallback_Rocket(bool on)
{
    PauseGrinding(on);
    ExtensionMethods::InvokeKQ(this, Literal<"StartSkyCoinsParticles">(), 1.0f, SkateboardSkyCoinsArgument(on));
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->WingSuit(on);
    SetBoostState(on ? eBoostState::RocketBoost : eBoostState::None);
    m_Height.m_SkyCoinJumpState = false;
}

void GrumController::PickupCallback_BoostStart(bool on)
{
    // The rocket keeps the wingsuit and its speed past a start boost's end.
    if (!on && m_BoostState == eBoostState::RocketBoost)
        return;
    PauseGrinding(on);
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->WingSuit(on);
    SetBoostState(on ? eBoostState::StartBoost : eBoostState::None);
    m_StartBoost_TargetVelocity = m_BoostStartPeakVelocity;
    m_StartBoost_CurrentAcceleration = m_BoostStartAcceleration;
    m_StartBoost_CurrentDecceleration = m_BoostStartDeceleration;
    ExtensionMethods::InvokeKQ(this, Literal<"StartSkyCoinsParticles">(), 1.0f, SkateboardSkyCoinsArgument(on));
    if (!on)
        Vorrel::Log(String::Format(Literal<"[StartBoost]  Ended at: {0} (Unscaled)">(), ScriptRuntime::Box(m_DistanceUnscaled)));
}

void GrumController::GrindStateChange(OrrinEngine::Collider* rail)
{
    if (!m_Board.m_SkateboardState)
        return;
    if (!m_Grind.m_GrindState)
    {
        GrindStateReset();
        RunFrontEnd::Get().GrindComboStart();
        if (Object::op_Implicit(m_GrindEffect))
            m_GrindEffect->get_gameObject()->SetActive(true);
        m_Grind.Start(get_ManualTime());
    }
    GrindCombo(TrackObjectCollision::FindGrindGroup(rail));
    PauseSkateboard(true);
    GrindEffect(true);
}

void GrumController::GrindCombo(String* group)
{
    if (String::IsNullOrEmpty(group) || String::Equals(group, m_Grind.m_GrindRailID))
        return;
    GrindManual(false);
    m_Grind.RestartDistance();
    RunFrontEnd::Get().GrindNewRail();
    m_Grind.JoinRail(group);
    if (AwardManager* awards = AwardManager::get_Instance())
        awards->OnGrindMultiplierIncreased(m_Grind.m_GrindRailCombo);
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->SetGrindCombo(m_Grind.m_GrindRailCombo);
    const int32_t b = OrrinEngine::Mathf::Clamp(m_Grind.m_GrindRailCombo, 0, kSkateboardComboEffectCap);
    if (Object::op_Implicit(m_GrindEffect))
    {
        m_GrindEffect->set_startSize(0.3f + 0.05f * float(b));
        m_GrindEffect->set_emissionRate(20.0f + 20.0f * float(b));
        const float scale = 1.0f + 0.2f * float(b);
        m_GrindEffect->get_transform()->set_localScale(Vector3(scale, scale, scale));
    }
    if (m_Grind.m_GrindRailCombo > 0)
    {
        PlaySound(m_AudioMultiplierIncrement);
        RunFrontEnd::Get().GrindComboMultiplier(m_Grind.m_GrindRailCombo);
    }
}

void GrumController::GrindStateReset()
{
    GrindManual(false);
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    m_Grind.ResetCombo(String::GetEmpty(),
                       powers != nullptr ? powers->SkateboardPowerValue(eSkateboardPower::ComboMultiplier) : 0);
    RunFrontEnd::Get().GrindReset();
}

void GrumController::GrindStateEnd(bool ended)
{
    if (!m_Grind.m_GrindState)
        return;
    RunFrontEnd::Get().GrindComboEnd(ended);
    if (Object::op_Implicit(m_GrindEffect))
        m_GrindEffect->get_gameObject()->SetActive(false);
    GrindStateReset();
    PauseSkateboard(false);
    m_Grind.m_GrindState = false;
    if (m_State == eGrumState::Tricks)
        SetState(eGrumState::Running, false);
}

void GrumController::PauseGrinding(bool paused)
{
    if (!m_Grind.m_GrindState)
        return;
    if (paused)
    {
        GrindEffect(false);
        GrindManual(false);
    }
    else
        GrindManual(true);
}

}
