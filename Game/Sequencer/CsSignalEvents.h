/*
 * Declares the message, spawn and time scale events, all direct children of CsEventBase. The
 * message events repeat receiver and action instead of inheriting them, and each adds at most one
 * value of its own type. Apart from the time scale event, they act only in FireEvent and hold
 * nothing but authored data.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Maths/Quaternion.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
}

// Events that reach the rest of the game: named messages to scripts (signals, "OnSignal" by default), prefab
// spawns and the global time scale.

namespace RevuRizad
{

class CsSendMessageEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSendMessageEvent)
public:
    // Fills in the default action, which is why the message events need constructors with a body
    // in the source file.
    CsSendMessageEvent();
    void FireEvent();
    OrrinEngine::GameObject* receiver = nullptr;
    System::String* action = nullptr;
};

class CsSendMessageBoolEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSendMessageBoolEvent)
public:
    CsSendMessageBoolEvent();
    void FireEvent();
    OrrinEngine::GameObject* receiver = nullptr;
    System::String* action = nullptr;
    bool valueToSend = false;
};

class CsSendMessageFloatEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSendMessageFloatEvent)
public:
    CsSendMessageFloatEvent();
    void FireEvent();
    OrrinEngine::GameObject* receiver = nullptr;
    System::String* action = nullptr;
    float valueToSend = 0.0f;
};

class CsSendMessageIntEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSendMessageIntEvent)
public:
    CsSendMessageIntEvent();
    void FireEvent();
    OrrinEngine::GameObject* receiver = nullptr;
    System::String* action = nullptr;
    int32_t valueToSend = 0;
};

class CsSendMessageStringEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSendMessageStringEvent)
public:
    CsSendMessageStringEvent();
    void FireEvent();
    OrrinEngine::GameObject* receiver = nullptr;
    System::String* action = nullptr;
    // May stay null, in which case the message is sent with a null argument.
    System::String* valueToSend = nullptr;
};

class CsSpawnPrefabEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSpawnPrefabEvent)
public:
    CsSpawnPrefabEvent() {}
    void FireEvent();
    OrrinEngine::GameObject* spawnPrefab = nullptr;
    // Optional: it gives the spawned object its position and rotation and does not become its
    // parent.
    OrrinEngine::Transform* spawnTransform = nullptr;
};

class CsTimeScaleEvent : public CsEventBase
{
    SCRIPT_CLASS(CsTimeScaleEvent)
public:
    CsTimeScaleEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime);
    void EndEvent();
    void UndoEvent();
    // Stopping counts as undoing, so a sequence halted midway gives back the scale found at
    // firing, while EndEvent leaves the curve's last value in place.
    void StopEvent() { UndoEvent(); }
    // (0, 1), (0.1, 0.2), (2, 1) unless authored.
    OrrinEngine::AnimationCurve* ScaleCurve();

    // Null until authored or first asked for, so read it through ScaleCurve().
    OrrinEngine::AnimationCurve* scaleCurve = nullptr;
    float currentCurveSampleTime = 0.0f;
    float prevTimeScale = 1.0f;
};

}
