/*
 * Forwards each IAdProvider call through the script runtime to the wrapper class behind the
 * pointer, so wrappers of different networks can be used through one type. The names and argument
 * counts in the calls have to match the abstract methods registered at the end.
 */
#include "Game/MetaGame/IAdProvider.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Utilities/Logging.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, AdType, "", "AdType", Game::GetScriptImage, GRUM_ENUM_AdType)

namespace Game
{

// The text is passed as an argument to a fixed format, so a percent sign in a network's message is
// printed as it is.
void LogAdWrapper(const std::string& line)
{
    // The networks' reports of their own start and caching are diagnostics, not lines of the player's run.
    LogPrintfDiagnostic("%s\n", line.c_str());
}

System::String* IAdProvider::getName()
{
    SCRIPT_INTERFACE_CALL(System::String*, "getName", 0);
}

bool IAdProvider::isAvailable(AdType type)
{
    SCRIPT_INTERFACE_CALL(bool, "isAvailable", 1, type);
}

void IAdProvider::showAd(AdType type, AdCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "showAd", 2, type, callback);
}

bool IAdProvider::isEnabled()
{
    SCRIPT_INTERFACE_CALL(bool, "isEnabled", 0);
}

void IAdProvider::setEnabled(bool enabled)
{
    SCRIPT_INTERFACE_CALL(void, "setEnabled", 1, enabled);
}

}

SCRIPT_DEFINE_INTERFACE(Game::IAdProvider, "", "IAdProvider", Game::GetScriptImage)
{
    builder.AbstractMethod<System::String*()>("getName");
    builder.AbstractMethod<bool(Game::AdType)>("isAvailable");
    // The callback is part of the signature and counts as an argument, which is why the call above
    // passes 2.
    builder.AbstractMethod<void(Game::AdType, Game::AdCallback*)>("showAd");
    builder.AbstractMethod<bool()>("isEnabled");
    builder.AbstractMethod<void(bool)>("setEnabled");
}
