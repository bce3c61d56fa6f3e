#include "Runtime/Core/ScriptComponentHooks.h"

namespace
{
const ScriptComponentHooks* s_Hooks = nullptr;
}

void SetScriptComponentHooks(const ScriptComponentHooks* hooks)
{
    s_Hooks = hooks;
}

const ScriptComponentHooks* GetScriptComponentHooks()
{
    return s_Hooks;
}
