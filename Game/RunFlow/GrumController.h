#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class AnimationCurve;
class Collider;
class GameObject;
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The hero during a run: its state, the distance run, the speed driven, the swipes it buffers, the lane it drives
// on and the one it changes to, and its height above the lane (jumps, the hang of the enhanced jump, slams and
// rolls). It also predicts jump arcs and boost distances for the pickups laid along them.

namespace Game
{

class InputController;
class TrackBase;
class TrackLane;
class TrackRefSpline;

#define GRUM_ENUM_eGrumState(ENTRY) \
    ENTRY(Stopped, 0) \
    ENTRY(Running, 1) \
    ENTRY(SkateboardStart, 2) \
    ENTRY(Tricks, 3) \
    ENTRY(Boss, 4) \
    ENTRY(Dead, 5) \
    ENTRY(Respawn, 6) \
    ENTRY(Damaged, 7)
enum class eGrumState : int32_t
{
    GRUM_ENUM_eGrumState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eGrumState);

#define GRUM_ENUM_eControlState(ENTRY) \
    ENTRY(Off, 0) \
    ENTRY(Normal, 1) \
    ENTRY(Invert, 2)
enum class eControlState : int32_t
{
    GRUM_ENUM_eControlState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eControlState);

#define GRUM_ENUM_eBoostState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(StartBoost, 1) \
    ENTRY(RocketBoost, 2)
enum class eBoostState : int32_t
{
    GRUM_ENUM_eBoostState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eBoostState);

class GrumController : public SingletonScriptBehaviour<GrumController>
{
    SCRIPT_CLASS(GrumController)
public:
    GrumController() {}

    // Metres run.
    float get_Distance() { return m_Distance; }
    // Metres run, before the start boost's distance scale.
    float get_DistanceUnscaled() { return m_DistanceUnscaled; }
    // The speed actually driven this frame.
    float get_DrivingVelocity() { return m_DrivingVelocity; }
    eBoostState get_BoostState() { return m_BoostState; }
    // The base speed the endless track sets from its distance-speed curve each frame.
    float get_CurrentVelocity() { return m_CurrentVelocity; }
    // The developer top-speed flag pins the target at the maximum.
    void set_CurrentVelocity(float value);
    // The piece under the hero.
    // The piece of the lane the hero drives on; null before his first placement.
    TrackBase* GetCurrentTrackBase();
    TrackLane* GetCurrentTrackLane() { return m_CurrentLane; }
    float get_DistanceScale();
    float get_NormalisedSpeed();

    // Driving: the speed approaches the track's target (or a boost's), the distance grows, and the lane walker
    // carries the hero along his lane and, during a change, towards the target lane.
    void UpdateDriving(float deltaTime);
    float NextDrivingVelocity(float deltaTime);
    void Advance(float delta);
    // Whole units run since the last award, times the points per unit; a gain of exactly 1 waits for more.
    int32_t AwardDistanceScore();
    void UpdatePositions();
    // On a lane at a spline parameter, stopped and facing along it; a null lane is ignored.
    void SetPositionAndOrientation(TrackRefSpline* lane, float lanePosition);
    void SetInitialPositionAndRotation(OrrinEngine::Vector3 position, OrrinEngine::Quaternion rotation);
    // A respawn: back on a lane at a spline parameter, distance and speed kept; a null lane is ignored.
    void ResetPosition(TrackRefSpline* lane, float lanePosition);
    void ResetDistance();
    void ResetVelocity();
    // The nearest lane of the current piece on a side (-1 left, +1 right) within m_MaxAdjacentLaneDistance.
    TrackRefSpline* FindAdjacentLane(int32_t direction, float& lanePosition);
    // The world position of the front of the hero's collider.
    OrrinEngine::Vector3 GetGrumCollisionFront();
    // The hero's shadow toggle of the quality tools; the hero has no switchable shadow.
    void GrumShadow(bool on) { (void)on; }

    void Start();
    // One frame of the hero: input, lane change, height.
    void Update();
    eGrumState get_State() { return m_State; }
    // Entering Damaged starts the two frames after which the run ends.
    void SetState(eGrumState state);
    // The game runs while the hero is on its way: not stopped, not hit.
    bool get_IsRunning() { return m_State != eGrumState::Stopped && m_State != eGrumState::Damaged; }
    // The base speed between the slowest and the fastest, 0 to 1.
    float get_NormalisedVelocity();
    // The intro is over: the run begins.
    void StartRunning();
    // Puts the collision transform on the body, turned with the hero.
    void UpdateCollisionTransform();

    // Camera: the point the hero stands on this frame (his lane point with his sideways offset), the floor point
    // the camera rig follows (lifted by the camera height, which trails jumps) and the views of low spaces.
    OrrinEngine::Vector3 get_InterpolatedLanePosition() { return m_InterpolatedLanePosition; }
    OrrinEngine::Quaternion get_InterpolatedLaneOrientation() { return m_InterpolatedLaneOrientation; }
    OrrinEngine::Vector3 get_FloorPosition() { return m_FloorPosition; }
    void UpdateCameraHeight(float deltaTime);
    // Asks the rig for a behaviour by name, or only remembers it while a side, tunnel or duck view holds the
    // camera during a run.
    void SetCameraState(System::String* behaviour, bool transition);
    void ResetCamera();
    void SetTunnelView(bool on);
    void SetDuckView(bool on);
    bool get_TunnelView() { return m_TunnelView; }
    bool get_DuckView() { return m_DuckView; }

    // Input (swipes buffered into requests, handed on once the hero can act on them).
    eControlState get_ControlState() { return m_ControlState; }
    void set_ControlState(eControlState value) { m_ControlState = value; }
    void UpdateControllerInput();
    void ClearControlStates();

    // Lanes, counted from the left; a change runs for SwitchLaneSpeed seconds and can be turned back.
    float get_SwitchLaneSpeed();
    float get_LaneSwitchingProgress();
    // The share of the way between the lanes: the position curve at the progress, the progress without one.
    float get_LaneSwitchingProgressCurve();
    bool get_MaySwitchLane() { return m_State == eGrumState::Running || m_State == eGrumState::Boss; }
    void UpdateController_LaneChange();
    void ClearLaneChange();
    void CompleteLaneSwitch();
    bool get_IsChangingLane() { return m_TargetLaneIndex >= 0; }
    // How low the hero crouches while rolling, as a share of his height.
    static constexpr float kGrumDuckScale = 0.5f;
    // Sideways offset of the hero from the track's middle, between the lanes during a change.
    float GetLaneOffset();

    // Height.
    bool SetJumping();
    bool SetDucking();
    void SetSlamming();
    void DuckingState(bool on);
    void UpdateDucking(float deltaTime);
    // The height above the lane over one step; lands on the lane at 0.
    void UpdateVertical(float deltaTime);
    bool get_GetDuckingState() { return m_DuckingState; }
    bool get_OnGround() { return m_OnGround; }
    float get_Height() { return m_GrumPos.y; }

    // Predictions.
    float get_m_JumpCurveSampleTimestep() { return m_JumpCurveSampleFPS > 0.0f ? 1.0f / m_JumpCurveSampleFPS : 0.0f; }
    // Points of the plain jump arc local to the lane (y height, z distance); maxHeight the highest.
    System::Collections::Generic::List<OrrinEngine::Vector3>* CalculateApproxLocalJumpPositions(
        float timestep, float velocity, int32_t jumpType, bool toGround, float& maxHeight);
    // How far and how long the driving speed takes to move to a target; false with a step of nothing.
    bool CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration,
                                           float timestep, float& distance, float& time);
    void CalculateStartBoostDistances(float totalTime, float& distance);
    void CalculateSkyCoinDistances(float totalTime, float delay, float& startDistance, float& length);

    // Collisions, death and recovery: the probes in LateUpdate, the dispatch of what they touch by layer.
    void LateUpdate();
    void UpdateCollisionObsticle();
    void UpdateCollisionRangeActivator();
    // One late update's dispatch of what the two probe spheres touched.
    void ProcessProbeHits(ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits1,
                          ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits2);
    void CheckCollisions(ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits);
    void OnTriggerEnterInternal(OrrinEngine::Collider* other);
    void TriggeObstacle(OrrinEngine::Collider* other);
    void ObstacleHit(System::String* tag, OrrinEngine::Collider* other);
    void TriggeEffect(OrrinEngine::Collider* other);
    void TriggeRespawn(OrrinEngine::Collider* other);
    // A knocker's trigger: a name ending "Left" or "Right" moves the hero a lane that way, "Random" either way.
    void PipeLaneTrigger(System::String* trigger);
    bool IsRespawnStillValid();
    void StartGrumRecovery();
    void HideLaneItems();
    void EndGrumRecovery();
    void CancelGrumRecorvery();
    void Death();
    void EndGame();
    // The fatal hit's name for the run's result; empty before a death.
    System::String* get_DeathName() { return m_DeathName; }
    // Back to the start of a run: distances, respawn point and the last hit cleared.
    void ResetForNewRun();

    float m_DrivingVelocity = 0;
    float m_Distance = 0;
    float m_DistanceUnscaled = 0;
    float m_CurrentVelocity = 0;
    TrackLane* m_CurrentLane = nullptr;
    TrackLane* m_TargetLane = nullptr;
    TrackRefSpline* m_StartLaneSpline = nullptr;
    float m_StartLaneTf = 0.0f;
    OrrinEngine::Vector3 m_PrimaryLanePosition;
    OrrinEngine::Quaternion m_PrimaryLaneOrientation = OrrinEngine::Quaternion::get_identity();
    float m_OldDistance = 0.0f;
    float m_Power_Distance = 0.0f;
    int32_t m_DistanceScoreMultiplier = 1;
    // The small scene in which mystery boxes are opened, and the boxes won and not yet opened.
    OrrinEngine::GameObject* m_CutsceneMysteryBox = nullptr;
    int32_t m_MysteryBoxesCollected = 0;
    int32_t get_MysteryBoxesCollected() { return m_MysteryBoxesCollected; }
    void set_MysteryBoxesCollected(int32_t value) { m_MysteryBoxesCollected = value; }
    float m_Acceleration = 3.0f;
    float m_Deceleration = 16.0f;
    float m_DebugVelocityOverride = -1.0f;
    bool m_DebugAdvance = false;
    bool m_DebugTopSpeed = false;
    float m_BoostStartDistanceMultiplier = 4.0f;
    float m_StartBoost_TargetVelocity = 0.0f;
    float m_StartBoost_CurrentAcceleration = 0.0f;
    float m_StartBoost_CurrentDecceleration = 0.0f;
    float m_MaxAdjacentLaneDistance = 4.0f;
    OrrinEngine::AnimationCurve* m_LaneChangePositionCurve = nullptr;
    // Child of the hero's root, placed at the hero's offset from the lane point (a reference of the hero prefab).
    OrrinEngine::Transform* m_GrumTransform = nullptr;
    // Carries the hero's kinematic body and trigger capsule, outside the hero's hierarchy: it follows the body
    // through UpdateCollisionTransform, so the colliders never take the roll's squash.
    OrrinEngine::Transform* m_GrumCollisionTransform = nullptr;
    eBoostState m_BoostState = eBoostState::None;

    eGrumState m_State = eGrumState::Stopped;
    eControlState m_ControlState = eControlState::Normal;
    InputController* m_InputController = nullptr;
    int32_t m_BufferedLaneSwitch = 0;
    bool m_BufferedJumping = false;
    bool m_BufferedDucking = false;
    bool m_BufferedSkateboard = false;
    bool m_SideView = false;
    bool m_TunnelView = false;
    bool m_DuckView = false;
    System::String* m_CameraName = nullptr;
    OrrinEngine::Transform* m_RoofTransform = nullptr;
    OrrinEngine::Vector3 m_InterpolatedLanePosition;
    OrrinEngine::Quaternion m_InterpolatedLaneOrientation = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Vector3 m_FloorPosition;
    float m_CameraHeight = 0.0f;
    float m_CameraPushHeight = 3.2f;
    float m_YPos = 0.0f;

    int32_t m_LaneCount = 3;
    float m_LaneWidth = 3.0f;
    int32_t m_CurrentLaneIndex = 1;
    int32_t m_TargetLaneIndex = -1;
    int32_t m_CurrentLaneChangeDirection = 0;
    float m_LaneSwitchingProgress = 0.0f;
    bool m_CancelLaneChange = false;
    bool m_groundSwipe = false;
    float m_SwitchLaneSpeedGroundMin = 0.3f;
    float m_SwitchLaneSpeedGroundMax = 0.2f;
    float m_SwitchLaneSpeedAirMin = 0.2f;
    float m_SwitchLaneSpeedAirMax = 0.125f;
    float m_MinVelocity = 16.0f;
    float m_MaxVelocity = 30.0f;
    float m_StartVelocity = 7.0f;

    OrrinEngine::Vector3 m_GrumPos;
    float m_JumpVelocity = 0.0f;
    float m_GravityScale = 0.0f;
    float m_JumpForce = 46.0f;
    float m_DoubleJumpForce = 50.0f;
    float m_DoubleJumpHangTime = 0.15f;
    float m_DoubleJumpTimer = 0.0f;
    bool m_DoubleJumpPower = false;
    float m_Mass = 3.36f;
    float m_Drag = 0.9f;
    float m_JumpGraceTime = 0.15f;
    float m_JumpGraceTimer = 0.0f;
    bool m_OnGround = true;
    bool m_Decending = false;
    bool m_SlammingState = false;
    bool m_DuckingState = false;
    bool m_DuckingEnd = false;
    float m_DuckingTime = 0.42f;
    float m_DuckingTimer = 0.0f;
    float m_AirTime = 0.0f;

    float m_JumpCurveSampleFPS = 30.0f;
    float m_BoostStartPeakVelocity = 60.0f;
    float m_BoostStartAcceleration = 60.0f;
    float m_BoostStartDeceleration = 8.0f;
    float m_BoostStartBaseVelocity = 30.0f;
    float m_RocketBoostSpeed = 30.0f;
    float m_AccelerationBoost = 10.0f;
    float m_DecelerationBoost = 16.0f;
    float m_BoostIntroTime = 1.0f;

    static constexpr int32_t kCollisionLayerMask = 0x24D00;
    static constexpr int32_t kRangeActivatorLayerMask = 0x18000;
    static constexpr float kMaxRespawnDistanceUnscaled = 200.0f;
    OrrinEngine::Vector3 m_OS_NormalPos{0.0f, 0.7f, 0.4f};
    float m_OS_NormalRadius = 0.3f;
    OrrinEngine::Vector3 m_OS_DuckPos{0.0f, 0.3f, 0.15f};
    OrrinEngine::Vector3 m_OS_DuckPos2{0.0f, 0.3f, 0.4f};
    float m_OS_DuckRadius = 0.28f;
    OrrinEngine::Vector3 m_RaycastOffset1{0.0f, 0.0f, 1.0f};
    int32_t m_tFlags = 0;
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* m_ColliderHitList1 = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* m_ColliderHitList2 = nullptr;
    System::Collections::Generic::List<int32_t>* m_LastCollider = nullptr;
    System::Collections::Generic::List<int32_t>* m_NewCollider = nullptr;
    bool m_TrackCollision = false;
    bool m_TutorialState = false;
    bool m_CoinJumpState = false;
    bool m_SkateboardState = false;
    bool m_DebugInvincible = false;
    int32_t m_DamageState = 0;
    OrrinEngine::Collider* m_DamageCollider = nullptr;
    int32_t m_DamageCollisionCutsceneType = 0;
    int32_t m_DamagedFrame = 0;
    System::String* m_DeathName = nullptr;
    float m_RecoveryTime = 0.0f;
    float m_HideItemsTime = 3.40282347e+38f;
    float m_HideParticleFillScreenTime = 1.0f;
    float m_SkateboardRecoveryTime = 1.0f;
    float m_SlowDownTime = 0.0f;
    TrackRefSpline* m_RespawnSpline = nullptr;
    float m_RespawnSplineTf = 0.0f;
    float m_RespawnDistanceUnscaled = 0.0f;
};

}
