#include "Game/RunFlow/GrumController.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/TrackLane.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

OrrinEngine::Vector3 GrumController::GetGrumCollisionFront()
{
    if (OrrinEngine::Object::op_Implicit(m_GrumTransform))
        return m_GrumTransform->get_position();
    return get_transform()->get_position();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, eGrumState, "", "GrumController/eGrumState", Game::GetScriptImage, GRUM_ENUM_eGrumState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eControlState, "", "GrumController/eControlState", Game::GetScriptImage,
                         GRUM_ENUM_eControlState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eBoostState, "", "GrumController/eBoostState", Game::GetScriptImage,
                         GRUM_ENUM_eBoostState)

SCRIPT_DEFINE_CLASS(Game::GrumController, Game::SingletonBehaviourBase, "", "GrumController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_DrivingVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentLane, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TargetLane, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StartLaneSpline, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StartLaneTf, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PrimaryLanePosition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PrimaryLaneOrientation, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OldDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Power_Distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DistanceScoreMultiplier);
    SCRIPT_FIELD(m_CutsceneMysteryBox);
    SCRIPT_FIELD(m_MysteryBoxesCollected, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_MysteryBoxesCollected);
    SCRIPT_METHOD(set_MysteryBoxesCollected);
    SCRIPT_FIELD(m_Acceleration);
    SCRIPT_FIELD(m_Deceleration);
    SCRIPT_FIELD(m_DebugVelocityOverride);
    SCRIPT_FIELD(m_DebugAdvance);
    SCRIPT_FIELD(m_DebugTopSpeed);
    SCRIPT_FIELD(m_BoostStartDistanceMultiplier);
    SCRIPT_FIELD(m_StartBoost_TargetVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StartBoost_CurrentAcceleration, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StartBoost_CurrentDecceleration, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MaxAdjacentLaneDistance);
    SCRIPT_FIELD(m_LaneChangePositionCurve);
    SCRIPT_FIELD(m_GrumTransform);
    SCRIPT_FIELD(m_GrumCollisionTransform);
    SCRIPT_FIELD(m_CameraPushHeight);
    SCRIPT_FIELD(m_TunnelView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DuckView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CameraName, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RoofTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InterpolatedLanePosition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InterpolatedLaneOrientation, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FloorPosition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CameraHeight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_YPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BoostState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GrumShadow);
    SCRIPT_METHOD(UpdateCollisionTransform);
    SCRIPT_METHOD(get_InterpolatedLanePosition);
    SCRIPT_METHOD(get_InterpolatedLaneOrientation);
    SCRIPT_METHOD(get_FloorPosition);
    SCRIPT_METHOD(GetCurrentTrackLane);
    SCRIPT_METHOD(get_DistanceScale);
    SCRIPT_METHOD(get_NormalisedSpeed);
    SCRIPT_METHOD(UpdateDriving);
    SCRIPT_METHOD(NextDrivingVelocity);
    SCRIPT_METHOD(Advance);
    SCRIPT_METHOD(AwardDistanceScore);
    SCRIPT_METHOD(UpdatePositions);
    SCRIPT_METHOD(SetPositionAndOrientation);
    SCRIPT_METHOD(SetInitialPositionAndRotation);
    SCRIPT_METHOD(ResetDistance);
    SCRIPT_METHOD(ResetVelocity);
    SCRIPT_METHOD(FindAdjacentLane);
    SCRIPT_METHOD(get_LaneSwitchingProgressCurve);
    SCRIPT_METHOD(UpdateCameraHeight);
    SCRIPT_METHOD(SetCameraState);
    SCRIPT_METHOD(ResetCamera);
    SCRIPT_METHOD(SetTunnelView);
    SCRIPT_METHOD(SetDuckView);
    SCRIPT_METHOD(get_TunnelView);
    SCRIPT_METHOD(get_DuckView);
    SCRIPT_METHOD(get_Distance);
    SCRIPT_METHOD(get_DistanceUnscaled);
    SCRIPT_METHOD(get_DrivingVelocity);
    SCRIPT_METHOD(get_BoostState);
    SCRIPT_METHOD(get_CurrentVelocity);
    SCRIPT_METHOD(set_CurrentVelocity);
    SCRIPT_METHOD(GetCurrentTrackBase);
    SCRIPT_METHOD(GetGrumCollisionFront);
    SCRIPT_FIELD(m_State, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InputController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BufferedSkateboard, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentLaneChangeDirection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_groundSwipe, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GravityScale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DoubleJumpTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DoubleJumpPower, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_JumpGraceTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Decending, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DuckingEnd, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DuckingTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AirTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ControlState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BufferedLaneSwitch, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BufferedJumping, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BufferedDucking, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SideView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LaneCount);
    SCRIPT_FIELD(m_LaneWidth);
    SCRIPT_FIELD(m_CurrentLaneIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TargetLaneIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LaneSwitchingProgress, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CancelLaneChange, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SwitchLaneSpeedGroundMin);
    SCRIPT_FIELD(m_SwitchLaneSpeedGroundMax);
    SCRIPT_FIELD(m_SwitchLaneSpeedAirMin);
    SCRIPT_FIELD(m_SwitchLaneSpeedAirMax);
    SCRIPT_FIELD(m_MinVelocity);
    SCRIPT_FIELD(m_MaxVelocity);
    SCRIPT_FIELD(m_StartVelocity);
    SCRIPT_FIELD(m_GrumPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_JumpVelocity, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_JumpForce);
    SCRIPT_FIELD(m_DoubleJumpForce);
    SCRIPT_FIELD(m_DoubleJumpHangTime);
    SCRIPT_FIELD(m_Mass);
    SCRIPT_FIELD(m_Drag);
    SCRIPT_FIELD(m_JumpGraceTime);
    SCRIPT_FIELD(m_OnGround, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SlammingState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DuckingState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DuckingTime);
    SCRIPT_FIELD(m_JumpCurveSampleFPS);
    SCRIPT_FIELD(m_BoostStartPeakVelocity);
    SCRIPT_FIELD(m_BoostStartAcceleration);
    SCRIPT_FIELD(m_BoostStartDeceleration);
    SCRIPT_FIELD(m_BoostStartBaseVelocity);
    SCRIPT_FIELD(m_RocketBoostSpeed);
    SCRIPT_FIELD(m_AccelerationBoost);
    SCRIPT_FIELD(m_DecelerationBoost);
    SCRIPT_FIELD(m_BoostIntroTime);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(StartRunning);
    SCRIPT_METHOD(get_ControlState);
    SCRIPT_METHOD(set_ControlState);
    SCRIPT_METHOD(UpdateControllerInput);
    SCRIPT_METHOD(ClearControlStates);
    SCRIPT_METHOD(get_SwitchLaneSpeed);
    SCRIPT_METHOD(get_LaneSwitchingProgress);
    SCRIPT_METHOD(get_MaySwitchLane);
    SCRIPT_METHOD(ClearLaneChange);
    SCRIPT_METHOD(CompleteLaneSwitch);
    SCRIPT_METHOD(SetJumping);
    SCRIPT_METHOD(SetDucking);
    SCRIPT_METHOD(SetSlamming);
    SCRIPT_METHOD(get_m_JumpCurveSampleTimestep);
    SCRIPT_METHOD(get_IsRunning);
    SCRIPT_METHOD(get_NormalisedVelocity);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(ProcessProbeHits);
    SCRIPT_METHOD(OnTriggerEnterInternal);
    SCRIPT_METHOD(TriggeObstacle);
    SCRIPT_METHOD(ObstacleHit);
    SCRIPT_METHOD(TriggeEffect);
    SCRIPT_METHOD(TriggeRespawn);
    SCRIPT_METHOD(IsRespawnStillValid);
    SCRIPT_METHOD(StartGrumRecovery);
    SCRIPT_METHOD(HideLaneItems);
    SCRIPT_METHOD(EndGrumRecovery);
    SCRIPT_METHOD(CancelGrumRecorvery);
    SCRIPT_METHOD(Death);
    SCRIPT_METHOD(EndGame);
    SCRIPT_FIELD(m_OS_NormalPos);
    SCRIPT_FIELD(m_OS_NormalRadius);
    SCRIPT_FIELD(m_OS_DuckPos);
    SCRIPT_FIELD(m_OS_DuckPos2);
    SCRIPT_FIELD(m_OS_DuckRadius);
    SCRIPT_FIELD(m_RaycastOffset1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_tFlags, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ColliderHitList1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ColliderHitList2, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastCollider, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_NewCollider, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TrackCollision, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TutorialState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CoinJumpState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SkateboardState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DebugInvincible);
    SCRIPT_FIELD(m_DamageState, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DamageCollider, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DamageCollisionCutsceneType, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DamagedFrame, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DeathName, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RecoveryTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HideItemsTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HideParticleFillScreenTime);
    SCRIPT_FIELD(m_SkateboardRecoveryTime);
    SCRIPT_FIELD(m_SlowDownTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RespawnSpline, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RespawnSplineTf, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RespawnDistanceUnscaled, kFieldPrivate | kFieldNotSerialized);
}
