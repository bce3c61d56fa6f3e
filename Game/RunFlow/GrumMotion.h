#pragma once

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The hero's motion as steps over him: the frame's driving and the distance it scores, his placement on the lane,
// the height's flight, floor and duck, the lanes' changes and the pipe, the camera's height, the swipes he takes,
// and the predictions of his jump arcs and boost distances. Each step takes the hero and the frame's inputs; the
// records it drives (his lanes, his height, his board and grind) hold the state.

namespace Game
{

class GrumController;
class TrackBase;
class TrackRefSpline;

// Driving.
// The speed between the minimum and the maximum, 0 to 1.
float NormalisedSpeed(const GrumController& hero);
// The start boost scores its distance several times over.
float DistanceScale(const GrumController& hero);
// The developer top-speed flag pins the target at the maximum.
void SetCurrentVelocity(GrumController& hero, float value);
void SetSlowDownTime(GrumController& hero, float value);
// The front of the hero's normal probe sphere, in world axes.
OrrinEngine::Vector3 GetGrumCollisionFront(const GrumController& hero);
// Both speeds back to the start's, or to the top speed under the developer flag.
void ResetVelocity(GrumController& hero);
// One frame of driving over the given time.
void UpdateDriving(GrumController& hero, float deltaTime);
float NextDrivingVelocity(GrumController& hero, float deltaTime);
// Whole units run since the last award, times the points per unit; a gain of exactly 1 waits for more.
int32_t AwardDistanceScore(GrumController& hero);
// Moves him delta along his lane (and the lane he changes to), scoring the distance.
void Advance(GrumController& hero, float delta);

// Placement: on a lane at a spline parameter, stopped and facing along it; a null lane is ignored.
void SetPositionAndOrientation(GrumController& hero, TrackRefSpline* lane, float lanePosition);
// A respawn: back on a lane at a spline parameter, distance and speed kept; a null lane is ignored.
void ResetPosition(GrumController& hero, TrackRefSpline* lane, float lanePosition);
// The piece of the lane the hero drives on; null before his first placement.
TrackBase* GetCurrentTrackBase(const GrumController& hero);
// The state's motion, then his transforms put where the lane and his height say.
void UpdateMotion(GrumController& hero);
// The scripted height curve of the Animation state.
void UpdateAnimationState(GrumController& hero);
void UpdatePositions(GrumController& hero);
void UpdateCameraHeight(GrumController& hero);
// The run's follow camera, the side, tunnel and duck views let go.
void ResetCamera(GrumController& hero);
// Two seconds into a theme's start: the run's camera and HUD, reached by name.
void StartRunningCameraChange(GrumController& hero);

// Height: the swipes' moves, and the vertical half of the motion in the running states with its parts.
float SkyCoinJumpTimeScale(const GrumController& hero);
bool SetSwipeJumping(GrumController& hero);
// On the ground a duck, in the air a slam; off a wall a slam.
bool SetDucking(GrumController& hero);
void SetSlamming(GrumController& hero);
void UpdateDucking(GrumController& hero);
void UpdateVerticalMotion(GrumController& hero);
// Free flight over one step: the jump speed's decay, the enhanced jump's hang, a slam, the tunnel's cap and the
// wall ride's height.
void IntegrateFlight(GrumController& hero, float& y, float deltaTime);
void ProbeGround(GrumController& hero, float& y, float step);
void LevelRampPitch(GrumController& hero);
void UpdateAirborne(GrumController& hero, float y, float step);
void UpdateGroundInReach(GrumController& hero, float& y, float step);
void UpdateRampPitch(GrumController& hero);

// Lanes: a change runs for the switch time on the switch-velocity curve and can be turned back.
bool MaySwitchLane(const GrumController& hero);
void UpdateController_LaneChange(GrumController& hero);
// The nearest initialised lane of the current piece on a side (-1 left, +1 right) within his reach; null for none.
TrackRefSpline* FindAdjacentLane(GrumController& hero, int32_t direction, float& lanePosition);
void StartLaneChange(GrumController& hero);
void PlaySwitchAnimation(GrumController& hero, int32_t direction);
void SetWallGrindState(GrumController& hero, bool on);
// A pipe's forced switch: finishes a change in that direction at once, or turns one the other way round.
void ForceEarlyLaneSwitch(GrumController& hero, int32_t direction);
// His place and roll on the pipe's floor at a tilt.
void PipeCurve(const GrumController& hero, float tilt, OrrinEngine::Vector3& position,
               OrrinEngine::Quaternion& rotation);
void UpdateHalfPipe(GrumController& hero);

// Input: swipes buffered into requests, handed on once the hero can act on them.
void UpdateControllerInput(GrumController& hero);

// Predictions.
// Points of a jump arc local to the lane (y height, z distance); maxHeight the highest. Type 0 the plain jump,
// 1 the coin jump, other values the sky-coin arc.
System::Collections::Generic::List<OrrinEngine::Vector3>*
CalculateApproxLocalJumpPositions(const GrumController& hero, float timestep, float velocity, int32_t jumpType,
                                  bool toGround, float& maxHeight);
// How far and how long a speed takes to move to a target; false when it never gets there.
bool CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration, float timestep,
                                       float& distance, float& time);
void CalculateStartBoostDistances(const GrumController& hero, float totalTime, float& distance);
void CalculateSkyCoinDistances(const GrumController& hero, float totalTime, float delay, float& startDistance,
                               float& length);
void DrawJumpCurveGizmo(GrumController& hero, float velocity, int32_t jumpType, float timestep);
void CreateDebugCubeAtDistance(GrumController& hero, float distance, bool unscaled);

}
