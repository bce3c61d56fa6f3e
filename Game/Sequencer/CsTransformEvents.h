#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class AnimationCurve;
}

// Events that pose the affected object. The look-at, match and rotate events record their source pose when
// they fire and compute the pose from it at every step, so it depends only on the event's time.

namespace RevuRizad
{

class CsLookAtObjectEvent : public CsEventBase
{
    SCRIPT_CLASS(CsLookAtObjectEvent)
public:
    CsLookAtObjectEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // How far the object has turned towards the target at an event time: in, hold, out.
    float Ratio(float runningTime);
    OrrinEngine::AnimationCurve* InCurve();
    OrrinEngine::AnimationCurve* OutCurve();

    OrrinEngine::GameObject* objectToLookAt = nullptr;
    OrrinEngine::AnimationCurve* inCurve = nullptr;
    OrrinEngine::AnimationCurve* outCurve = nullptr;
    float lookAtTime = 2.0f;
    OrrinEngine::Quaternion sourceOrientation = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Quaternion previousRotation = OrrinEngine::Quaternion::get_identity();
};

class CsMatchObjectEvent : public CsEventBase
{
    SCRIPT_CLASS(CsMatchObjectEvent)
public:
    CsMatchObjectEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    OrrinEngine::AnimationCurve* InCurve();

    OrrinEngine::GameObject* objectToMatch = nullptr;
    OrrinEngine::AnimationCurve* inCurve = nullptr;
    OrrinEngine::Quaternion sourceRotation = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Vector3 sourcePosition;
};

class CsRotateObjectEvent : public CsEventBase
{
    SCRIPT_CLASS(CsRotateObjectEvent)
public:
    CsRotateObjectEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    float rotateSpeedPerSecond = 90.0f;
    OrrinEngine::Vector3 rotationAxis = OrrinEngine::Vector3(0.0f, 1.0f, 0.0f);
    OrrinEngine::Quaternion sourceOrientation = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Quaternion previousRotation = OrrinEngine::Quaternion::get_identity();
};

// Not undone: undo and stop leave the object where it is.
class CsWarpToObject : public CsEventBase
{
    SCRIPT_CLASS(CsWarpToObject)
public:
    CsWarpToObject() {}
    void FireEvent();
    OrrinEngine::GameObject* objectToWarpTo = nullptr;
    bool useObjectRotation = false;
};

}
