/*
 * Drives rigid bodies, particle systems and the sequence recorder from timeline events. The body
 * and particle events fetch their component from the affected object on each call, so a missing
 * one is met with a log line on fire and with silence on undo. Particles take two paths: in play
 * the system is started once and runs by itself, outside play it is simulated to the event's
 * running time. The recording events work in play mode only.
 */
#include "Game/Sequencer/CsPhysicsEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/CsRecord.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

namespace RevuRizad
{

namespace
{
// Returns null both for no affected object and for a component that is absent or no longer alive,
// so callers need a single test.
template <class T>
T* AffectedComponent(CsEventBase* event)
{
    OrrinEngine::GameObject* affected = event->get_AffectedObject();
    if (!affected)
        return nullptr;
    T* component = affected->GetComponent<T>().Get();
    return Game::ObjectAlive(component) ? component : nullptr;
}

// Logs the refusal itself, so the recording events simply skip their work on false.
bool RecordingAvailable()
{
    if (OrrinEngine::Application::get_isPlaying())
        return true;
    Game::GameLog("Recording events only work when in play mode");
    return false;
}
}

void CsApplyForceEvent::FireEvent()
{
    auto* body = AffectedComponent<OrrinEngine::Rigidbody>(this);
    if (!body)
    {
        Game::GameLog("Attempting to apply an impulse to an object, but it has no rigid body from "
                      "ROderavoriApplyImpulseEvent::FireEvent");
        return;
    }
    // direction is not normalised, so its length counts as well: (0, 2, 0) with strength 3 pushes
    // with (0, 6, 0).
    body->AddForceAtPosition(direction * strength, get_transform()->get_position(), type);
}

// A push cannot be taken back; putting the body to sleep halts its motion, but the position it has
// reached stays.
void CsApplyForceEvent::UndoEvent()
{
    if (auto* body = AffectedComponent<OrrinEngine::Rigidbody>(this))
        body->Sleep();
}

void CsSleepRigidBody::FireEvent()
{
    auto* body = AffectedComponent<OrrinEngine::Rigidbody>(this);
    if (!body)
    {
        Game::GameLog(
            "Attempting to Nullify a force on an object, but it has no rigid body from CsSleepRigidBody::FireEvent");
        return;
    }
    body->Sleep();
}

// Mirrors the fire by waking the body; the velocity it had before sleeping is not saved.
void CsSleepRigidBody::UndoEvent()
{
    if (auto* body = AffectedComponent<OrrinEngine::Rigidbody>(this))
        body->WakeUp();
}

void CsParticleEmitterStartEvent::Update()
{
    // Covers particles emitted at the very end too: a system lasting 5 seconds with a start
    // lifetime of 2 makes the event 7 seconds long.
    if (auto* system = AffectedComponent<OrrinEngine::ParticleSystem>(this))
        set_Duration(system->get_duration() + system->get_startLifetime());
}

void CsParticleEmitterStartEvent::FireEvent()
{
    auto* system = AffectedComponent<OrrinEngine::ParticleSystem>(this);
    if (!system)
    {
        Game::GameLog("Attempting to emit particles, but the object has no particleSystem "
                      "CsParticleEmitterStartEvent::FireEvent");
        return;
    }
    // Outside play nothing starts here, as ProcessEvent moves the particles instead.
    if (OrrinEngine::Application::get_isPlaying())
        system->Play();
}

void CsParticleEmitterStartEvent::ProcessEvent(float runningTime)
{
    // In play the system already runs after Play, and simulating it as well would interfere with
    // that.
    if (OrrinEngine::Application::get_isPlaying())
        return;
    if (auto* system = AffectedComponent<OrrinEngine::ParticleSystem>(this))
        system->Simulate(runningTime);
}

// Stops the system in either mode, whether it was played or simulated.
void CsParticleEmitterStartEvent::UndoEvent()
{
    if (auto* system = AffectedComponent<OrrinEngine::ParticleSystem>(this))
        system->Stop();
}

void CsParticleEmitterStopEvent::FireEvent()
{
    auto* system = AffectedComponent<OrrinEngine::ParticleSystem>(this);
    if (!system)
    {
        Game::GameLog(
            "Attempting to stop particles, but the object has no particleSystem CsParticleEmitterStopEvent::FireEvent");
        return;
    }
    // Works outside play too, unlike the start event's Play call. There is no undo, so a stopped
    // system is not started again.
    system->Stop();
}

void CsStartRecordingEvent::FireEvent()
{
    // The sequence, capture path, frame rate and upscale amount are read at the moment of firing,
    // so later changes to them are not passed on by this event.
    if (RecordingAvailable())
        CsRuntimeUtility::StartRecordingSequence(get_Sequence(), CsRecordRuntimePreferences::get_CapturePath(),
                                                 CsRecord::GetFramerate(), CsRecord::GetUpscaleAmount());
}

void CsStopRecordingEvent::FireEvent()
{
    // Takes no sequence, unlike the start call.
    if (RecordingAvailable())
        CsRuntimeUtility::StopRecordingSequence();
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsApplyForceEvent, RevuRizad::CsEventBase, "RevuRizad", "CsApplyForceEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Apply Force", "Physics/Apply Force");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(strength);
    SCRIPT_FIELD(type);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSleepRigidBody, RevuRizad::CsEventBase, "RevuRizad", "CsSleepRigidBody",
                    Game::GetScriptImage)
{
    CS_EVENT("Sleep Rigid Body", "Physics/Sleep Rigid Body");
    CS_EVENT_HIDE_DURATION();
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

// ProcessEvent is overridden here and in no other class of this group, for the simulation outside
// play.
SCRIPT_DEFINE_CLASS(RevuRizad::CsParticleEmitterStartEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsParticleEmitterStartEvent", Game::GetScriptImage)
{
    CS_EVENT("Start Emitter (Legacy)", "Particle System/Start Emitter");
    CS_EVENT_HIDE_DURATION();
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsParticleEmitterStopEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsParticleEmitterStopEvent", Game::GetScriptImage)
{
    CS_EVENT("Stop Emitter (Legacy)", "Particle System/Stop Emitter");
    CS_EVENT_HIDE_DURATION();
    CS_OVERRIDE(FireEvent);
}

// The recording classes have no fields; their settings come from the recorder's preferences.
SCRIPT_DEFINE_CLASS(RevuRizad::CsStartRecordingEvent, RevuRizad::CsEventBase, "RevuRizad", "CsStartRecordingEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Start Recording", "Recording/Start Recording");
    CS_EVENT_HIDE_DURATION();
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsStopRecordingEvent, RevuRizad::CsEventBase, "RevuRizad", "CsStopRecordingEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Stop Recording", "Recording/Stop Recording");
    CS_EVENT_HIDE_DURATION();
    CS_OVERRIDE(FireEvent);
}
