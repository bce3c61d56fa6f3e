#pragma once

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
}

// One way of placing the camera: each frame it computes the pose the camera should take, in the rig's space,
// usually from the hero's lane point. The rig blends from one behaviour to the next over the new one's
// transitionTime.

namespace Game
{

class CameraController;
class GrumBentWorldController;

class CameraBehaviour : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CameraBehaviour)
public:
    using Vector3 = OrrinEngine::Vector3;
    using Quaternion = OrrinEngine::Quaternion;

    CameraBehaviour() {}

    // Computes position and rotation.
    void InternalUpdate() { ScriptRuntime::CallVirtual<&CameraBehaviour::BaseInternalUpdate>(this); }
    // Writes the result into the behaviour's own transform.
    void InterpolateUpdateResults()
    {
        ScriptRuntime::CallVirtual<&CameraBehaviour::BaseInterpolateUpdateResults>(this);
    }
    void Reset() { ScriptRuntime::CallVirtual<&CameraBehaviour::BaseReset>(this); }
    void BeginUse() { ScriptRuntime::CallVirtual<&CameraBehaviour::BaseBeginUse>(this); }
    void EndUse() { ScriptRuntime::CallVirtual<&CameraBehaviour::BaseEndUse>(this); }

    void BaseInternalUpdate() {}
    void BaseInterpolateUpdateResults();
    void BaseReset();
    void BaseBeginUse()
    {
        inUse = true;
        _xBendTimer = 0.0f;
        _yBendTimer = 0.0f;
    }
    void BaseEndUse() { inUse = false; }

    bool get_CamersShake() { return m_ShakeAmount > 0.0f; }
    // Starts (or stops) a shake at full strength; it fades over the last second of m_ShakeFade.
    void set_CamersShake(bool value);
    // Goes back to returnBehaviour, when there is one and a rig to switch.
    void ApplyReturnBehaviour();
    void DoShake();
    // Adds this behaviour's bend of the world, at its weight in the blend; only a behaviour at full weight moves
    // its bend along its curves.
    void UpdateBentWorld(GrumBentWorldController* bentWorld, float weight);

    CameraController* get_controller() { return m_Controller; }
    void set_controller(CameraController* value) { m_Controller = value; }
    OrrinEngine::Transform* get_m_Transform() { return m_OwnTransform; }

    float fieldOfView = 60.0f;
    float transitionTime = 1.0f;
    CameraBehaviour* returnBehaviour = nullptr;
    OrrinEngine::AnimationCurve* m_Shake = nullptr;
    Vector3 m_ShakeAmplify;
    Vector3 m_TimeAmplify;
    float m_ShakeFade = 1.0f;
    Vector3 m_ShakeTime;
    Vector3 m_ShakePos;
    bool m_UseShake = false;
    float m_ShakeAmount = 0.0f;
    // The bend of the world while this behaviour holds the camera: each curve runs from -1 to 1 over its duration
    // and maps onto Min..Max; without a curve the bend stays at the middle of its range.
    OrrinEngine::AnimationCurve* XAxisBendCurve = nullptr;
    float XAxisBendDuration = 0.0f;
    float XAxisBendMax = 0.0f;
    float XAxisBendMin = 0.0f;
    float _xBendTimer = 0.0f;
    OrrinEngine::AnimationCurve* YAxisBendCurve = nullptr;
    float YAxisBendDuration = 0.0f;
    float YAxisBendMax = 0.0f;
    float YAxisBendMin = 0.0f;
    float _yBendTimer = 0.0f;
    Vector3 position;
    Quaternion rotation = Quaternion::get_identity();
    bool inUse = false;

private:
    CameraController* m_Controller = nullptr;
    OrrinEngine::Transform* m_OwnTransform = nullptr;
};

}
