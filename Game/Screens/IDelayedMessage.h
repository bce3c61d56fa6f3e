#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

// What a message panel's component may offer the message manager: set itself up for a queued message, and say
// whether it has what it needs to be shown.

namespace Game
{

class MessageData;

struct IDelayedMessage
{
    SCRIPT_INTERFACE(IDelayedMessage)
    void MessageSetup(MessageData* message);
    bool ReadyToDisplayMessage();
    bool IsActive();
};

}
