/*
 * Supplies the ContextInitializer template with its call into a script context and with the errors
 * it raises, so the throwing code stays out of the template.
 */
#include "Game/Sequencer/Kit/ContextInitializer.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace RevuRizad::Initialization
{

bool IInitializationContext::IsContextSetupComplete()
{
    // The name must match the abstract method registered below.
    SCRIPT_INTERFACE_CALL(bool, "IsContextSetupComplete", 0);
}

void RaiseContextError(const char* message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New(message)));
}

// Reached through the base Ready, when a subclass has not overridden it.
void RaiseReadyMissing()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>(
        System::String::New("Your class must implement the Ready Method")));
}

} // namespace RevuRizad::Initialization

SCRIPT_DEFINE_INTERFACE(RevuRizad::Initialization::IInitializationContext, "RevuRizad.Initialization",
                        "IInitializationContext", Game::GetScriptImage)
{
    builder.AbstractMethod<bool()>("IsContextSetupComplete");
}
