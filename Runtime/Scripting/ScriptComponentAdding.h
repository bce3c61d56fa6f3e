#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptAsset;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// The script side of adding components: the script checks of planning (script kind, disallow-multiple,
// requirement attributes), giving a new behaviour its script, and adding by script type. The rules and
// the planning themselves are the core's (Runtime/Core/ComponentAdding.h).

// Installs the hooks through which the core's adding and removing reach scripts; repeated calls are harmless.
void InstallScriptComponentHooks();

// A script type adds a behaviour of that class (a script asset is made for it when it has none); another
// type adds the engine class of its name. Null with the reason in error.
Orrin::Component* AddComponentByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType,
                                           std::string* error = nullptr);
// A script behaviour running the script, with what its class requires; failures are logged.
Orrin::Component* AddScriptBehaviourToGameObject(Orrin::GameObject& gameObject, ScriptAsset& script);
