/*
 * Lets C++ code call a message panel's component through a script interface, whatever class
 * implements it. Each wrapper passes on a method name and an argument count, which the
 * registration at the end declares.
 */
#include "Game/Screens/IDelayedMessage.h"

#include "Game/GameImage.h"
#include "Game/Screens/MessageManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace Game
{

void IDelayedMessage::MessageSetup(MessageData* message)
{
    SCRIPT_INTERFACE_CALL(void, "MessageSetup", 1, message);
}

bool IDelayedMessage::ReadyToDisplayMessage()
{
    SCRIPT_INTERFACE_CALL(bool, "ReadyToDisplayMessage", 0);
}

bool IDelayedMessage::IsActive()
{
    SCRIPT_INTERFACE_CALL(bool, "IsActive", 0);
}

}

// A renamed method or changed parameter list must be altered both here and in its wrapper above,
// since the two are tied by name only.
SCRIPT_DEFINE_INTERFACE(Game::IDelayedMessage, "", "IDelayedMessage", Game::GetScriptImage)
{
    builder.AbstractMethod<void(Game::MessageData*)>("MessageSetup");
    builder.AbstractMethod<bool()>("ReadyToDisplayMessage");
    builder.AbstractMethod<bool()>("IsActive");
}
