#include "Game/Track/RunnerView.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

// The pickup manager's event type by name, as the scripts know it.
SCRIPT_DEFINE_CLASS_FLAGS(Game::PickupStateChanged, System::MulticastDelegate, "", "PickupManager/PickupStateChanged",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::ePickups, bool)>::DefineInvoke<Game::PickupStateChanged>(builder.GetClass());
}
