#include "Game/Shared/ScreenPrompts.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

// The front end's event type by name, as the scripts know it.
SCRIPT_DEFINE_CLASS_FLAGS(Game::WaitBackButtonPressedDelegate, System::MulticastDelegate, "",
                          "UI/WaitBackButtonPressedDelegate", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::WaitBackButtonPressedDelegate>(builder.GetClass());
}
