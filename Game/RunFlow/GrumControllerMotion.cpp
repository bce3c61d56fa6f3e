/*
 * Works out the hero's height and what he stands on. UpdateVerticalMotion picks one source of
 * height per frame, from boost, coin jump or free flight, and ProbeGround then sends him down
 * either the airborne or the ground path. On the ground the floor's tag chooses the animation set
 * before Land reacts to the touchdown. Jump, duck and slam requests only set speed, timers and
 * flags in m_Height, which these steps act on later. The height is passed along by reference and
 * stored once the probe has corrected it.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"

#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Collider;
using OrrinEngine::Mathf;
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Heights up to this count as standing on the ground, for the snap to zero as well as for the
// choice between air and ground.
constexpr float kGrumGroundEpsilon = 0.001f;
constexpr float kGrumDuckEndLead = 0.05f;
// In shares of the blend per second, so a full pitch blend takes a quarter of a second.
constexpr float kGrumRampPitchRate = 4.0f;

bool HasTag(Collider* collider, const char* tag)
{
    System::String* name = collider->get_tag();
    return name != nullptr && name->ToUtf8() == tag;
}

// A hit reaction is not cut short by the fall that follows it.
bool PlayingHit(AnimationManager* animations)
{
    if (!Object::op_Implicit(animations))
        return false;
    System::String* current = animations->get_CurrentAnimation();
    return current != nullptr && NameEndsWith(current->ToUtf8(), "Hit");
}

// The first character's clip, the second's, or none for the others.
AudioPoolClip* ByCharacter(AudioPoolClip* grum, AudioPoolClip* grumlina)
{
    // Any index past the second gives null, and DuckingState and Land then play no voice.
    CharacterManager* characters = CharacterManager::get_Instance();
    // Without a character manager the hero is the first character.
    const int32_t index = Object::op_Implicit(characters) ? characters->get_CharacterIndex() : 0;
    return index == 0 ? grum : index == 1 ? grumlina : nullptr;
}

// The double-jump pickup and the board's jump-height power both give the enhanced jump and its hang.
bool DoubleJumpPower()
{
    // Asked again on each frame of flight as well as at take-off, so a power that runs out in the
    // air stops counting there.
    PickupManager* pickups = PickupManager::get_Instance();
    if (pickups != nullptr && pickups->get_DoubleJump())
        return true;
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    return powers != nullptr && powers->SkateboardPowerActive(eSkateboardPower::JumpHeight);
}
}

// Brings an angle into -180 to 180 with both ends kept. A pitch of 340 becomes -20, so a blend
// from level turns 20 degrees and not 340.
float WrapAngle(float angle)
{
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

// The share done is the elapsed real time multiplied by the rate: 0.25 seconds at a rate of 2 is
// halfway. From 1 onwards it returns exactly b.
float TimeLerp(float a, float b, float startTime, float rate)
{
    const float f = rate * (OrrinEngine::Time::get_realtimeSinceStartup() - startTime);
    return f >= 1.0f ? b : Mathf::Lerp(a, b, f);
}

// Gives how much curve time passes per second of the jump. A last key at 2 and a duration of 4
// seconds give 0.5. Zero is returned for a missing or empty curve and for a duration that is not
// positive, which also keeps the division valid.
float SkyCoinJumpTimeScale(const GrumController& hero)
{
    if (hero.m_SkyCoinsJumpArc == nullptr || hero.m_SkyCoinsJumpArc->get_length() == 0 ||
        !(hero.m_SkyCoinsJumpDuration > 0.0f))
        return 0.0f;
    return hero.m_SkyCoinsJumpArc->get_Item(hero.m_SkyCoinsJumpArc->get_length() - 1).m_Time /
           hero.m_SkyCoinsJumpDuration;
}

float GrumController::get_ManualTime()
{
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    return m_ManualTime * (powers != nullptr ? powers->ManualPower() : 1.0f);
}

void GrumController::StartSkyCoinsParticles(bool on)
{
    if (!Object::op_Implicit(m_SkyCoinsEmitter))
        return;
    if (on)
        m_SkyCoinsEmitter->Play();
    else
        m_SkyCoinsEmitter->Stop();
}

// Only switching on makes the PauseSkateboard call; switching off leaves the board as it is.
void GrumController::GrindManual(bool on)
{
    RunFrontEnd::Get().GrindManualEnabled(on);
    if (on)
        PauseSkateboard(*this, false);
    m_Grind.m_GrindManualState = on;
}

// Returns true only when a jump has begun. On false, UpdateControllerInput keeps the request if
// m_Decending is set and drops it otherwise. The wall and Wingsuit cases come before MayJump, so
// its answer does not limit them.
bool GrumController::SetJumping()
{
    if ((m_State != eGrumState::Running && m_State != eGrumState::Boss) || m_Height.IsHeldInTheAir())
        return false;
    if (m_Lanes.m_WallGrindState)
    {
        // A jump off a wall is the ride's end, not a jump: the input lets its request go.
        SetWallGrindState(*this, false);
        // Clearing this is what makes the input drop the request. If it stayed set, the same swipe
        // would be tried again and could start a second jump.
        m_Height.m_Decending = false;
        m_Height.m_JumpVelocity = m_JumpForce;
        return false;
    }
    if (m_AnimationPrefix == eAnimationPrefix::Wingsuit)
    {
        // This jump is not counted for the jump mission and leaves the grace timer alone.
        m_Height.StartSkyCoinJump();
        PlaySound(m_AudioWingSuitJump);
        return true;
    }
    if (!m_Height.MayJump())
        return false;
    ClipsOf(*this).Play("JumpAscending", true);
    m_Height.m_Decending = false;
    // Cleared directly because DuckingState(false) could start the Cycle clip over the jump clip
    // that has just begun.
    m_Height.m_DuckingState = false;
    const bool board = m_AnimationPrefix == eAnimationPrefix::Board || m_AnimationPrefix == eAnimationPrefix::Grind;
    const bool foot = m_AnimationPrefix == eAnimationPrefix::OnFoot || m_AnimationPrefix == eAnimationPrefix::RailOnFoot;
    if (DoubleJumpPower())
    {
        m_Height.m_JumpVelocity = m_DoubleJumpForce;
        // The hang timer is started only here, so an ordinary jump does not set it.
        m_Height.m_DoubleJumpTimer = m_DoubleJumpHangTime;
        if (Object::op_Implicit(m_DoubleJumpParticleEmitter))
            m_DoubleJumpParticleEmitter->Play();
        if (board)
            PlaySound(m_AudioSkateboardDoubleJump);
        else if (foot || m_AnimationPrefix == eAnimationPrefix::SpringBoots)
            PlaySound(m_AudioDoubleJump);
    }
    else
    {
        m_Height.m_JumpVelocity = m_JumpForce;
        if (board)
            PlaySound(m_AudioSkateboardJump);
        else if (foot)
            PlaySound(m_AudioJump);
    }
    // The grace is spent: without this a second swipe within it would jump again in the air.
    m_Height.m_JumpGraceTimer = 0.0f;
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_jump, 1);
    return true;
}

// A small hop used when changing lanes on a rail. It sets only the speed and ends a duck, with no
// mission count and no jump clip, and unlike SetJumping it needs ground under him.
bool SetSwipeJumping(GrumController& hero)
{
    if ((hero.m_State != eGrumState::Running && hero.m_State != eGrumState::Boss) || hero.m_Height.m_SlammingState ||
        !hero.m_Height.m_OnGround)
        return false;
    hero.m_Height.m_JumpVelocity = hero.m_SwipeJumpForce;
    if (hero.m_Height.m_DuckingState)
    {
        ClipsOf(hero).Play("Cycle", true);
        hero.m_Height.m_DuckingState = false;
    }
    return true;
}

// One request with two meanings: a duck on the ground and a slam in the air. On a wall he first
// lets go and then slams.
bool SetDucking(GrumController& hero)
{
    if ((hero.m_State != eGrumState::Running && hero.m_State != eGrumState::Boss) ||
        hero.m_AnimationPrefix == eAnimationPrefix::Wingsuit)
        return false;
    if (hero.m_Lanes.m_WallGrindState)
    {
        SetWallGrindState(hero, false);
        SetSlamming(hero);
        return true;
    }
    if (hero.m_Height.m_OnGround)
        hero.DuckingState(true);
    else
        SetSlamming(hero);
    return true;
}

void GrumController::DuckingState(bool on)
{
    // A second request during a duck stops here, so it neither restarts the timer nor counts
    // another roll.
    if (m_Height.m_DuckingState == on)
        return;
    if (!on)
    {
        // Cycle is started here only while m_DuckingEnd is clear, since UpdateDucking has its own
        // early start of the same clip.
        if (!m_Height.m_DuckingEnd)
            ClipsOf(*this).Play("Cycle", false);
        m_Height.m_DuckingState = false;
        return;
    }
    m_Height.m_DuckingState = true;
    m_Height.m_DuckingEnd = false;
    ClipsOf(*this).Play("Duck", true);
    if (m_Board.m_SkateboardState)
        PlaySound(m_AudioSkateboardDuck);
    else if (AudioPoolClip* voice = ByCharacter(m_AudioDuck, m_AudioZandorDuck))
        PlaySound(voice);
    m_Height.m_DuckingTimer = m_DuckingTime;
    // A slam that lands counts as a roll too, because Land goes through here.
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_roll, 1);
}

// Runs only while he is ducking. The early blend changes just the clip; the ducking flag stays set
// until the timer reports the end.
void UpdateDucking(GrumController& hero)
{
    bool blendOut = false;
    const bool over = hero.m_Height.CountDownDuck(FrameTime(), kGrumDuckEndLead, blendOut);
    // The clip blends out a little early.
    if (blendOut)
        ClipsOf(hero).Play("Cycle", false);
    if (over)
        hero.DuckingState(false);
}

// Does not check the state itself; SetDucking has done that. The slam lasts until Land clears the
// flag and turns it into a duck.
void SetSlamming(GrumController& hero)
{
    hero.m_Height.m_SkyCoinJumpState = false;
    hero.m_Height.m_SlammingState = true;
    // A slam out of a coin jump ends the jump as its power-up's end would, camera included.
    if (hero.m_Height.m_CoinJumpState)
        PickupCallback_CoinJump(hero, false);
    hero.m_CameraDrag = false;
    // Set after the coin jump has been ended, so this speed stands whatever that callback did.
    hero.m_Height.m_JumpVelocity = hero.m_Height.m_GravityScale;
    ClipsOf(hero).Play("Slam", false);
}

// Boost comes before the coin jump, and the coin jump before free flight, so gravity and drag act
// only when neither of the others is on.
void UpdateVerticalMotion(GrumController& hero)
{
    const float dt = FrameTime();
    // The distance driven in this frame. Under debug advance it is zero, so the probe and the
    // counters fed from it do not move on.
    const float step = hero.m_DebugAdvance ? 0.0f : hero.m_DrivingVelocity * dt;
    if (hero.m_Height.m_DuckingState)
        UpdateDucking(hero);
    if (Object::op_Implicit(hero.m_GrumTransform))
        hero.m_GrumPos = hero.m_GrumTransform->get_localPosition();
    // UpdateRampPitch writes the same field, so its pitch shows only if it runs after this reset.
    hero.m_GrumRot = Quaternion::get_identity();
    float y = hero.m_GrumPos.y;
    if (hero.m_BoostState != eBoostState::None)
    {
        GrumBoostArcTuning arcs;
        arcs.introTime = hero.m_BoostIntroTime;
        arcs.climbCurve = hero.m_SkyCoins_Curve;
        arcs.skyHeight = hero.m_SkyCoins_Height;
        arcs.skyJumpArc = hero.m_SkyCoinsJumpArc;
        arcs.skyJumpTimeScale = SkyCoinJumpTimeScale(hero);
        arcs.skyJumpHeight = hero.m_SkyCoinsJumpHeight;
        arcs.skyJumpDuration = hero.m_SkyCoinsJumpDuration;
        y = hero.m_Height.Boosted(y, dt, arcs);
    }
    else if (hero.m_Height.m_CoinJumpState)
    {
        PickupManager* pickups = PickupManager::get_Instance();
        // Without an active handler, or with no duration, the height simply stays where it was.
        if (PickupHandler* handler = pickups != nullptr ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr)
        {
            const float duration = handler->get_Duration();
            if (duration > 0.0f)
            {
                // Time since the jump began. With a duration of 5 and 4.75 left this is 0.25,
                // which is half of the 0.5 second blend, so he is moved halfway to the arc.
                const float e = duration - handler->get_TimeLeft();
                const float arc = hero.m_CoinJumpArc != nullptr ? hero.m_CoinJumpArc->Evaluate(e / duration) : 0.0f;
                // The first tenth of the jump blends in from where the hero was.
                y = Mathf::Lerp(y, hero.m_Height.m_CoinJumpStartY + arc * hero.m_CoinJumpHeight,
                                Mathf::Min(1.0f, e / (duration * 0.1f)));
            }
        }
    }
    else
        IntegrateFlight(hero, y, dt);
    // The probe may still change y, so it is stored only afterwards.
    ProbeGround(hero, y, step);
    hero.m_GrumPos.y = y;
}

void IntegrateFlight(GrumController& hero, float& y, float dt)
{
    hero.m_Height.Fly(y, dt, hero.m_Drag, DoubleJumpPower(), hero.m_TunnelView, hero.m_TunnleHeight);
    if (hero.m_Lanes.m_WallGrindState)
    {
        // Keeps the fall speed from building up during the ride, so he does not drop with a stored
        // speed when it ends.
        hero.m_Height.m_JumpVelocity = Mathf::Max(hero.m_Height.m_JumpVelocity, hero.m_Height.m_GravityScale);
        // Overrides the height that Fly has just worked out and pins him to the wall.
        y = hero.m_Lanes.m_WallGrindHeight + hero.m_WallrightHeightOffset;
        hero.m_Grind.Ride(dt, hero.m_DebugAdvance ? 0.0f : hero.m_DrivingVelocity * dt);
        hero.GrindEffect(true);
    }
    hero.m_Height.EndRise();
}

void ProbeGround(GrumController& hero, float& y, float step)
{
    // The hero keeps his world height while his root catches up with the lane point.
    const Vector3 rootPosition = RootOf(hero)->get_position();
    // With the root at height 3 and the lane point at 1, y grows by 2. Gaps of up to 1 are left
    // alone.
    if (Vector3::Distance(rootPosition, hero.m_Lanes.m_InterpolatedLanePosition) > 1.0f)
        y += rootPosition.y - hero.m_Lanes.m_InterpolatedLanePosition.y;
    // Also lifts a height that has fallen below zero, so he cannot sink under the lane.
    if (y <= kGrumGroundEpsilon)
        y = 0.0f;
    // How far the collision body moved vertically since its stored position. The floor cast and
    // the search for a neighbouring lane both use it.
    hero.m_tDistance = 0.0f;
    if (Object::op_Implicit(hero.m_GrumCollisionTransform))
        hero.m_tDistance = std::fabs(hero.m_OldCollisionTransform.y - hero.m_GrumCollisionTransform->get_position().y);
    const bool anyHit =
        hero.m_Height.CastForFloor(hero.m_Lanes.m_InterpolatedLanePosition, y, step, hero.m_WalkableSphereRadius,
                                   hero.m_tDistance, kRideableLayerMask, hero.m_RaycastOffset1);
    // A height of zero counts as ground even when the cast finds no collider, so the bare lane
    // carries him.
    if (!anyHit && y > kGrumGroundEpsilon)
        UpdateAirborne(hero, y, step);
    else
        UpdateGroundInReach(hero, y, step);
}

// Starts a blend back to level from the last target pitch. If level is already the target it does
// nothing, so calling it on each airborne frame does not restart the blend.
void LevelRampPitch(GrumController& hero)
{
    if (Mathf::Approximately(hero.m_GrumRotDestinationNew, 0.0f))
        return;
    hero.m_GrumRotDestinationOld = WrapAngle(hero.m_GrumRotDestinationNew);
    hero.m_GrumRotDestinationNew = 0.0f;
    hero.m_GrumRotDestinationTime = 1.0f;
}

// Tells a jump from a fall by comparing the height with m_YPos. m_OnGround still holds the last
// frame's answer here, which is how the moment of leaving the ground is noticed.
void UpdateAirborne(GrumController& hero, float y, float step)
{
    LevelRampPitch(hero);
    bool sinking = false;
    if (!hero.m_Height.m_ShockedState && !PlayingHit(hero.m_GrumAnimationManager) && !hero.m_Height.m_SlammingState &&
        hero.m_Height.m_YPos > y)
    {
        sinking = true;
        // Stepping off an edge starts the fall from a fixed speed, not from what was left over on
        // the ground.
        if (hero.m_Height.m_OnGround)
            hero.m_Height.m_JumpVelocity = hero.m_Height.m_GravityScale;
        if (!hero.m_Lanes.m_WallGrindState && !ClipsOf(hero).IsTypePlaying("JumpDescending") &&
            hero.m_BoostState == eBoostState::None)
            ClipsOf(hero).Play("JumpDescending", false);
        // From here on a jump request that is refused stays buffered until he lands.
        hero.m_Height.m_Decending = true;
    }
    if (hero.m_Height.m_OnGround)
    {
        // Leaving the ground ends a grind, whether he jumped or ran off the rail.
        hero.GrindEffect(false);
        // Walking off an edge leaves a moment to jump.
        if (sinking)
            hero.m_Height.m_JumpGraceTimer = hero.m_JumpGraceTime;
    }
    // Adds up distance driven in the air, not seconds, since step is speed multiplied by frame
    // time.
    hero.m_Height.m_AirTime += step;
    // Cleared last because both tests above need the old value.
    hero.m_Height.m_OnGround = false;
}

// Takes the nearest floor, rests him on it, then updates the animation set and lands him. The set
// comes before Land, so a touchdown on a rail already has the Grind prefix when Land picks its
// sounds.
void UpdateGroundInReach(GrumController& hero, float& y, float step)
{
    const float dt = FrameTime();
    Collider* floor = nullptr;
    if (hero.m_Height.TakeNearestFloor(hero.m_Lanes.m_InterpolatedLanePosition.y, floor))
    {
        // Only the Board prefix takes its pitch from the floor, and rails are left out.
        if (floor != nullptr && hero.m_AnimationPrefix == eAnimationPrefix::Board &&
            !HasTag(floor, "ObstacleGrindRail"))
        {
            float e = floor->get_transform()->get_localRotation().get_eulerAngles().x;
            if (Mathf::Approximately(e, 0.0f))
                e = 0.0f;
            if (!Mathf::Approximately(e, hero.m_GrumRotDestinationNew))
            {
                hero.m_GrumRotDestinationOld = WrapAngle(hero.m_GrumRotDestinationNew);
                hero.m_GrumRotDestinationNew = WrapAngle(e);
                hero.m_GrumRotDestinationTime = 1.0f;
            }
        }
        // Floors outside the track layer are noted by id, each once.
        if (floor != nullptr && floor->get_gameObject()->get_layer() != kTrackLayer && hero.m_LastCollider != nullptr &&
            !hero.m_LastCollider->Contains(floor->GetInstanceID()))
            hero.m_LastCollider->Add(floor->GetInstanceID());
    }
    else
    {
        // With no floor taken he stands on the lane itself, without an offset and without a slope.
        hero.m_Height.m_tFloorOffset = 0.0f;
        LevelRampPitch(hero);
    }
    hero.m_Height.RestOnFloor(y, hero.m_Drag, dt);
    // A jump that has just begun has a higher speed, so a rising hero does not switch sets while
    // the floor is still in reach.
    if (hero.m_Height.m_JumpVelocity <= hero.m_Height.m_GravityScale)
        hero.UpdateFloorAnimationSet(floor, step);
    if (!hero.m_Height.m_OnGround)
        hero.Land(floor);
}

// Switches between the sets for foot, board, rail on foot and grind according to the floor's tag.
// A null floor counts as plain ground. During a slam the prefix still changes but the clips are
// left alone, because Land is about to start the duck.
void GrumController::UpdateFloorAnimationSet(Collider* floor, float step)
{
    const float dt = FrameTime();
    if (floor != nullptr && HasTag(floor, "ObstacleGrindRail"))
    {
        if (m_AnimationPrefix == eAnimationPrefix::OnFoot)
        {
            set_AnimationPrefix(eAnimationPrefix::RailOnFoot);
            if (!m_Height.m_SlammingState)
                ClipsOf(*this).Play("Cycle", false);
        }
        else if (m_AnimationPrefix == eAnimationPrefix::Board)
        {
            set_AnimationPrefix(eAnimationPrefix::Grind);
            if (!m_Height.m_SlammingState)
            {
                ClipsOf(*this).Play("Transition_BoardToGrind", true);
                ClipsOf(*this).PlayQueued(System::String::New("Cycle"));
                PlaySound(m_AudioSkateboardChange);
            }
            GrindStateChange(floor);
        }
        else if (m_AnimationPrefix == eAnimationPrefix::Grind)
        {
            // Time always counts, but distance only once he has landed.
            m_Grind.Ride(dt, m_Height.m_OnGround ? step : 0.0f);
            if (m_Grind.TakeWholeUnit())
                PlaySound(m_AudioScoreIncrement);
            // The board's grind power buys its pickup time back while it grinds.
            if (PickupHandler* board = m_Board.m_SkateboardPickupHandler)
                if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
                    board->ExtraTime(float(powers->SkateboardPowerValue(eSkateboardPower::GrindRecharging)) * 0.01f * dt);
            // Riding the rail refills the manual time, and the display is then given the new
            // share.
            m_Grind.RechargeManual(dt, m_ManualTimeRecharge, get_ManualTime());
            RunFrontEnd::Get().GrindManualProgress(m_Grind.ManualShare(get_ManualTime()));
            GrindEffect(true);
        }
        // Ends the rail case here, so the steps for leaving a rail below are not reached while he
        // is on one.
        return;
    }
    if (m_AnimationPrefix == eAnimationPrefix::Board)
    {
        // On the board off a rail, a manual is started while the grind is still on and its timer
        // is below zero.
        if (m_Grind.m_GrindState && m_Grind.m_ManualTimer < 0.0f)
            GrindManual(true);
    }
    else if (m_AnimationPrefix == eAnimationPrefix::RailOnFoot)
    {
        set_AnimationPrefix(eAnimationPrefix::OnFoot);
        if (!m_Height.m_SlammingState && ClipsOf(*this).IsTypePlaying("JumpDescending"))
        {
            // He is landing from a fall, so the descent gets its closing clip before the run
            // cycle.
            ClipsOf(*this).Play("JumpDescending_Out", true);
            ClipsOf(*this).PlayQueued(System::String::New("Cycle"));
        }
        else if (!m_Height.m_SlammingState)
            ClipsOf(*this).Play("Cycle", true);
    }
    else if (m_AnimationPrefix == eAnimationPrefix::Grind)
    {
        // Coming off a rail onto plain ground starts the manual, which carries on from the grind.
        GrindManual(true);
        set_AnimationPrefix(eAnimationPrefix::Board);
        if (!m_Height.m_SlammingState)
        {
            ClipsOf(*this).Play("Transition_GrindToBoard", true);
            ClipsOf(*this).PlayQueued(System::String::New("Cycle"));
            PlaySound(m_AudioSkateboardChange);
        }
    }
}

// Runs on the first ground frame after a flight. A slam turns into a duck, an ordinary landing
// goes back to the run cycle, and a shocked hero gets neither clip nor sound.
void GrumController::Land(Collider* floor)
{
    // True only for a grind on the board; RailOnFoot lands like plain ground.
    const bool rail = m_AnimationPrefix == eAnimationPrefix::Grind;
    if (m_Height.m_SlammingState)
    {
        // If he is already ducking this changes nothing, and the running timer goes on.
        DuckingState(true);
        if (Object::op_Implicit(m_SlamEffect))
            m_SlamEffect->Play();
        m_Height.m_SlammingState = false;
        if (m_Board.m_SkateboardState && rail)
        {
            GrindStateChange(floor);
            PlaySound(m_AudioSkateboardGrindSlam);
        }
        else
            PlaySound(m_Board.m_SkateboardState ? m_AudioSkateboardSlam : m_AudioSlam);
    }
    else if (!m_Height.m_ShockedState)
    {
        // Only the falling clip is replaced, so another clip still playing is not cut off by the
        // landing.
        if (ClipsOf(*this).IsTypePlaying("JumpDescending"))
            ClipsOf(*this).Play("Cycle", false);
        if (m_Board.m_SkateboardState && rail)
        {
            PlaySound(m_AudioSkateboardLandRail);
            GrindStateChange(floor);
        }
        else if (m_Board.m_SkateboardState)
            PlaySound(m_AudioSkateboardLand);
        else if (AudioPoolClip* voice = ByCharacter(m_AudioLand, m_AudioZandorLand))
            PlaySound(voice);
    }
    // Reached on every path, shocked or not, so the next frame starts from a finished landing.
    m_Height.Landed();
}

// The time field is the share of the blend still to go, not seconds. At 0.6 a blend from 0 to -20
// has covered 40 percent and gives -8.
void UpdateRampPitch(GrumController& hero)
{
    if (hero.m_GrumRotDestinationTime > 0.0f)
        hero.m_GrumRotDestinationTime =
            Mathf::Max(0.0f, hero.m_GrumRotDestinationTime - kGrumRampPitchRate * FrameTime());
    // The pitch holds once the blend is over, so the hero stays tilted along a ramp.
    hero.m_GrumRot = Quaternion::Euler(
        Mathf::Lerp(hero.m_GrumRotDestinationOld, hero.m_GrumRotDestinationNew, 1.0f - hero.m_GrumRotDestinationTime),
        0.0f, 0.0f);
}

}
