#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Physics/Physics.h"

// Events on rigid bodies, particle systems and the sequence recorder.

namespace RevuRizad
{

// Pushes the body at the event object's own position, so an event object off the body's centre turns it.
class CsApplyForceEvent : public CsEventBase
{
    SCRIPT_CLASS(CsApplyForceEvent)
public:
    CsApplyForceEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    OrrinEngine::Vector3 direction = OrrinEngine::Vector3(0.0f, 1.0f, 0.0f);
    float strength = 1.0f;
    OrrinEngine::ForceMode type = OrrinEngine::ForceMode::Impulse;
};

class CsSleepRigidBody : public CsEventBase
{
    SCRIPT_CLASS(CsSleepRigidBody)
public:
    CsSleepRigidBody() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
};

class CsParticleEmitterStartEvent : public CsEventBase
{
    SCRIPT_CLASS(CsParticleEmitterStartEvent)
public:
    CsParticleEmitterStartEvent() {}
    void Update();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
};

class CsParticleEmitterStopEvent : public CsEventBase
{
    SCRIPT_CLASS(CsParticleEmitterStopEvent)
public:
    CsParticleEmitterStopEvent() {}
    void FireEvent();
};

// The recorder is not part of the build: both recording events do nothing but say so once.
class CsStartRecordingEvent : public CsEventBase
{
    SCRIPT_CLASS(CsStartRecordingEvent)
public:
    CsStartRecordingEvent() {}
    void FireEvent();
};

class CsStopRecordingEvent : public CsEventBase
{
    SCRIPT_CLASS(CsStopRecordingEvent)
public:
    CsStopRecordingEvent() {}
    void FireEvent();
};

}
