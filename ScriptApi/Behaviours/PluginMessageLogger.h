#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// A diagnostic behaviour that stands in for a native plug-in: at Start a thread of its own queues one message to
// this game object, by its name, as plug-in code does; the player loop's delivery step hands it to this object on
// the main thread, which logs it, so a headless run shows the plug-in message queue deliver.

namespace OrrinEngine
{

class PluginMessageLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(PluginMessageLogger)
public:
    void Start();
    void OnPluginMessage(System::String* message);

    // Serialized: the text the thread sends.
    System::String* message = nullptr;
};

}
