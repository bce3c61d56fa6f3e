#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptAsset;
namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// Adding components from scripts: by class name (an engine component class, else a script asset's class) or by
// script type, with the components the class requires. Failures are logged against the game object and give
// null.

Orrin::Component* AddComponentByClassName(Orrin::GameObject& gameObject, const std::string& className);
Orrin::Component* AddComponentByScriptType(Orrin::GameObject& gameObject, ScriptingObjectPtr systemType);
// A script behaviour running the script, awakened as made from code once attached.
Orrin::Component* AddScriptBehaviourToGameObject(Orrin::GameObject& gameObject, ScriptAsset& script);
