#pragma once

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
struct RaycastHit;
}

// The lanes' run state: the lane the hero drives on and the one a change takes him to, the change's progress and
// the swipes that turn it back, his placement on the two lanes, the lean and the pipe's roll, the wall ride, and
// the lane code's scratch; and the steps of a change, which the hero drives with his tuning and the frame's
// inputs and answers with his clips and sounds.

namespace Game
{

struct IBendyBaked;
class TrackBase;
class TrackLane;
class TrackRefSpline;

// The hero's lane tuning, as his data sets it: the switch time on the ground and in the air over the normalised
// speed, the curves of the change's path and lean, the search's reach, and the side sweep's probe.
struct GrumLaneTuning
{
    OrrinEngine::AnimationCurve* switchVelocityCurve = nullptr;
    float switchGroundMin = 0.0f;
    float switchGroundMax = 0.0f;
    float switchAirMin = 0.0f;
    float switchAirMax = 0.0f;
    OrrinEngine::AnimationCurve* positionCurve = nullptr;
    OrrinEngine::AnimationCurve* yRotationCurve = nullptr;
    float yRotationMax = 0.0f;
    OrrinEngine::AnimationCurve* zRotationCurve = nullptr;
    float zRotationMax = 0.0f;
    float maxAdjacentDistance = 0.0f;
    OrrinEngine::Vector3 sweepOffset;
    float sweepRadius = 0.0f;
    float sweepLength = 0.0f;
    // How near an obstacle the sweep meets lets him come sideways.
    float sweepSize = 0.0f;
};

// What one frame of a lane change came to.
enum class eLaneStep
{
    Moving,
    Arrived,
    TurnedBack,
    // Turned back from a leap off a wall, with no other swipe waiting: a wall behind him takes him again.
    LeftWall,
};

struct GrumLanes
{
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    // A curve the data leaves without keys counts as absent: it would hold every value at 0.
    static float CurveOr(OrrinEngine::AnimationCurve* curve, float t, float fallback);

    // The seconds a change takes at the normalised speed, on the ground or in the air as it began.
    float SwitchTime(const GrumLaneTuning& tuning, float normalisedSpeed) const;
    // The share of the change made, 0 to 1, and the same along the position curve.
    float Progress(float switchTime) const;
    float ProgressCurve(const GrumLaneTuning& tuning, float switchTime) const;
    // The nearest initialised lane of the current piece on a side (-1 left, +1 right) within maxDistance, seen
    // from the hero's root; null for none. nearest keeps the squared distance of the best found.
    TrackRefSpline* FindAdjacent(int32_t direction, OrrinEngine::Transform* root, float maxDistance,
                                 float& lanePosition, float& nearest);
    // Takes the buffered swipe: the lane beside him on its side, null when there is none (the swipe is dropped).
    TrackRefSpline* TakeRequest(OrrinEngine::Transform* root, float maxDistance, float& lanePosition,
                                float& nearest);
    // Sets off for the lane, the change's time taken from its start on the ground or in the air.
    void Target(TrackRefSpline* lane, float lanePosition, bool onGround, const GrumLaneTuning& tuning,
                float normalisedSpeed, float deltaTime);
    // A swipe against the change's side turns it (or the turn back); true when it takes him off the wall he
    // rides instead, which the hero then leaves.
    bool TurnBack();
    // One frame of the change, on towards the target or back to his lane.
    eLaneStep Step(float deltaTime, float switchTime);
    // A wall behind the leap: the next frame's request rides it.
    void RideWallBehind() { m_BufferedLaneSwitch = m_IsChangingLanesLeft ? 1 : -1; }
    // His place and lean between the two lanes; no lean in a jump's rise, no turn at all in a boost.
    void Interpolate(const GrumLaneTuning& tuning, float switchTime, float jumpVelocity, bool boosting);
    // The nearest obstacle a sphere swept sideways from his body on his lane meets (bodyOffset his body's place
    // in his root).
    bool Sweep(const GrumLaneTuning& tuning, Vector3 bodyOffset, Vector3 direction,
               OrrinEngine::RaycastHit& hit) const;
    // An obstacle beside him at hitX keeps him its size away, the change's progress set back to match; false when
    // it is not yet in his way.
    bool PressAgainst(float hitX, float size, float switchTime);
    // In a pipe on the board (or sliding off it) the lean follows the device's tilt, doubled and eased by speed,
    // within the pipe's limit; on the board the hero turns against the lean.
    void TiltInPipe(float inputTilt, bool onBoard, float tiltMax, float slideTiltMax, float speed);
    // A pipe's forced switch: finishes a change in that direction at once or turns one the other way round; false
    // with no change under way, where it waits as a request.
    bool ForceEarly(int32_t direction, float switchTime);

    // The lane he drives on, the change to the target lane and the swipes that turn it back or wait for it.
    TrackLane* m_CurrentLane = nullptr;
    TrackLane* m_TargetLane = nullptr;
    int32_t m_BufferedLaneSwitch = 0;
    int32_t m_CurrentLaneChangeDirection = 0;
    Vector3 m_LaneSwipeDirection;
    float m_LaneSwitchingProgress = 0.0f;
    bool m_CancelLaneChange = false;
    bool m_IsChangingLanesLeft = false;
    bool m_groundSwipe = true;

    bool IsChanging() const { return m_TargetLane != nullptr; }
    // The change's side, and the direction its sweep looks in.
    void Head(bool left)
    {
        m_IsChangingLanesLeft = left;
        m_LaneSwipeDirection = left ? Vector3::get_left() : Vector3::get_right();
    }
    void ClearChange()
    {
        m_TargetLane = nullptr;
        m_CurrentLaneChangeDirection = 0;
        m_HasLanePositionOverride = false;
        m_LaneSwitchingProgress = 0.0f;
    }
    // On the target lane, unless the change was turned back.
    void CompleteChange()
    {
        if (!m_CancelLaneChange && m_TargetLane != nullptr)
            m_CurrentLane = m_TargetLane;
        ClearChange();
    }

    // His placement on the lane and between the two lanes of a change.
    bool m_HasLanePositionOverride = false;
    Vector3 m_LanePositionOverride;
    Vector3 m_PrimaryLanePosition;
    Quaternion m_PrimaryLaneOrientation = Quaternion::get_identity();
    Vector3 m_InterpolatedLanePosition;
    Quaternion m_InterpolatedLaneOrientation = Quaternion::get_identity();
    Quaternion m_GrumLaneSwitchOrientation = Quaternion::get_identity();

    // The lean and the pipe's roll.
    float m_Tilt = 0.0f;
    float m_TiltPos = 0.0f;
    float m_PipeRotation = 0.0f;

    // The lane code's scratch: the search for a lane beside him, the sweep's bounce, the pipe's input tilt.
    Vector3 m_tPosition;
    Vector3 m_tTrackDelta;
    float m_tLanePos = 0.0f;
    float m_tTf = 0.0f;
    IBendyBaked* m_tTrackLaneBaked = nullptr;
    TrackRefSpline* m_tTrackLane = nullptr;
    Vector3 m_tRefPosition;
    TrackRefSpline* m_tLane = nullptr;
    TrackBase* m_tCurrentTrack = nullptr;
    float m_tInputTilt = 0.0f;
    bool m_tLaneSwipeBounce = false;

    // The ride along a wall beside the lane.
    bool m_WallGrindState = false;
    bool m_WallGrindSwap = false;
    float m_WallGrindHeight = 0.0f;
};

}
