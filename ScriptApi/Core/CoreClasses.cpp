/*
 * Requests the script class of each core type in one fixed sequence, with Object ahead of
 * Component and GameObject, which derive from it, and each enum before its users.
 */
#include "ScriptApi/Core/Object.h"

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"

namespace OrrinEngine
{

void DeclareCoreClasses()
{
    // The order of these calls matters to a reader adding a type: put a new class after its base.
    ScriptRuntime::ClassOf<ReferenceData>();
    ScriptRuntime::ClassOf<HideFlags>();
    ScriptRuntime::ClassOf<Object>();
    ScriptRuntime::ClassOf<SendMessageOptions>();
    ScriptRuntime::ClassOf<Component>();
    ScriptRuntime::ClassOf<Behaviour>();
    ScriptRuntime::ClassOf<ScriptBehaviour>();
    ScriptRuntime::ClassOf<ScriptableObject>();
    ScriptRuntime::ClassOf<PrimitiveType>();
    ScriptRuntime::ClassOf<GameObject>();
}

}
