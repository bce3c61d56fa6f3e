/*
 * Drives the hero's frame and his changes of state. Update reads input, drives and moves him, then
 * runs down his timers; LateUpdate checks collisions against where that left him, and FixedUpdate
 * keeps the collision body's position at the physics step. These steps are skipped while time
 * stands still or the game is not running. SetState closes the old state, drops buffered moves and
 * opens the new one, and ResumeGame uses it to put him back on the track.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/RunFlow/TrickDetails.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <limits>
#include <string>

namespace Game
{

using OrrinEngine::Object;
using ScriptRuntime::Literal;

namespace
{
// The run's record takes his distance once his frame has moved him, before the screens read it.
void TakeRunDistance(float metres)
{
    if (RunScore* score = RunScore::Live())
        score->TakeDistance(metres);
}
}

float FrameTime()
{
    return OrrinEngine::Time::get_deltaTime();
}

bool GrumController::get_GameRunning()
{
    GameController* game = GameController::get_Instance();
    // The hero's own state is not enough: the game must be in Endless too. Stopped and Damaged
    // fail the second test, while Animation passes it.
    return game != nullptr && game->get_state() == GameControllerState::Endless && get_IsRunning();
}

void GrumController::Start()
{
    if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
        m_InputController = swipes->get_InputController();
    m_GameController = GameController::get_Instance();
    if (Object::op_Implicit(m_SkyCoinsEmitter))
        m_SkyCoinsEmitter->Stop();
    if (Object::op_Implicit(m_Reverb))
        m_Reverb->SetActive(false);
    // The daily word comes from the server (the hero's own word until he is unlocked); the missions are the
    // player's own.
    if (LetterPickupManager* word = LetterPickupManager::get_Instance(); Object::op_Implicit(word))
        word->GetWordFromServer();
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->GetFromServer();
    m_Height.m_GravityScale = m_Mass * kGrumGravity;
    // Copies the gravity scale worked out on the line above, so the two lines can't change places.
    m_Height.m_JumpVelocity = m_Height.m_GravityScale;
    // Lists that already exist are kept with their contents; only missing ones are made.
    if (m_LastCollider == nullptr)
        m_LastCollider = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
    if (m_NewCollider == nullptr)
        m_NewCollider = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
}

void GrumController::Update()
{
    if (m_DebugTriggerBoostStart)
    {
        // Cleared before the call, so one tick of the flag gives one boost. This stands ahead of
        // the running check and so works outside a run as well.
        m_DebugTriggerBoostStart = false;
        if (PickupManager* pickups = PickupManager::get_Instance())
            pickups->OnPickup(nullptr, Literal<"Pickup_BoostStart">(), true);
    }
    if (m_DebugTriggerSkateboardRecovery)
    {
        m_DebugTriggerSkateboardRecovery = false;
        StartGrumRecovery(*this);
    }
    if (!get_GameRunning())
    {
        TakeRunDistance(m_Distance);
        return;
    }
    if (OrrinEngine::Time::get_unscaledTime() > m_HideItemsTime)
    {
        HideLaneItems(*this);
        // Moves the deadline out of reach, so the items are hidden once until a new time is set.
        // The field starts at the same value.
        m_HideItemsTime = std::numeric_limits<float>::max();
    }
    if (OrrinEngine::Time::get_timeScale() > 0.0f)
    {
        const float dt = FrameTime();
        // Input goes first, so what it sets is already there for this frame's driving and motion.
        UpdateControllerInput(*this);
        UpdateDriving(*this, FrameTime());
        UpdateMotion(*this);
        if (m_Grind.m_GrindManualState)
        {
            const bool spent = m_Grind.SpendManual(dt);
            // Sent before the manual is ended below, so the display gets the last value too. It is
            // a ratio: a timer of 0.25 against a length of 0.5 gives 0.5.
            RunFrontEnd::Get().GrindManualProgress(m_Grind.m_ManualTimer / get_ManualTime());
            if (spent)
            {
                GrindManual(false);
                GrindStateEnd(false);
            }
        }
        m_Height.CountDownJumpGrace(dt);
        // Clamped at zero: with 0.01 left and a step of 0.016 the result is 0, not -0.006.
        if (m_RecoveryTime > 0.0f)
            m_RecoveryTime = OrrinEngine::Mathf::Max(0.0f, m_RecoveryTime - dt);
        if (m_SlowDownTime > 0.0f)
        {
            // Counted in unscaled time, because the slow-down changes the time scale itself and
            // would otherwise stretch its own length.
            m_SlowDownTime -= OrrinEngine::Time::get_unscaledDeltaTime();
            if (m_SlowDownTime < 0.0f)
            {
                m_SlowDownTime = 0.0f;
                OrrinEngine::Time::set_timeScale(1.0f);
            }
            else if (m_SlowCurve != nullptr)
                OrrinEngine::Time::set_timeScale(m_SlowCurve->Evaluate(m_SlowDownTime * m_SlowDownDelta));
        }
        if (m_Chase.CountDown(dt))
            StopDizodiChase();
    }
    // The movement sound follows the board; on foot it keeps its volume.
    if (Object::op_Implicit(m_MovementAudio) && m_MovementAudioPoolClip != nullptr &&
        Object::op_Implicit(m_Board.m_SkateboardRootTransform))
    {
        const float z = m_Board.m_SkateboardRootTransform->get_eulerAngles().z;
        // Slow motion lowers the volume with the time scale, and a time scale of zero makes it
        // silent, as this part also runs on frozen frames.
        const float volume = m_MovementAudioPoolClip->m_Volume * OrrinEngine::Time::get_timeScale();
        // Heard only with the board within 10 degrees of level. Euler angles wrap at 360, hence
        // two tests: 5 and 355 pass, 20 is silent.
        if (m_AnimationPrefix == eAnimationPrefix::Board)
            m_MovementAudio->set_volume(m_Height.m_OnGround && (z < 10.0f || z > 350.0f) ? volume : 0.0f);
        else if (m_AnimationPrefix == eAnimationPrefix::Grind)
            m_MovementAudio->set_volume(m_Height.m_OnGround && z > 170.0f && z < 190.0f ? volume : 0.0f);
    }
    TakeRunDistance(m_Distance);
}

void GrumController::LateUpdate()
{
    if (!(OrrinEngine::Time::get_timeScale() > 0.0f) || !get_GameRunning())
        return;
    UpdateCollisionObsticle(*this);
    UpdateCollisionRangeActivator(*this);
    // Stored after the two checks, which therefore still find the previous frame's position in it.
    if (Object::op_Implicit(m_GrumTransform))
        m_OldGrumTransform = m_GrumTransform->get_position();
}

void GrumController::OnSceneTransposed(Vector3 offset)
{
    // These hold world positions, the m_RaycastOffset fields included. With an offset of -1000 on
    // an axis, a kept 1010 becomes 10; a new field that keeps a world position must join this list
    // or it stays behind by the offset.
    for (Vector3* kept : {&m_Lanes.m_LanePositionOverride, &m_Lanes.m_PrimaryLanePosition, &m_Lanes.m_InterpolatedLanePosition, &m_FloorPosition,
                          &m_OldCollisionTransform, &m_OldGrumTransform, &m_EndGamePosition, &m_RaycastOffset0,
                          &m_RaycastOffset1, &m_RaycastOffset2})
        *kept = *kept + offset;
    // The lanes' baked curves stand where the track stood; the moved track bakes them again.
    for (TrackLane* lane : {m_Lanes.m_CurrentLane, m_Lanes.m_TargetLane})
        if (lane)
            lane->Rebake();
    // The pickups' manager stands outside the moved world, and its boxes stand on the hero.
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->OnSceneTransposed(offset);
}

void GrumController::FixedUpdate()
{
    if (!(OrrinEngine::Time::get_timeScale() > 0.0f) || !get_GameRunning())
        return;
    // Taken per physics step, which can come several times in a frame or not at all, unlike
    // m_OldGrumTransform, which is taken per frame.
    if (Object::op_Implicit(m_GrumCollisionTransform))
        m_OldCollisionTransform = m_GrumCollisionTransform->get_position();
}

bool GrumController::SetState(eGrumState state, bool force)
{
    // A forced re-entry runs the whole change again: Running to Running stops the timed mission
    // and starts it anew.
    if (state == m_State && !force)
        return false;
    // Only Running is closed through EndState here, so clean-up added there for another state
    // would not be reached from this method.
    if (m_State == eGrumState::Running)
        EndState(eGrumState::Running);
    // A run left while the crash's knock plays (a restart, a quit) must not end the next one.
    if (m_State == eGrumState::Damaged)
        ExtensionMethods::CancelInvokeKQ(this, Literal<"Death">());
    // Set before BeginState, so that whatever the entry calls already sees the new state.
    m_State = state;
    ClearControlStates();
    BeginState(state);
    return true;
}

void GrumController::BeginState(eGrumState state)
{
    switch (state)
    {
    case eGrumState::Stopped:
        m_DrivingVelocity = 0.0f;
        m_Height.m_DuckingState = false;
        m_Height.m_SlammingState = false;
        if (PickupManager* pickups = PickupManager::get_Instance())
            pickups->PausePickups(true);
        if (Object::op_Implicit(m_SkateboardEffect))
            m_SkateboardEffect->Stop();
        if (Object::op_Implicit(m_MovementAudio))
            m_MovementAudio->Stop();
        // With the source forgotten, Update leaves the volume alone until a new movement sound is
        // set.
        m_MovementAudio = nullptr;
        break;
    case eGrumState::Damaged:
        CrashReaction(*this);
        break;
    case eGrumState::Animation:
        m_AnimationTime = 0.0f;
        m_AnimationPosOffset = 0.0f;
        break;
    case eGrumState::Running:
        // Paired with the stop in EndState, so the same-lane mission is timed only while he is
        // Running.
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->StartTimedMission(EMissionType::k_runInSameLane);
        break;
    default:
        break;
    }
}

void GrumController::EndState(eGrumState state)
{
    if (state == eGrumState::Running)
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->StopTimedMission(EMissionType::k_runInSameLane);
    if (state == eGrumState::Running && m_SideView)
        m_SideView = false;
}

void GrumController::NewGame()
{
    m_scoreMultiplierPickupActive = false;
    m_NearMisses = 0;
    m_Height.m_AirTime = 0.0f;
    m_Grind.ResetRun();
    MysteryBoxesCollected = 0;
    ResetVelocity(*this);
    ResetDistance();
    m_ControlState = eControlState::Normal;
    m_Height.m_ShockedState = false;
}

void GrumController::ResumeGame()
{
    // The views are released before Follow is asked for, because during a run a held view makes
    // SetCameraState merely remember the name.
    m_SideView = false;
    m_TunnelView = false;
    m_DuckView = false;
    SetCameraState(Literal<"Follow">(), false);
    if (Object::op_Implicit(m_GrumAnimationManager))
    {
        m_GrumAnimationManager->Stop();
        // The set changes before the clip is played: clips are looked up by the current set, so
        // the other order would play the Cycle of the set he ended in.
        set_AnimationPrefix(eAnimationPrefix::OnFoot);
        ClipsOf(*this).Play("Cycle", true);
    }
    else
        set_AnimationPrefix(eAnimationPrefix::OnFoot);
    if (Object::op_Implicit(m_SkateboardEffect))
        m_SkateboardEffect->Stop();
    RunFrontEnd::Get().DisplayPanel(Literal<"HUDEndless">(), true);
    // Entering Stopped set the driving speed to zero; it is taken up again from the current
    // velocity.
    m_DrivingVelocity = m_CurrentVelocity;
    // OnSceneTransposed shifts the kept end position too, so it still fits the track if the world
    // has moved since.
    SetInitialPositionAndRotation(m_EndGamePosition, m_EndGameRotation);
    if (CameraController* rig = CameraController::get_Instance())
        if (Object::op_Implicit(rig->mainCamera))
        {
            rig->mainCamera->get_gameObject()->SetActive(true);
            rig->mainCamera->set_enabled(true);
        }
    SetState(eGrumState::Running, false);
    // Undoes the pause made on entering Stopped.
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->PausePickups(false);
}

}
