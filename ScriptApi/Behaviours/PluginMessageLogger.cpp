/*
 * Sends one message through the script message queue from a second thread and logs it when it
 * comes back. Start addresses the message by object name and method name, and OnPluginMessage
 * receives the text.
 */
#include "ScriptApi/Behaviours/PluginMessageLogger.h"

#include <string>
#include <thread>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Misc/ScriptMessageQueue.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// Null text becomes an empty string, so an unset message is still sent, as empty text.
std::string PluginMessageText(System::String* text)
{
    return text != nullptr ? ScriptRuntime::ToUtf8(text) : std::string();
}
}

void PluginMessageLogger::Start()
{
    // Both strings are converted before the thread starts, and the lambda copies them, so the
    // thread works on plain C++ strings and touches no script object.
    const std::string object = PluginMessageText(get_gameObject()->get_name());
    const std::string text = PluginMessageText(message);
    // Plug-ins report from their own threads; the queue hands the message to the main thread.
    std::thread plugin([object, text] { QueueScriptMessage(object.c_str(), "OnPluginMessage", text.c_str()); });
    // A std::thread destroyed while still joinable ends the program, so it is joined here; the
    // message is therefore queued before Start returns.
    plugin.join();
}

void PluginMessageLogger::OnPluginMessage(System::String* received)
{
    LogString("PluginMessageLogger: '" + PluginMessageText(get_gameObject()->get_name()) + "' got \"" +
              PluginMessageText(received) + "\"");
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::PluginMessageLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine",
                    "PluginMessageLogger", OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::PluginMessageLogger;
    SCRIPT_FIELD(message);
    builder.Constructor<>();
    builder.Method<&PluginMessageLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    // This name must stay equal to the one Start passes to the queue, since the message is
    // addressed by it.
    builder.Method<&PluginMessageLogger::OnPluginMessage>("OnPluginMessage");
}
