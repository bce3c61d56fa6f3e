/*
 * Moves the hero sideways: between lanes, along walls and across the half pipe. A buffered
 * direction becomes a change in StartLaneChange, UpdateController_LaneChange steps it until it
 * arrives, and InterpolateLaneChange places him and sweeps his side, where a hit can end in a wall
 * ride or a bounce back. Target, direction and wall state live in m_Lanes, while the vertical
 * speed set along the way goes into m_Height for the flight code. UpdateHalfPipe works from the
 * input's tilt instead of lanes. A wall ride has to end through SetWallGrindState, which also
 * cancels the change and stops the grind effect.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Collider;
using OrrinEngine::Mathf;
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Literal;

// Built anew on each call, so a changed tuning field on the hero takes effect at the next use.
GrumLaneTuning LaneTuningOf(const GrumController& hero)
{
    GrumLaneTuning tuning;
    tuning.switchVelocityCurve = hero.m_SwitchLaneVelocityCurve;
    tuning.switchGroundMin = hero.m_SwitchLaneSpeedGroundMin;
    tuning.switchGroundMax = hero.m_SwitchLaneSpeedGroundMax;
    tuning.switchAirMin = hero.m_SwitchLaneSpeedAirMin;
    tuning.switchAirMax = hero.m_SwitchLaneSpeedAirMax;
    tuning.positionCurve = hero.m_LaneChangePositionCurve;
    tuning.yRotationCurve = hero.m_LaneChangeYRotationCurve;
    tuning.yRotationMax = hero.m_LaneChangeYRotationMax;
    tuning.zRotationCurve = hero.m_LaneChangeZRotationCurve;
    tuning.zRotationMax = hero.m_LaneChangeZRotationMax;
    tuning.maxAdjacentDistance = hero.m_MaxAdjacentLaneDistance;
    tuning.sweepOffset = hero.m_LaneChangePosition;
    tuning.sweepRadius = hero.m_LaneChangeRadius;
    tuning.sweepLength = hero.m_LaneChangeLength;
    tuning.sweepSize = hero.m_LaneChangeSize;
    return tuning;
}

namespace
{
bool IsTagged(Collider* collider, const char* tag)
{
    System::String* name = collider->get_tag();
    return name != nullptr && name->ToUtf8() == tag;
}

// Where his body stands in his root, which the side sweep starts from.
Vector3 BodyOffset(OrrinEngine::Transform* body)
{
    return Object::op_Implicit(body) ? body->get_localPosition() : Vector3();
}

}

bool NameEndsWith(const std::string& name, const char* word)
{
    // The length is compared first because the unsigned subtraction would wrap for a name shorter
    // than the word. "PipeLeft" against "Left" compares the four letters from index 4.
    const std::string w(word);
    return name.size() >= w.size() && name.compare(name.size() - w.size(), w.size(), w) == 0;
}

// Worked out again on each call, so it follows the driving speed while a change is still running.
float GrumController::get_SwitchLaneSpeed()
{
    return m_Lanes.SwitchTime(LaneTuningOf(*this), NormalisedSpeed(*this));
}

bool MaySwitchLane(const GrumController& hero)
{
    return hero.m_State == eGrumState::Running || hero.m_State == eGrumState::Boss;
}

// Without a target this can only start a change, and the stepping begins with the next call. With
// one, a turn back is handled first, then a wall ride holds the change still, and only after that
// does Step move it on.
void UpdateController_LaneChange(GrumController& hero)
{
    const float dt = FrameTime();
    if (hero.m_Lanes.m_TargetLane == nullptr)
    {
        if (hero.m_Lanes.m_BufferedLaneSwitch != 0)
            StartLaneChange(hero);
        return;
    }
    if (hero.m_Lanes.TurnBack())
    {
        // Off the wall and back towards the lane.
        SetWallGrindState(hero, false);
        // The leap back uses its own force, not the m_JumpForce that SetJumping gives for a jump
        // off a wall.
        hero.m_Height.m_Decending = false;
        hero.m_Height.m_JumpVelocity = hero.m_WallRideSwipeJumpForce;
    }
    // While the ride lasts Step is not called, so the change neither moves on nor arrives until
    // something ends the ride.
    if (hero.m_Lanes.m_WallGrindState)
        return;
    const GrumLaneTuning tuning = LaneTuningOf(hero);
    switch (hero.m_Lanes.Step(dt, hero.get_SwitchLaneSpeed()))
    {
    case eLaneStep::Moving:
    case eLaneStep::TurnedBack:
        return;
    case eLaneStep::LeftWall:
    {
        // A leap from a wall that finds another wall on the other side rides that one.
        OrrinEngine::RaycastHit hit;
        // The direction is negated to sweep the side away from the swipe. Only a collider tagged
        // as a wall counts; anything else there leaves the leap as it is.
        if (hero.m_Lanes.Sweep(tuning, BodyOffset(hero.m_GrumTransform), -hero.m_Lanes.m_LaneSwipeDirection, hit) &&
            IsTagged(hit.get_collider(), "Trigger_WallGrind"))
        {
            // The same starting speed that a slam or a step off an edge gets, which replaces what
            // was left of the leap's own speed.
            hero.m_Height.m_JumpVelocity = hero.m_Height.m_GravityScale;
            hero.m_Lanes.RideWallBehind();
        }
        return;
    }
    case eLaneStep::Arrived:
        // The same-lane run starts again only once the hero has reached the other lane; a cancelled change keeps it.
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->ResetTimedMission(EMissionType::k_runInSameLane);
        hero.m_Lanes.CompleteChange();
        return;
    }
}

// Uses the same reach and the same m_tDistance as the search in StartLaneChange, so both judge a
// neighbouring lane by one limit.
TrackRefSpline* FindAdjacentLane(GrumController& hero, int32_t direction, float& lanePosition)
{
    return hero.m_Lanes.FindAdjacent(direction, RootOf(hero), hero.m_MaxAdjacentLaneDistance, lanePosition,
                                     hero.m_tDistance);
}

// Takes the buffered request, picks clip and sound, and sets the target last. Clip and sound are
// optional: a shocked hero, or one in the air without the Wingsuit prefix, still changes lanes,
// just without either.
void StartLaneChange(GrumController& hero)
{
    float lanePosition = 0.0f;
    TrackRefSpline* lane =
        hero.m_Lanes.TakeRequest(RootOf(hero), hero.m_MaxAdjacentLaneDistance, lanePosition, hero.m_tDistance);
    // A request with no lane on its side is dropped without a sound.
    if (lane == nullptr)
        return;
    const int32_t request = hero.m_Lanes.m_CurrentLaneChangeDirection;
    // A ducking hero may show the switch only while the Duck clip itself is playing.
    const bool animatable = !hero.m_Height.m_ShockedState &&
                            (!hero.m_Height.m_DuckingState || ClipsOf(hero).IsTypePlaying("Duck")) &&
                            (hero.m_Height.m_OnGround || hero.m_AnimationPrefix == eAnimationPrefix::Wingsuit);
    if (animatable && Object::op_Implicit(hero.m_GrumAnimationManager))
    {
        // Clips outside this list are left to finish. In that case the swap sound is skipped too,
        // since it is played from PlaySwitchAnimation.
        const bool interruptible = !hero.m_GrumAnimationManager->IsPlayingAnyAnim() ||
                                   ClipsOf(hero).IsTypePlaying("Cycle") || ClipsOf(hero).IsTypePlaying("GlanceL") ||
                                   ClipsOf(hero).IsTypePlaying("GlanceR") || ClipsOf(hero).IsTypePlaying("SwitchL") ||
                                   ClipsOf(hero).IsTypePlaying("SwitchR") || ClipsOf(hero).IsTypePlaying("Duck") ||
                                   ClipsOf(hero).IsPlaying(Literal<"JumpDescending_Out">());
        if (interruptible)
        {
            // The switch plays faster the faster the hero drives.
            System::String* clip = ClipsOf(hero).Name(System::String::New(request < 0 ? "SwitchL" : "SwitchR"));
            // At a normalised speed of 0.5 the clip runs at 1.5 times its pace. The speed is set
            // before the clip starts.
            if (AnimationGrouping* group = hero.m_GrumAnimationManager->FindAnimation(clip))
                group->SetAnimGroupSpeed(1.0f + NormalisedSpeed(hero));
            PlaySwitchAnimation(hero, request);
        }
    }
    else if (animatable)
        hero.PlayLaneSwapSound();
    // A hop begun by the swap sound on a rail has changed the jump velocity but not m_OnGround, so
    // Target is still told that he is on the ground.
    hero.m_Lanes.Target(lane, lanePosition, hero.m_Height.m_OnGround, LaneTuningOf(hero), NormalisedSpeed(hero),
                        FrameTime());
}

// Without an animation manager the sound is still played. Cycle is queued last so that it follows
// the switch clip.
void PlaySwitchAnimation(GrumController& hero, int32_t direction)
{
    if (Object::op_Implicit(hero.m_GrumAnimationManager))
    {
        hero.m_GrumAnimationManager->Stop();
        ClipsOf(hero).Play(direction < 0 ? "SwitchL" : "SwitchR", true);
    }
    hero.PlayLaneSwapSound();
    ClipsOf(hero).PlayQueued(Literal<"Cycle">());
}

// More than a sound: with the Grind prefix it also starts the hop from rail to rail, so leaving
// out this call would take away the hop. Prefixes not listed stay silent.
void GrumController::PlayLaneSwapSound()
{
    switch (m_AnimationPrefix)
    {
    case eAnimationPrefix::Board:
        PlaySound(m_AudioSkateboardLaneSwap);
        break;
    case eAnimationPrefix::Grind:
        PlaySound(m_AudioSkateboardGrindLaneSwap);
        SetSwipeJumping(*this);
        break;
    case eAnimationPrefix::OnFoot:
        PlaySound(m_AudioLaneSwap);
        break;
    default:
        break;
    }
}

// Places the hero for the change under way, then looks for something in the direction of the
// swipe. What follows depends on the order of the tests: a cancelled change only records the hit,
// a rail is ignored, a wall starts a ride, and anything else bounces him back.
void GrumController::InterpolateLaneChange()
{
    const GrumLaneTuning tuning = LaneTuningOf(*this);
    m_Lanes.Interpolate(tuning, get_SwitchLaneSpeed(), m_Height.m_JumpVelocity, m_BoostState != eBoostState::None);
    OrrinEngine::RaycastHit hit;
    if (!m_Lanes.Sweep(tuning, BodyOffset(m_GrumTransform), m_Lanes.m_LaneSwipeDirection, hit))
    {
        // Past the wall's end the hero drifts back to his lane.
        if (m_Lanes.m_WallGrindState)
            SetWallGrindState(*this, false);
        return;
    }
    m_Height.m_RaycastHit = hit;
    m_Lanes.m_tLaneSwipeBounce = false;
    Collider* collider = hit.get_collider();
    // On the way back a hit is only noted by its id. Without this return the same obstacle would
    // set off the bounce again.
    if (m_Lanes.m_CancelLaneChange)
    {
        if (m_LastCollider != nullptr)
            m_LastCollider->Add(collider->GetInstanceID());
        return;
    }
    const bool wall = IsTagged(collider, "Trigger_WallGrind");
    // A rail does not block from the side. Returning before the next test also means that a rail
    // in the sweep does not end a wall ride.
    if (!wall && IsTagged(collider, "ObstacleGrindRail"))
        return;
    // Something other than a wall now lies beside him, so the ride ends and the change is
    // cancelled with it.
    if (!wall && m_Lanes.m_WallGrindState)
    {
        SetWallGrindState(*this, false);
        return;
    }
    const bool left = m_Lanes.m_IsChangingLanesLeft;
    if (wall)
        m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::get_identity();
    // Until PressAgainst agrees, neither the ride nor the bounce begins, and the test is made
    // again on a later call.
    if (!m_Lanes.PressAgainst(hit.get_point().x, tuning.sweepSize, get_SwitchLaneSpeed()))
        return;
    if (wall)
    {
        // Shifts the body 0.3 towards the wall, to -0.3 for a wall on the left. SetWallGrindState
        // puts it back to zero when the ride ends.
        if (Object::op_Implicit(m_GrumAnimationTransform))
            m_GrumAnimationTransform->set_localPosition(Vector3(left ? -0.3f : 0.3f, 0.0f, 0.0f));
        m_Lanes.m_WallGrindState = true;
        // IntegrateFlight holds the hero at this height plus m_WallrightHeightOffset, so it has to
        // be set whenever the ride begins.
        m_Lanes.m_WallGrindHeight = collider->get_transform()->get_position().y;
        // On the board a wall ride is a grind along the wall.
        if (m_Board.m_SkateboardState)
            GrindStateChange(collider);
        ClipsOf(*this).Play(left ? "WallRideCycleL" : "WallRideCycleR", true);
        return;
    }
    if (CameraController* rig = CameraController::get_Instance())
        if (CameraBehaviour* behaviour = rig->get_CurrentBehaviour())
            behaviour->set_CamersShake(true);
    EngageDizodi(collider);
    ClipsOf(*this).Play(left ? "BounceL" : "BounceR", true);
    ClipsOf(*this).PlayQueued(Literal<"Cycle">());
    PlaySound(m_AudioLaneBounce);
    m_Lanes.m_GrumLaneSwitchOrientation = Quaternion::get_identity();
    // Back to the lane the hero came from; the obstacle is met once.
    m_Lanes.m_CancelLaneChange = true;
    // UpdateGroundInReach looks through the same list before it adds a floor, so an id noted here
    // is not entered a second time there.
    if (m_LastCollider != nullptr)
        m_LastCollider->Add(collider->GetInstanceID());
}

// Switching off does the real work: it cancels the change, recentres the body and stops the
// effect. A call that repeats the current value returns first, so it cannot cancel a change that
// has nothing to do with a wall.
void SetWallGrindState(GrumController& hero, bool on)
{
    if (on == hero.m_Lanes.m_WallGrindState)
        return;
    if (!on)
    {
        hero.m_Lanes.m_CancelLaneChange = true;
        if (Object::op_Implicit(hero.m_GrumAnimationTransform))
            hero.m_GrumAnimationTransform->set_localPosition(Vector3());
        // Has to run before the flag is cleared below. GrindEffect returns early when the prefix
        // is not Grind and no wall ride is on, so with the flag already false the effect would
        // keep running for a hero on foot.
        hero.GrindEffect(false);
    }
    hero.m_Lanes.m_WallGrindState = on;
}

// Called with true on every frame of a grind, so the result of SetGrinding decides whether the
// front end and the particles hear of it. The front end is told before the emitter is checked and
// does not depend on one being there.
void GrumController::GrindEffect(bool on)
{
    if (m_AnimationPrefix != eAnimationPrefix::Grind && !m_Lanes.m_WallGrindState)
        return;
    if (!m_Grind.SetGrinding(on))
        return;
    if (on)
        RunFrontEnd::Get().GrindNewRail();
    else
        RunFrontEnd::Get().GrindEnd();
    if (!Object::op_Implicit(m_GrindEffect))
        return;
    if (on)
        m_GrindEffect->Play();
    else
        m_GrindEffect->Stop();
}

// Skips the checks of StartLaneChange: the switch clip plays even if he is shocked or in the
// middle of another clip.
void ForceEarlyLaneSwitch(GrumController& hero, int32_t direction)
{
    Vorrel::Log(System::String::Concat(Literal<"ForceEarlyLaneSwitch ">(), System::String::New(std::to_string(direction))));
    // Without a change under way there is nothing to finish or turn: the switch waits as a request.
    if (hero.m_Lanes.ForceEarly(direction, hero.get_SwitchLaneSpeed()))
        PlaySwitchAnimation(hero, direction);
}

// Reads the direction from the end of the trigger's name. Waiting input is dropped first, so it
// cannot compete with the trigger, and this happens even for a null or unknown name, which then
// does nothing more.
void GrumController::PipeLaneTrigger(System::String* trigger)
{
    Vorrel::Log(System::String::Concat(Literal<"PipeLaneTrigger ">(), trigger));
    ClearControlStates();
    const std::string text = trigger != nullptr ? trigger->ToUtf8() : std::string();
    int32_t direction = 0;
    if (NameEndsWith(text, "Left"))
        direction = -1;
    else if (NameEndsWith(text, "Right"))
        direction = 1;
    else if (NameEndsWith(text, "Random"))
    {
        // An odd draw gives left and an even one right, so 7 gives -1 and 8 gives 1. This is only
        // buffered, even when a change is already running.
        m_Lanes.m_BufferedLaneSwitch = OrrinEngine::Random::Range(0, 33518) % 2 != 0 ? -1 : 1;
        return;
    }
    else
        return;
    if (m_Lanes.m_CurrentLaneChangeDirection != 0)
        ForceEarlyLaneSwitch(*this, direction);
    else
        m_Lanes.m_BufferedLaneSwitch = direction;
}

// Maps a tilt to a place and a roll on the pipe's floor. The tilt is clamped first: with a maximum
// of 1 and a width of 3, a tilt of 1.4 counts as 1 and puts him 3 to the side.
void PipeCurve(const GrumController& hero, float tilt, Vector3& position, Quaternion& rotation)
{
    const float t = Mathf::Clamp(tilt, -hero.m_PipeTiltMax, hero.m_PipeTiltMax);
    position = Vector3(t * hero.m_PipeWidth, GrumLanes::CurveOr(hero.m_Pipefloor, t, 0.0f) * hero.m_PipeHeight, 0.0f);
    rotation = Quaternion::Euler(
        0.0f, 0.0f, Mathf::Sign(t) * GrumLanes::CurveOr(hero.m_PipefloorAngle, t, 0.0f) * hero.m_PipeAngle);
}

// In the Skateboard state he steers by tilt. Every other state is treated as the way out of the
// pipe and ends in Running, so the caller has to choose when to call this.
void UpdateHalfPipe(GrumController& hero)
{
    const float dt = FrameTime();
    const bool sliding = hero.m_AnimationPrefix == eAnimationPrefix::Sliding;
    if (hero.m_State == eGrumState::Skateboard)
    {
        // Without an input controller the tilt counts as zero.
        const float tilt = hero.m_InputController != nullptr ? hero.m_InputController->m_Tilt : 0.0f;
        hero.m_Lanes.TiltInPipe(tilt, hero.m_Board.m_SkateboardState, hero.m_PipeTiltMax, hero.m_PipeTiltSlideMax,
                                hero.m_PipeTiltSpeed);
        PipeCurve(hero, hero.m_Lanes.m_Tilt, hero.m_GrumPos, hero.m_GrumRot);
        // The spin adds up over the frames and fmod keeps it below a full turn: 350 plus 20
        // becomes 10.
        if (sliding)
            hero.m_Lanes.m_PipeRotation =
                std::fmod(hero.m_Lanes.m_PipeRotation + hero.m_PipeRotationSpeed * dt, 360.0f);
        if (Object::op_Implicit(hero.m_GrumAnimationTransform))
            hero.m_GrumAnimationTransform->set_localRotation(
                Quaternion::Euler(0.0f, hero.m_Lanes.m_PipeRotation, 0.0f));
        return;
    }
    // The way out of the pipe takes longer the slower he drives.
    if (!hero.m_Board.CountDownStart(hero.m_MinVelocity != 0.0f ? dt * hero.m_DrivingVelocity / hero.m_MinVelocity
                                                                : dt))
    {
        // The cooldown is the share of the tilt still left: at 0.25 he is a quarter of m_TiltPos
        // from the centre, and at 0 he is in the middle. A sliding body turns to 180 degrees over
        // the same span.
        hero.m_Lanes.m_Tilt = Mathf::Lerp(0.0f, hero.m_Lanes.m_TiltPos, hero.m_Board.m_SkateboardCooldown);
        PipeCurve(hero, hero.m_Lanes.m_Tilt, hero.m_GrumPos, hero.m_GrumRot);
        if (sliding && Object::op_Implicit(hero.m_GrumAnimationTransform))
            hero.m_GrumAnimationTransform->set_localRotation(Quaternion::Euler(
                0.0f, Mathf::Lerp(180.0f, hero.m_Lanes.m_PipeRotation, hero.m_Board.m_SkateboardCooldown), 0.0f));
        return;
    }
    hero.SetState(eGrumState::Running);
}

}
