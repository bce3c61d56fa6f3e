/*
 * Turns pickup signals and rail contacts into changes of the hero's animation prefix, camera and
 * mission counts. A ride begins in SetSkateboard, which registers the pickup and keeps its
 * handler, and SkateboardState then applies the on or off signal to the hero. Boosts go through
 * SetBoostState, which pauses the board pickup instead of ending it, so m_SkateboardState outlives
 * a flight and decides how the hero lands. Grinding depends on the same flag: GrindStateChange
 * opens a combo or extends it, and GrindStateEnd closes it and resumes the board pickup.
 */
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

using OrrinEngine::Object;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Culling-mask layers a boost switches: the hero's body, and the wingsuit.
constexpr int32_t kSkateboardBodyLayer = 20;
constexpr int32_t kSkateboardWingsuitLayer = 25;
constexpr int32_t kSkateboardComboEffectCap = 5;

// The result can be null, so callers test it before use.
PickupManager* SkateboardPickups()
{
    return PickupManager::get_Instance();
}

// The delayed sky-coin particles' one argument.
ScriptRuntime::ArrayOf<System::Object*>* SkateboardSkyCoinsArgument(bool on)
{
    // The argument travels as an object array, so the bool is boxed into its single slot.
    auto* options = ScriptRuntime::ArrayOf<System::Object*>::New(1);
    (*options)[0] = ScriptRuntime::Box(on);
    return options;
}
}

void SetSkateboardCallback(GrumController& hero)
{
    PickupManager* pickups = SkateboardPickups();
    const bool boardRuns = pickups != nullptr && pickups->get_Skateboard();
    // A tutorial hero without a running board gets one at once, whatever m_State is, and
    // UseSkateboard is not asked.
    if (hero.m_TutorialState && !boardRuns)
    {
        SetSkateboard(hero, false);
        return;
    }
    const bool mayAsk = hero.m_State == eGrumState::Running || hero.m_State == eGrumState::Skateboard ||
                        hero.m_State == eGrumState::Boss;
    // UseSkateboard is reached only once these tests pass, so a request made in flight, or with a
    // board already on, ends here without a message.
    if (!mayAsk || hero.m_Board.m_SkateboardState || hero.m_AnimationPrefix == eAnimationPrefix::Wingsuit || boardRuns)
        return;
    if (hero.m_TutorialState)
        SetSkateboard(hero, false);
    else if (RunFrontEnd::Get().UseSkateboard())
        SetSkateboard(hero, false);
    else
        RunFrontEnd::Get().ShowNoSkateboards();
}

void SetSkateboard(GrumController& hero, bool granted)
{
    // Without a PickupManager nothing is registered and the mission count below stays as it was.
    PickupManager* pickups = SkateboardPickups();
    if (pickups == nullptr)
        return;
    // Kept so that LooseSkateboard can stop this pickup's cooldown later.
    hero.m_Board.m_SkateboardPickupHandler = pickups->OnPickup(nullptr, Literal<"Pickup_Skateboard">(), false);
    if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
    {
        // Pairs each outfit power with the extra pickup it brings. Several can be active at once,
        // and each is added beside the plain board. Their return values are dropped, so
        // m_SkateboardPickupHandler still refers to the board itself.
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
        // Has to happen before the handler is cleared further down.
        if (m_Board.m_SkateboardPickupHandler != nullptr)
            m_Board.m_SkateboardPickupHandler->StopCooldown();
    }
    else if (MissionManager* missions = MissionManager::get_Instance())
        missions->CancelSkateboard();
    // The cancel above comes first because SkateboardState adds to k_skateboardNoCrash when it is
    // switched off, and a lost ride should already be cancelled by then.
    if (PickupManager* pickups = SkateboardPickups())
        pickups->EndPickup(ePickups::Skateboard);
    m_Board.m_SkateboardPickupHandler = nullptr;
    // Does nothing when no grind is running, so this can be called for a plain ride as well.
    GrindStateEnd(true);
}

// The flag is stored before any early return, because SetBoostState and GrindStateChange read it.
// In the wingsuit only the flag changes: the prefix stays Wingsuit until the boost ends and
// SetBoostState picks Board or OnFoot from it.
void SkateboardState(GrumController& hero, bool on, bool effects)
{
    hero.m_Board.m_SkateboardState = on;
    if (hero.m_AnimationPrefix == eAnimationPrefix::Wingsuit)
        return;
    if (!on)
    {
        // Tests the old prefix, so it must run before the prefix is replaced below. A hero on the
        // ground in the Grind prefix is sent into a jump.
        if (hero.m_AnimationPrefix == eAnimationPrefix::Grind && hero.m_Height.m_OnGround)
            hero.SetJumping();
        // In the Skateboard state, losing the board leaves the hero sliding and ducking. In other
        // states he goes back on foot, standing.
        if (hero.m_State == eGrumState::Skateboard)
        {
            hero.set_AnimationPrefix(eAnimationPrefix::Sliding);
            ClipsOf(hero).Play(Literal<"Cycle">());
            hero.m_Height.m_DuckingState = true;
        }
        else
        {
            // A hero already on foot keeps his current clip instead of restarting Cycle.
            if (hero.m_AnimationPrefix != eAnimationPrefix::OnFoot)
            {
                hero.set_AnimationPrefix(eAnimationPrefix::OnFoot);
                ClipsOf(hero).Play(Literal<"Cycle">());
            }
            hero.m_Height.m_DuckingState = false;
        }
        if (effects && Object::op_Implicit(hero.m_SkateboardEffect))
            hero.m_SkateboardEffect->Play();
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->IncrementMissionScore(EMissionType::k_skateboardNoCrash, 1);
        hero.m_Board.m_SkateboardPickupHandler = nullptr;
        return;
    }
    // A repeated on signal stops here, so StartSkateboard, the sound and the camera change are not
    // triggered twice for one ride.
    if (hero.m_AnimationPrefix == eAnimationPrefix::Board)
        return;
    if (effects)
    {
        PlaySound(hero.m_AudioSkateboardChange);
        // Only a hero on foot gets the mounting clip, with Cycle queued behind it. From another
        // prefix, Cycle plays directly.
        if (hero.m_AnimationPrefix == eAnimationPrefix::OnFoot && Object::op_Implicit(hero.m_GrumAnimationManager))
        {
            hero.m_GrumAnimationManager->PlayAnimation(Literal<"Transition_OnFootToBoard">(), false);
            hero.set_AnimationPrefix(eAnimationPrefix::Board);
            ClipsOf(hero).PlayQueued(Literal<"Cycle">());
            hero.m_GrumAnimationManager->ClearQueue();
        }
        else
        {
            hero.set_AnimationPrefix(eAnimationPrefix::Board);
            ClipsOf(hero).Play(Literal<"Cycle">());
        }
    }
    else
    {
        hero.set_AnimationPrefix(eAnimationPrefix::Board);
        ClipsOf(hero).PlayInstant(Literal<"Cycle">());
    }
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->StartSkateboard();
    hero.StopDizodiChase();
    // A boost and the Skateboard and Boss states keep the camera they have.
    if (hero.m_BoostState == eBoostState::None && hero.m_State != eGrumState::Skateboard &&
        hero.m_State != eGrumState::Boss)
        hero.SetCameraState(Literal<"Follow">(), true);
}

void PickupCallback_Skateboard(GrumController& hero, bool on)
{
    SkateboardState(hero, on, true);
}

void PauseSkateboard(GrumController&, bool paused)
{
    if (PickupManager* pickups = SkateboardPickups())
        pickups->PausePickup(ePickups::Skateboard, paused);
}

void SetBoostState(GrumController& hero, eBoostState state)
{
    // Handles both the start and the end of a boost; None means the end. Anything else puts the
    // hero in the wingsuit.
    hero.m_BoostState = state;
    hero.StopDizodiChase();
    const bool boosting = state != eBoostState::None;
    if (boosting)
    {
        if (state == eBoostState::StartBoost)
        {
            hero.m_StartBoost_TargetVelocity = hero.m_BoostStartVelocity;
            hero.m_StartBoost_CurrentAcceleration = hero.m_AccelerationBoost;
            hero.m_StartBoost_CurrentDecceleration = hero.m_DecelerationBoost;
        }
        hero.SetCameraState(Literal<"FollowBoost">(), true);
        hero.m_Height.m_CoinJumpState = false;
        hero.m_CameraDrag = false;
    }
    else if (hero.m_State == eGrumState::Running || hero.m_State == eGrumState::Boss)
        hero.SetCameraState(Literal<"Follow">(), true);
    hero.ClearControlStates();
    hero.m_Height.m_JumpVelocity = hero.m_Height.m_GravityScale;
    hero.m_Height.m_SlammingState = false;
    // Records the local height at the moment of the change, or 0 without a transform. The choice
    // of take-off clip below compares against it.
    hero.m_Height.m_Boost_StartHeight =
        Object::op_Implicit(hero.m_GrumTransform) ? hero.m_GrumTransform->get_localPosition().y : 0.0f;
    CameraController* rig = CameraController::get_Instance();
    OrrinEngine::Camera* camera = rig != nullptr ? rig->mainCamera : nullptr;
    int32_t mask = Object::op_Implicit(camera) ? camera->get_cullingMask() : 0;
    // Both bits are cleared first and exactly one is set again below, so the body and the wingsuit
    // are never drawn together by this camera. On take-off bit 20 goes out and bit 25 comes on, on
    // landing the reverse, and the other layers keep their bits.
    mask &= ~((1 << kSkateboardBodyLayer) | (1 << kSkateboardWingsuitLayer));
    if (PickupManager* pickups = SkateboardPickups())
    {
        // The same bool pauses both pickups at take-off and resumes them at the end.
        pickups->PausePickup(ePickups::Skateboard, boosting);
        pickups->PausePickup(ePickups::DoubleJump, boosting);
    }
    if (boosting)
    {
        hero.set_AnimationPrefix(eAnimationPrefix::Wingsuit);
        if (Object::op_Implicit(hero.m_GrumAnimationManager))
            hero.m_GrumAnimationManager->Stop();
        // TakeOff is for a boost that begins at or below m_SkyCoins_Height. A hero already higher,
        // or in a sky-coin jump, goes straight to Cycle.
        if (!hero.m_Height.m_CoinJumpState && !hero.m_Height.m_SkyCoinJumpState &&
            hero.m_Height.m_Boost_StartHeight <= hero.m_SkyCoins_Height)
        {
            ClipsOf(hero).PlayInstant(Literal<"TakeOff">());
            ClipsOf(hero).PlayQueued(Literal<"Cycle">());
        }
        else
            ClipsOf(hero).PlayInstant(Literal<"Cycle">());
        mask |= 1 << kSkateboardWingsuitLayer;
    }
    else
    {
        mask |= 1 << kSkateboardBodyLayer;
        // Reads the flag as it stands now, so a board gained or lost during the flight is
        // respected on landing.
        hero.set_AnimationPrefix(hero.m_Board.m_SkateboardState ? eAnimationPrefix::Board : eAnimationPrefix::OnFoot);
        ClipsOf(hero).Play(Literal<"JumpDescending">());
        hero.m_Height.m_SkyCoinJumpState = false;
    }
    if (Object::op_Implicit(camera))
        camera->set_cullingMask(mask);
    hero.m_Height.m_Boost_JumpTimer = 0.0f;
}

void PickupCallback_Rocket(GrumController& hero, bool on)
{
    PauseGrinding(hero, on);
    ExtensionMethods::InvokeKQ(&hero, Literal<"StartSkyCoinsParticles">(), 1.0f, SkateboardSkyCoinsArgument(on));
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->WingSuit(on);
    SetBoostState(hero, on ? eBoostState::RocketBoost : eBoostState::None);
    // Cleared after SetBoostState, which reads it to choose between TakeOff and Cycle.
    hero.m_Height.m_SkyCoinJumpState = false;
}

void PickupCallback_BoostStart(GrumController& hero, bool on)
{
    // The rocket keeps the wingsuit and its speed past a start boost's end.
    if (!on && hero.m_BoostState == eBoostState::RocketBoost)
        return;
    PauseGrinding(hero, on);
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->WingSuit(on);
    SetBoostState(hero, on ? eBoostState::StartBoost : eBoostState::None);
    // These replace the values SetBoostState has just given the same fields for StartBoost, so
    // they must follow that call.
    hero.m_StartBoost_TargetVelocity = hero.m_BoostStartPeakVelocity;
    hero.m_StartBoost_CurrentAcceleration = hero.m_BoostStartAcceleration;
    hero.m_StartBoost_CurrentDecceleration = hero.m_BoostStartDeceleration;
    ExtensionMethods::InvokeKQ(&hero, Literal<"StartSkyCoinsParticles">(), 1.0f, SkateboardSkyCoinsArgument(on));
    if (!on)
        Vorrel::Log(String::Format(Literal<"[StartBoost]  Ended at: {0} (Unscaled)">(),
                                   ScriptRuntime::Box(hero.m_DistanceUnscaled)));
}

void GrumController::GrindStateChange(OrrinEngine::Collider* rail)
{
    // Rails count only while the board is on.
    if (!m_Board.m_SkateboardState)
        return;
    if (!m_Grind.m_GrindState)
    {
        // The reset comes before Start and GrindCombo, so an earlier combo's rail and count cannot
        // carry over into this one.
        GrindStateReset(*this);
        RunFrontEnd::Get().GrindComboStart();
        if (Object::op_Implicit(m_GrindEffect))
            m_GrindEffect->get_gameObject()->SetActive(true);
        m_Grind.Start(get_ManualTime());
    }
    // Runs for the opening rail and for later ones alike; GrindCombo itself ignores a rail that
    // adds nothing.
    GrindCombo(*this, TrackObjectCollision::FindGrindGroup(rail));
    // Holds the board pickup during the grind. GrindStateEnd makes the matching call with false,
    // so every way out of a grind should pass through it.
    PauseSkateboard(*this, true);
    GrindEffect(true);
}

void GrindCombo(GrumController& hero, String* group)
{
    // A rail without a group, or of the group being ridden, leaves the combo unchanged. Two rails
    // of one group in a row therefore count once.
    if (String::IsNullOrEmpty(group) || String::Equals(group, hero.m_Grind.m_GrindRailID))
        return;
    hero.GrindManual(false);
    hero.m_Grind.RestartDistance();
    RunFrontEnd::Get().GrindNewRail();
    // Awards, missions and the effect below all read m_GrindRailCombo, so the rail is joined
    // before them.
    hero.m_Grind.JoinRail(group);
    if (AwardManager* awards = AwardManager::get_Instance())
        awards->OnGrindMultiplierIncreased(hero.m_Grind.m_GrindRailCombo);
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->SetGrindCombo(hero.m_Grind.m_GrindRailCombo);
    // Only the effect is capped; missions, awards and the front end get the full count. A combo of
    // 3 gives size 0.45, rate 80 and scale 1.6. A combo of 8 is clamped to 5, giving 0.55, 120 and
    // 2.0.
    const int32_t b = OrrinEngine::Mathf::Clamp(hero.m_Grind.m_GrindRailCombo, 0, kSkateboardComboEffectCap);
    if (Object::op_Implicit(hero.m_GrindEffect))
    {
        hero.m_GrindEffect->set_startSize(0.3f + 0.05f * float(b));
        hero.m_GrindEffect->set_emissionRate(20.0f + 20.0f * float(b));
        const float scale = 1.0f + 0.2f * float(b);
        hero.m_GrindEffect->get_transform()->set_localScale(OrrinEngine::Vector3(scale, scale, scale));
    }
    // A combo of zero stays silent and shows no multiplier.
    if (hero.m_Grind.m_GrindRailCombo > 0)
    {
        PlaySound(hero.m_AudioMultiplierIncrement);
        RunFrontEnd::Get().GrindComboMultiplier(hero.m_Grind.m_GrindRailCombo);
    }
}

void GrindStateReset(GrumController& hero)
{
    hero.GrindManual(false);
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    // The combo starts from the outfit's ComboMultiplier value, or from 0 when there is no
    // OutfitPowerManager.
    hero.m_Grind.ResetCombo(String::GetEmpty(),
                            powers != nullptr ? powers->SkateboardPowerValue(eSkateboardPower::ComboMultiplier) : 0);
    RunFrontEnd::Get().GrindReset();
}

void GrumController::GrindStateEnd(bool ended)
{
    if (!m_Grind.m_GrindState)
        return;
    // The front end is told of the end before GrindStateReset sends it GrindReset.
    RunFrontEnd::Get().GrindComboEnd(ended);
    if (Object::op_Implicit(m_GrindEffect))
        m_GrindEffect->get_gameObject()->SetActive(false);
    GrindStateReset(*this);
    PauseSkateboard(*this, false);
    m_Grind.m_GrindState = false;
    // Tricks does not outlast the grind; other states are left alone.
    if (m_State == eGrumState::Tricks)
        SetState(eGrumState::Running, false);
}

// A boost calls this at both ends. m_GrindState and the combo count are untouched, so a pause does
// not close the combo.
void PauseGrinding(GrumController& hero, bool paused)
{
    if (!hero.m_Grind.m_GrindState)
        return;
    if (paused)
    {
        hero.GrindEffect(false);
        hero.GrindManual(false);
    }
    else
        hero.GrindManual(true);
}

}
