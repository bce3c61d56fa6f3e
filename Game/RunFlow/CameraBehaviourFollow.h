#pragma once

#include "Game/RunFlow/CameraBehaviour.h"

// Behind the hero and above his floor point, turned with his lane; sideways it follows a curve of the hero's
// distance from the track's middle rather than the hero himself, so lane changes swing it only as far as the
// curve says.

namespace Game
{

class CameraBehaviourFollow : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollow)
public:
    CameraBehaviourFollow() {}

    void InternalUpdate();
    void Reset();
    void BeginUse() { BaseBeginUse(); }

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
};

}
