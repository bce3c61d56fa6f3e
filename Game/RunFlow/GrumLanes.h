#pragma once

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// The lanes' run state: the lane the hero drives on and the one a change takes him to, the change's progress and
// the swipes that turn it back, his placement on the two lanes, the lean and the pipe's roll, the wall ride, and
// the lane code's scratch.

namespace Game
{

struct IBendyBaked;
class TrackBase;
class TrackLane;
class TrackRefSpline;

struct GrumLanes
{
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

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
