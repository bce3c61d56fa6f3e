#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// A developer tool for the reminder notifications: at Start it schedules one through `ZERudid::MakeNotification`
// (action, body, `delay` seconds from now) and logs that it did, so a developer run shows the platform deliver it.

namespace Game
{

class ReminderTester : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ReminderTester)
public:
    ReminderTester() {}
    void Start();

    System::String* action = nullptr;
    System::String* body = nullptr;
    float delay = 1.0f;
};

}
