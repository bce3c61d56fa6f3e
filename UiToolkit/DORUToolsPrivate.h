#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"

// What the tool functions' sources share; not for use outside UiToolkit.

namespace UiToolkit
{

// Every T on go and below it, inactive ones only when asked.
template <class T>
ScriptRuntime::ArrayOf<T*>* DORUToolsComponentsBelow(OrrinEngine::GameObject* go, bool includeInactive)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), includeInactive));
}

}
