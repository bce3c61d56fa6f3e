#pragma once

#include "Game/RunFlow/GrumBoard.h"
#include "Game/RunFlow/GrumChase.h"
#include "Game/RunFlow/GrumGrind.h"
#include "Game/RunFlow/GrumHeight.h"
#include "Game/RunFlow/GrumLanes.h"
#include "Game/RunFlow/GrumStates.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Physics/Physics.h"

namespace OrrinEngine
{
class Animation;
class AnimationCurve;
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The hero during a run: its state machine, the distance run and the speed driven, the lane it drives on and
// the one it changes to, its height above the lane (jumps, the hang of the enhanced jump, slams, rolls, the wall
// ride and the floor found below it each frame), the swipes it buffers, and the predictions of its jump arcs and
// boost distances for the pickups laid along them. The class holds his state and the steps the others call back
// into; the steps of each concern are functions over him in GrumMotion.h, GrumCrash.h and GrumPickups.h.

namespace Game
{

class AnimationManager;
class AudioPoolClip;
class AudioPoolRandomClip;
class Context;
class GameController;
class InputController;
class PickupHandler;
class TrackBase;
class TrackLane;
class TrackRefSpline;
class TrickDetails;
struct IBendyBaked;

class GrumController : public SingletonScriptBehaviour<GrumController>
{
    SCRIPT_CLASS(GrumController)
public:
    using eState = eGrumState;
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    class BasicCallback : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(BasicCallback)
    };

    GrumController() {}

    // State machine and frame entries.
    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    // The floating origin moved the world by offset: the positions kept from earlier frames move with it.
    void OnSceneTransposed(Vector3 offset);
    // Entering the current state again does nothing unless forced.
    bool SetState(eGrumState state, bool force);
    bool SetState(eGrumState state) { return SetState(state, false); }
    void BeginState(eGrumState state);
    void EndState(eGrumState state);
    // The per-run counters and speeds.
    void NewGame();
    // Back on the track after a continue.
    void ResumeGame();
    eGrumState get_State() { return m_State; }
    eBoostState get_BoostState() { return m_BoostState; }
    // The boss chase: a side bump while changing lanes starts it, a second one during it costs the board or, on
    // foot, the run; it ends by itself when the cooldown runs out.
    void EngageDizodi(OrrinEngine::Collider* other);
    void StopDizodiChase();
    // Shows or hides the board, swaps the movement sound and starts or stops the trail for the new set; OnFoot
    // under the double-jump power-up becomes SpringBoots.
    void set_AnimationPrefix(eAnimationPrefix value);

    // The board lost early: the tutorial's taken back, or a ride cut short.
    void LooseSkateboard(bool tutorial);
    // A grind combo chains rails of different grind groups, from the first rail touched to its end.
    void GrindStateChange(OrrinEngine::Collider* rail);
    void GrindStateEnd(bool ended);
    // The game runs while the hero is on its way: not stopped, not hit.
    bool get_IsRunning() { return m_State != eGrumState::Stopped && m_State != eGrumState::Damaged; }
    bool get_GameRunning();

    // Placement (the steps of his driving and motion are in GrumMotion.h).
    void SetInitialPositionAndRotation(Vector3 position, Quaternion rotation);
    void ResetDistance();
    void ResetRespawn();
    // The intro is over: the run begins.
    void StartRunning();
    void StartRunningStartDelay();

    // Input: the swipes not yet handed on, dropped.
    void ClearControlStates();

    // Lanes: a change runs for SwitchLaneSpeed seconds on the switch-velocity curve and can be turned back.
    float get_SwitchLaneSpeed();
    // A track trigger's switch: a name ending "Left" or "Right" moves the hero a lane that way, "Random" either.
    void PipeLaneTrigger(System::String* trigger);
    // The lane change's interpolation, lean and side sweep (a part of his advance).
    void InterpolateLaneChange();
    void PlayLaneSwapSound();

    // Height.
    bool SetJumping();
    void DuckingState(bool on);
    void SetTunnelView(bool on);
    void SetDuckView(bool on);
    void GrindManual(bool on);
    // The sparks of a rail or wall grind; only while grinding, and only on a change.
    void GrindEffect(bool on);
    // The manual's length, stretched by the outfit's manual power.
    float get_ManualTime();
    void StartSkyCoinsParticles(bool on);
    // The floor's set under him (a rail on foot or on the board) and the landing on it.
    void UpdateFloorAnimationSet(OrrinEngine::Collider* floor, float step);
    void Land(OrrinEngine::Collider* floor);
    // Asks the rig for a behaviour by name, or only remembers it while a side, tunnel or duck view holds the
    // camera during a run.
    void SetCameraState(System::String* behaviour, bool transition);

    // Collisions, triggers, the crash and the recovery act on him from GrumCrash.h; they place him with these.
    // ResetPosition without clearing the moves asked for.
    void PlaceOnLane(TrackRefSpline* lane, float lanePosition);
    // Puts the collision transform on the body, turned with the lane.
    void UpdateCollisionTransform();

    // Scene references.
    OrrinEngine::Transform* m_GrumTransformRoot = nullptr;
    OrrinEngine::Transform* m_GrumTransform = nullptr;
    // Carries the hero's kinematic body and trigger capsule, outside the hero's hierarchy.
    OrrinEngine::Transform* m_GrumCollisionTransform = nullptr;
    OrrinEngine::Transform* m_FloorTransform = nullptr;
    OrrinEngine::Transform* m_GrumAnimationTransform = nullptr;
    OrrinEngine::Transform* m_GrumRigTransformRoot = nullptr;
    AnimationManager* m_GrumAnimationManager = nullptr;
    OrrinEngine::ParticleSystem* m_SlamEffect = nullptr;
    OrrinEngine::ParticleSystem* m_SkateboardEffect = nullptr;
    OrrinEngine::ParticleSystem* m_GrindEffect = nullptr;
    OrrinEngine::ParticleSystem* m_DoubleJumpParticleEmitter = nullptr;
    OrrinEngine::ParticleSystem* m_SkyCoinsEmitter = nullptr;
    OrrinEngine::GameObject* m_Reverb = nullptr;
    OrrinEngine::Animation* m_RootAnimation = nullptr;
    OrrinEngine::GameObject* m_BobShadow = nullptr;
    OrrinEngine::GameObject* m_CutsceneMysteryBox = nullptr;
    OrrinEngine::GameObject* m_SkateboardRoot = nullptr;
    OrrinEngine::GameObject* m_Skateboard = nullptr;

    // Tuning of movement, jumps, probes and scoring.
    OrrinEngine::AnimationCurve* m_SlowCurve = nullptr;
    OrrinEngine::AnimationCurve* m_ThemeExitThemeCurve = nullptr;
    OrrinEngine::AnimationCurve* m_ThemeExitBossCurve = nullptr;
    OrrinEngine::AnimationCurve* m_SkyCoins_Curve = nullptr;
    OrrinEngine::AnimationCurve* m_CoinJumpArc = nullptr;
    OrrinEngine::AnimationCurve* m_CoinJumpCameraArc = nullptr;
    OrrinEngine::AnimationCurve* m_SkyCoinsJumpArc = nullptr;
    OrrinEngine::AnimationCurve* m_LaneChangePositionCurve = nullptr;
    float m_LaneChangeYRotationMax = 85.0f;
    OrrinEngine::AnimationCurve* m_LaneChangeYRotationCurve = nullptr;
    float m_LaneChangeZRotationMax = 25.0f;
    OrrinEngine::AnimationCurve* m_LaneChangeZRotationCurve = nullptr;
    float m_SwitchLaneSpeedGroundMin = 0.3f;
    float m_SwitchLaneSpeedGroundMax = 0.2f;
    float m_SwitchLaneSpeedAirMin = 0.2f;
    float m_SwitchLaneSpeedAirMax = 0.125f;
    OrrinEngine::AnimationCurve* m_SwitchLaneVelocityCurve = nullptr;
    float m_MaxAdjacentLaneDistance = 4.0f;
    float m_LaneChangeRadius = 0.3f;
    float m_LaneChangeLength = 3.0f;
    float m_LaneChangeSize = 0.35f;
    Vector3 m_LaneChangePosition{0.0f, 0.75f, 0.5f};
    float m_NearMissDistance = 1.6f;
    float m_NearMissRadius = 0.3f;
    int32_t m_NearMissPoints = 100;
    int32_t m_SmashTheWitchBonus = 100;
    int32_t m_maxScoreMultiplier = 30;
    float m_JumpForce = 46.0f;
    float m_SwipeJumpForce = 30.0f;
    float m_WallRideSwipeJumpForce = 20.0f;
    float m_CoinJumpHeight = 22.0f;
    float m_DoubleJumpForce = 50.0f;
    float m_ThemeIntroJumpForce = 44.0f;
    float m_SkyCoinsJumpDuration = 2.0f;
    float m_SkyCoinsJumpHeight = 2.0f;
    float m_Mass = 3.36f;
    float m_Drag = 0.9f;
    float m_JumpCurveSampleFPS = 30.0f;
    float m_CameraPushHeight = 3.2f;
    float m_JumpGraceTime = 0.15f;
    float m_DoubleJumpHangTime = 0.15f;
    float m_TunnleHeight = 4.0f;
    float m_WalkableSphereRadius = 0.28f;
    Vector3 m_OS_NormalPos{0.0f, 0.7f, 0.4f};
    float m_OS_NormalRadius = 0.3f;
    Vector3 m_OS_DuckPos{0.0f, 0.3f, 0.15f};
    Vector3 m_OS_DuckPos2{0.0f, 0.3f, 0.4f};
    float m_OS_DuckRadius = 0.28f;

    // Tuning of speeds, boosts, timers and pipes.
    float m_StartVelocity = 7.0f;
    float m_MinVelocity = 16.0f;
    float m_MaxVelocity = 30.0f;
    float m_Acceleration = 3.0f;
    float m_Deceleration = 16.0f;
    float m_AccelerationBoost = 10.0f;
    float m_DecelerationBoost = 16.0f;
    float m_DebugVelocityOverride = -1.0f;
    float m_RocketBoostSpeed = 30.0f;
    float m_CurrentVelocity = 0.0f;
    int32_t m_DistanceScoreMultiplier = 1;
    int32_t m_GrindDistanceBaseMultiplier = 2;
    float m_BoostStartPeakVelocity = 60.0f;
    float m_BoostStartAcceleration = 60.0f;
    float m_BoostStartDeceleration = 8.0f;
    float m_BoostStartBaseVelocity = 30.0f;
    float m_BoostStartDistanceMultiplier = 4.0f;
    float m_BoostIntroTime = 1.0f;
    float m_SkyCoins_Height = 16.0f;
    bool m_DebugTriggerBoostStart = false;
    float m_DuckingTime = 0.42f;
    float m_SkateboardNotificationTime = 5.0f;
    float m_HideParticleFillScreenTime = 0.15f;
    float m_ManualTime = 0.5f;
    float m_ManualTimeRecharge = 0.01f;
    float m_DizodiChaseTime = 0.5f;
    float m_SkateboardRecoveryTime = 1.5f;
    bool m_DebugTriggerSkateboardRecovery = false;
    OrrinEngine::AnimationCurve* m_Pipefloor = nullptr;
    OrrinEngine::AnimationCurve* m_PipefloorAngle = nullptr;
    float m_PipeHeight = 3.5f;
    float m_PipeAngle = 80.0f;
    float m_PipeWidth = 4.0f;
    float m_PipeTiltMax = 0.94f;
    float m_PipeTiltSlideMax = 0.5f;
    float m_PipeTiltSpeed = 0.05f;
    float m_PipeRotationSpeed = 200.0f;
    Vector3 m_TrailOffset;
    float m_WallrightHeightOffset = -0.65f;

    // Sounds.
    AudioPoolClip* m_AudioJump = nullptr;
    AudioPoolClip* m_AudioLand = nullptr;
    AudioPoolClip* m_AudioSlam = nullptr;
    AudioPoolClip* m_AudioDuck = nullptr;
    AudioPoolClip* m_AudioDoubleJump = nullptr;
    AudioPoolClip* m_AudioLaneSwap = nullptr;
    AudioPoolClip* m_AudioZandorLand = nullptr;
    AudioPoolClip* m_AudioZandorDuck = nullptr;
    AudioPoolClip* m_AudioSkateboardChange = nullptr;
    AudioPoolClip* m_AudioSkateboardMove = nullptr;
    AudioPoolClip* m_AudioSkateboardJump = nullptr;
    AudioPoolClip* m_AudioSkateboardLand = nullptr;
    AudioPoolClip* m_AudioSkateboardDuck = nullptr;
    AudioPoolClip* m_AudioSkateboardSlam = nullptr;
    AudioPoolClip* m_AudioSkateboardDoubleJump = nullptr;
    AudioPoolClip* m_AudioSkateboardLaneSwap = nullptr;
    AudioPoolClip* m_AudioSkateboardLandRail = nullptr;
    AudioPoolClip* m_AudioSkateboardGrind = nullptr;
    AudioPoolClip* m_AudioSkateboardGrindLaneSwap = nullptr;
    AudioPoolClip* m_AudioSkateboardGrindSlam = nullptr;
    AudioPoolClip* m_AudioWingSuitJump = nullptr;
    AudioPoolClip* m_AudioLaneBounce = nullptr;
    AudioPoolRandomClip* m_AudioHit = nullptr;
    AudioPoolClip* m_AudioScoreIncrement = nullptr;
    AudioPoolClip* m_AudioMultiplierIncrement = nullptr;
    AudioPoolClip* m_AudioGamOver_Caught = nullptr;
    AudioPoolClip* m_AudioGamOver_Obstacle = nullptr;
    AudioPoolClip* m_AudioGamOver_Vehicle = nullptr;

    // Links and run state.
    ScriptRuntime::ArrayOf<TrickDetails*>* m_TrickList = nullptr;
    // The in-run HUD page of the screens above.
    OrrinEngine::ScriptBehaviour* m_HUD = nullptr;
    GameController* m_GameController = nullptr;
    bool m_BufferedJumping = false;
    bool m_BufferedDucking = false;
    float m_StartBoost_TargetVelocity = 0.0f;
    float m_StartBoost_CurrentAcceleration = 0.0f;
    float m_StartBoost_CurrentDecceleration = 0.0f;
    float m_Distance = 0.0f;
    float m_DistanceUnscaled = 0.0f;
    float m_OldDistance = 0.0f;
    eGrumState m_State = eGrumState::Stopped;
    eDamageState m_DamageState = eDamageState::None;
    int32_t m_DamageCollisionCutsceneType = 2;
    OrrinEngine::Collider* m_DamageCollider = nullptr;
    eBoostState m_BoostState = eBoostState::None;
    bool m_TutorialState = true;
    float m_DrivingVelocity = 0.0f;
    TrackRefSpline* m_RespawnSpline = nullptr;
    float m_RespawnSplineTf = 0.0f;
    float m_RespawnDistanceUnscaled = 0.0f;
    // Where the hero last set off for a tutorial step (its respawn point) and, during a retry, where the step's
    // obstacle lies (0 when none is on), as distances of the run.
    float m_TutorialRetryFrom = 0.0f;
    float m_TutorialRetryObstacleAt = 0.0f;
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* m_ColliderHitList1 = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* m_ColliderHitList2 = nullptr;
    Vector3 m_RaycastOffset0;
    Vector3 m_RaycastOffset1;
    Vector3 m_RaycastOffset2;
    System::Collections::Generic::List<int32_t>* m_LastCollider = nullptr;
    System::Collections::Generic::List<int32_t>* m_NewCollider = nullptr;
    Vector3 m_GrumPos;
    Quaternion m_GrumRot = Quaternion::get_identity();
    float m_GrumRotDestinationOld = 0.0f;
    float m_GrumRotDestinationNew = 0.0f;
    float m_GrumRotDestinationTime = 0.0f;
    Vector3 m_FloorPosition;
    eAnimationPrefix m_AnimationPrefix = eAnimationPrefix::OnFoot;
    float m_CameraHeight = 0.0f;
    OrrinEngine::AudioSource* m_MovementAudio = nullptr;
    AudioPoolClip* m_MovementAudioPoolClip = nullptr;
    System::String* m_MovementCycleName = nullptr;
    bool m_SideView = false;
    bool m_TunnelView = false;
    bool m_DuckView = false;
    System::String* m_CameraName = nullptr;
    float m_BoostStartVelocity = 10.0f;
    float m_SlowDownTime = 0.0f;
    float m_SlowDownDelta = 0.0f;
    Quaternion m_tGrumRotation = Quaternion::get_identity();
    Quaternion m_GrumBossRotation{0.0f, 1.0f, 0.0f, 0.0f};
    Vector3 m_OldCollisionTransform;
    Vector3 m_OldGrumTransform;
    eControlState m_ControlState = eControlState::Normal;
    TrackRefSpline* m_StartLaneSpline = nullptr;
    float m_StartLaneTf = 0.0f;
    OrrinEngine::AnimationCurve* m_CurrentAnimationCurve = nullptr;
    float m_CurrentAnimationTime = 0.0f;
    BasicCallback* m_CurrentAnimatinoCallback = nullptr;
    float m_AnimationTime = 0.0f;
    float m_AnimationPosOffset = 0.0f;
    bool m_CameraDrag = false;
    int32_t m_TrickIndex = 0;
    TrickDetails* m_TrickDetails = nullptr;
    bool m_TrickInput = false;
    bool m_TrickBonus = false;
    int32_t m_TrickBonusDirection = 0;
    InputController* m_InputController = nullptr;
    bool m_TrackCollision = false;
    OrrinEngine::Transform* m_RoofTransform = nullptr;
    // Where the run ended, before the end put the hero at the origin: a continue resumes him there.
    Vector3 m_EndGamePosition;
    Quaternion m_EndGameRotation = Quaternion::get_identity();
    float m_Power_Distance = 0.0f;
    bool m_scoreMultiplierPickupActive = false;
    int32_t m_currentScoreMultiplier = -1;
    int32_t m_sessionScoreBoost = 0;
    OrrinEngine::ParticleSystem* m_TrailEmitter = nullptr;
    int32_t m_NearMisses = 0;
    float m_RecoveryTime = 0.0f;
    float m_HideItemsTime = 3.40282347e+38f;
    Vector3 m_IgnoreUpVector{1.0f, 0.0f, 1.0f};
    float m_tDistance = 0.0f;
    int32_t m_tFlags = 0;
    bool m_DebugInvincible = false;
    bool m_DebugTopSpeed = false;
    bool m_DebugAdvance = false;
    int32_t MysteryBoxesCollected = 0;
    // The fatal hit's name for the run's result; empty before a death.
    System::String* m_DeathName = nullptr;
    // What the run keeps of the hit that damaged him: "TrackData", where on the track it was.
    System::Collections::Generic::Dictionary<System::String*, System::String*>* m_CrashRecord = nullptr;
    // His run state by concern, beside the concern's files; their fields register as his own. The order keeps every
    // byte of him covered by a field: the chase, which holds no pointer, right after one, and each of the others
    // opening with one.
    GrumChase m_Chase;
    GrumGrind m_Grind;
    GrumBoard m_Board;
    GrumLanes m_Lanes;
    GrumHeight m_Height;
};

}
