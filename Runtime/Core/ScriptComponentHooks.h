#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

namespace Orrin
{
class GameObject;
class Component;
} // namespace Orrin

// A component class to create. The script class names the script of a script component (class 114) and is
// null for engine classes.
struct ComponentToAdd
{
    int classID;
    ScriptRuntime::Class* scriptClass;
};
using ComponentAddList = std::vector<ComponentToAdd>;

// What adding and removing components need of the script bridge, which installs these at start-up. Without
// them script components are added without script checks and named by their engine class.
struct ScriptComponentHooks
{
    // The script checks of planning a script component: its script kind, the disallow-multiple rule and the
    // requirements of its attributes (planned through CollectComponentsToAdd). 1 accepted, 0 refused with the
    // message set when error is given.
    int (*collectScriptComponent)(Orrin::GameObject& gameObject, ScriptRuntime::Class* scriptClass,
                                  ComponentAddList& creation, ComponentAddList& plan, std::string* error);
    // The script class of the script asset with that class name; null when there is none.
    ScriptRuntime::Class* (*findScriptClassByName)(const char* className);
    // Gives a new script component its script.
    void (*assignScript)(Orrin::Component& behaviour, ScriptRuntime::Class* scriptClass);
    // The script class of a script component; null without a script.
    ScriptRuntime::Class* (*scriptClassOf)(const Orrin::Component& behaviour);
    // The class name of a script component's script.
    std::string (*scriptClassName)(const Orrin::Component& behaviour);
    // The script component is inside its destroy hook.
    bool (*isBeingDestroyed)(const Orrin::Component& behaviour);
};

void SetScriptComponentHooks(const ScriptComponentHooks* hooks);
// Null until installed.
const ScriptComponentHooks* GetScriptComponentHooks();
