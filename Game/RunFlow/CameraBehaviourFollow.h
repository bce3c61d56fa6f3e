#pragma once

#include "Game/RunFlow/CameraBehaviour.h"

// Behind the hero and above his floor point, turned with his lane; sideways it follows a curve of the hero's
// distance from the track's middle rather than the hero himself, so lane changes swing it only as far as the
// curve says. A view turned out to one side (a yaw offset) takes the other side when a wall or a train would
// come between it and the hero, swinging across behind him.

namespace Game
{

class GrumHero;

class CameraBehaviourFollow : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollow)
public:
    CameraBehaviourFollow() {}

    void InternalUpdate();
    void Reset();
    void BeginUse()
    {
        BaseBeginUse();
        // Each use starts on the side the view is tuned for, without a swing: the rig blends into it anyway.
        m_tSideTarget = 1.0f;
        m_tSideSnap = true;
    }

    float height = 1.0f;
    float distance = 3.0f;
    float pitch = 0.0f;
    float m_YRoataionOffset = 0.0f;
    float m_FocusOffset = 0.0f;
    bool m_StaticHeight = false;
    OrrinEngine::AnimationCurve* m_LaneRotationCurve = nullptr;
    float m_LaneRotation = 0.0f;
    OrrinEngine::AnimationCurve* m_LaneDistanceCurve = nullptr;
    Vector3 m_tVector3;
    Vector3 m_tDelta;
    Vector3 m_tLaneOrientation;
    // 1 on the tuned side, -1 mirrored, between while swinging across.
    float m_tSide = 1.0f;
    float m_tSideTarget = 1.0f;
    bool m_tSideSnap = true;

private:
    float SwungSide(GrumHero* hero, const Vector3& lo, float back);
};

}
