/*
 * Implements the events that act outside the sequence. The five message events differ only in
 * their payload: each turns its value into an object and hands it to SendSignal, which decides
 * whether to send, warn or do nothing. The spawn event creates one object each time it fires. The
 * time scale event is stateful: FireEvent must save the current scale before ProcessEvent begins
 * to drive it from the curve, because UndoEvent puts that saved value back. The registration
 * blocks at the end give the script runtime the fields and overrides of each class.
 */
#include "Game/Sequencer/CsSignalEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <string>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// Called by each message event's constructor, so action is non-null from the start; the field is
// public and may be replaced afterwards.
System::String* DefaultAction()
{
    return System::String::New("OnSignal");
}

// Signals are sent in play only; a receiver destroyed since authoring is reported, none at all sends nothing.
void SendSignal(OrrinEngine::GameObject* receiver, System::String* action, System::Object* value)
{
    // Checked first, so scrubbing a sequence outside play neither sends a message nor logs a
    // warning.
    if (!OrrinEngine::Application::get_isPlaying())
        return;
    if (Game::ObjectAlive(receiver))
    {
        receiver->SendMessage(action, value, OrrinEngine::SendMessageOptions::RequireReceiver);
        return;
    }
    // A destroyed engine object leaves its pointer non-null, so the plain pointer test tells it
    // apart from a receiver that was never assigned.
    if (receiver)
        Game::GameLogWarning("No receiver of signal \"" + CsText(action) + "\" on object " + CsName(receiver) + " (" +
                                 CsText(receiver->GetType()->get_Name()) + ")",
                             receiver);
}
}

CsSendMessageEvent::CsSendMessageEvent() : action(DefaultAction()) {}
CsSendMessageBoolEvent::CsSendMessageBoolEvent() : action(DefaultAction()) {}
CsSendMessageFloatEvent::CsSendMessageFloatEvent() : action(DefaultAction()) {}
CsSendMessageIntEvent::CsSendMessageIntEvent() : action(DefaultAction()) {}
CsSendMessageStringEvent::CsSendMessageStringEvent() : action(DefaultAction()) {}

void CsSendMessageEvent::FireEvent()
{
    // A null value makes this a message without an argument.
    SendSignal(receiver, action, nullptr);
}

void CsSendMessageBoolEvent::FireEvent()
{
    // SendSignal takes an object, so a plain value such as this bool has to be boxed first; the
    // float and int events do the same.
    SendSignal(receiver, action, ScriptRuntime::Box(valueToSend));
}

void CsSendMessageFloatEvent::FireEvent()
{
    SendSignal(receiver, action, ScriptRuntime::Box(valueToSend));
}

void CsSendMessageIntEvent::FireEvent()
{
    SendSignal(receiver, action, ScriptRuntime::Box(valueToSend));
}

void CsSendMessageStringEvent::FireEvent()
{
    // A string is already a heap object and is cast, not boxed. A null valueToSend therefore
    // arrives exactly like the argument-less message.
    SendSignal(receiver, action, reinterpret_cast<System::Object*>(valueToSend));
}

// There is no play check here, so firing outside play spawns too. The new instance is not stored,
// and the event keeps no reference to it.
void CsSpawnPrefabEvent::FireEvent()
{
    if (!Game::ObjectAlive(spawnPrefab))
    {
        Game::GameLog("Attempting to spawn a prefab, but you haven't given a prefab to the event from "
                      "CsSpawnPrefabEvent::FireEvent");
        return;
    }
    // The transform only supplies the pose at the moment of firing. Without a live one the prefab
    // appears at the default position, unrotated.
    if (Game::ObjectAlive(spawnTransform))
        OrrinEngine::Object::Instantiate(spawnPrefab, spawnTransform->get_position(), spawnTransform->get_rotation());
    else
        OrrinEngine::Object::Instantiate(spawnPrefab, OrrinEngine::Vector3(), OrrinEngine::Quaternion::get_identity());
}

// Builds the default on first use from time and value pairs and stores it in the field, so later
// calls and authored data share one curve.
OrrinEngine::AnimationCurve* CsTimeScaleEvent::ScaleCurve()
{
    if (!scaleCurve)
        scaleCurve = MakeCurve({0.0f, 1.0f, 0.1f, 0.2f, 2.0f, 1.0f});
    return scaleCurve;
}

// Has to run before the first ProcessEvent. Otherwise prevTimeScale keeps its initial 1 and an
// undo would lose any other scale that was in force.
void CsTimeScaleEvent::FireEvent()
{
    prevTimeScale = OrrinEngine::Time::get_timeScale();
}

void CsTimeScaleEvent::ProcessEvent(float runningTime)
{
    currentCurveSampleTime = runningTime;
    // A curve can dip below zero between its keys, so the result is held at 0 or more. With the
    // default curve, time 0.1 sets a scale of 0.2. The sequencer's update step is multiplied by
    // this scale, so the event also changes the step of the sequence playing it.
    OrrinEngine::Time::set_timeScale(std::max(0.0f, ScaleCurve()->Evaluate(runningTime)));
}

void CsTimeScaleEvent::EndEvent()
{
    // Lands on the value of the last key even if the final step fell short of it; the default
    // curve ends at 1. ScaleCurve() is evaluated before the argument, so scaleCurve is already set
    // when LastKeyTime reads it.
    OrrinEngine::Time::set_timeScale(std::max(0.0f, ScaleCurve()->Evaluate(LastKeyTime(scaleCurve))));
}

void CsTimeScaleEvent::UndoEvent()
{
    currentCurveSampleTime = 0.0f;
    OrrinEngine::Time::set_timeScale(prevTimeScale);
}

}

// The message events share no base that holds these two fields, so every one of them declares both
// by these names and the macro registers them inside its own block. The last line has no semicolon
// because the use supplies it.
#define CS_SIGNAL_FIELDS()  \
    SCRIPT_FIELD(receiver); \
    SCRIPT_FIELD(action)

// An override takes effect for scripts through its line here, so a method added to the class needs
// one as well.
SCRIPT_DEFINE_CLASS(RevuRizad::CsSendMessageEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSendMessageEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Send Message", "Signal/Send Message");
    CS_EVENT_HIDE_DURATION();
    CS_SIGNAL_FIELDS();
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSendMessageBoolEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSendMessageBoolEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Send Message (Bool)", "Signal/Send Message (Bool)");
    CS_EVENT_HIDE_DURATION();
    CS_SIGNAL_FIELDS();
    // The payload is a field of its own because its type differs from event to event.
    SCRIPT_FIELD(valueToSend);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSendMessageFloatEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsSendMessageFloatEvent", Game::GetScriptImage)
{
    CS_EVENT("Send Message (Float)", "Signal/Send Message (Float)");
    CS_EVENT_HIDE_DURATION();
    CS_SIGNAL_FIELDS();
    SCRIPT_FIELD(valueToSend);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSendMessageIntEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSendMessageIntEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Send Message (Int)", "Signal/Send Message (Int)");
    CS_EVENT_HIDE_DURATION();
    CS_SIGNAL_FIELDS();
    SCRIPT_FIELD(valueToSend);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSendMessageStringEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsSendMessageStringEvent", Game::GetScriptImage)
{
    CS_EVENT("Send Message (String)", "Signal/Send Message (String)");
    CS_EVENT_HIDE_DURATION();
    CS_SIGNAL_FIELDS();
    SCRIPT_FIELD(valueToSend);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSpawnPrefabEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSpawnPrefabEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Spawn Prefab", "Spawn/Spawn Prefab");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(spawnPrefab);
    SCRIPT_FIELD(spawnTransform);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimeScaleEvent, RevuRizad::CsEventBase, "RevuRizad", "CsTimeScaleEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Time Scale", "Time/Time Scale");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(scaleCurve);
    // Both values are run-time state written while the event plays, hence private to scripts
    // although C++ sees them as public.
    SCRIPT_FIELD(currentCurveSampleTime, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(prevTimeScale, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(EndEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}
