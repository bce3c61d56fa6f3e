#pragma once

#include "Game/RunFlow/CameraBehaviour.h"

// The rig's other behaviours: in front of the hero looking back (the boss chase), a cutscene's camera, the
// skateboard's follow that leans towards the hero's body, a camera ahead on the track looking at him, and an orbit
// around the rig's focus.

namespace Game
{

class CameraBehaviourFollowBoss : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollowBoss)
public:
    CameraBehaviourFollowBoss() {}

    void InternalUpdate();
    void Reset();
    void BeginUse() { BaseBeginUse(); }

    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float zOffset = 0.0f;
    float distance = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float m_YRoataionOffset = 0.0f;
    bool m_SwitchLanes = false;
    Vector3 m_tVector3;
    Vector3 m_tDelta;
    Vector3 m_tLaneOrientation;
    Vector3 m_tScrtchVector;
};

class CameraBehaviourFollowCutscene : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollowCutscene)
public:
    CameraBehaviourFollowCutscene() {}

    void InternalUpdate();
    void Reset();

    OrrinEngine::Transform* m_CameraTransform = nullptr;
    // Carried with the data; the rig does not use it.
    float m_CameraMovementSpeed = 1.0f;
};

class CameraBehaviourFollowSkateboard : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollowSkateboard)
public:
    CameraBehaviourFollowSkateboard() {}

    void InternalUpdate();
    void Reset();
    void BeginUse() { BaseBeginUse(); }

    float height = 1.0f;
    float distance = 3.0f;
    float pitch = 0.0f;
    // How far the camera follows the hero's body rather than his floor point, 0 to 1.
    float m_MovementPercent = 0.0f;
    Vector3 m_tPositionOffset;
    Vector3 m_tDelta;
    Vector3 m_tEuler;
};

class CameraBehaviourFollowTrack : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourFollowTrack)
public:
    CameraBehaviourFollowTrack() {}

    void InternalUpdate();
    void Reset();
    void BeginUse() { BaseBeginUse(); }

    float m_Height = 1.0f;
    float m_Distance = 3.0f;
    float m_YRoataionOffset = 0.0f;
    Vector3 m_tVector3;
    Vector3 m_tDelta;
    Vector3 m_tLaneOrientation;
};

class CameraBehaviourPanAround : public CameraBehaviour
{
    SCRIPT_CLASS(CameraBehaviourPanAround)
public:
    CameraBehaviourPanAround() {}

    void InternalUpdate();
    void Reset();
    void BeginUse();

    float m_Speed = 1.0f;
    float m_Height = 1.0f;
    float m_Distance = 3.0f;
    float m_StartAngle = 0.0f;
    float m_CarHeight = 1.0f;
    float angle = 0.0f;
    Vector3 m_HeightVector;
    Vector3 m_CarHeightVector;
    Vector3 m_OffestVector;
    float ml_Rad = 0.0f;

private:
    void Restart();
};

}
