/*
 * Holds the one process-wide hook pointer; the table is not copied, so it must outlive its use.
 */
#include "Runtime/Core/ScriptComponentHooks.h"

namespace
{
const ScriptComponentHooks* s_ComponentHooks = nullptr;
}

void SetScriptComponentHooks(const ScriptComponentHooks* hooks)
{
    s_ComponentHooks = hooks;
}

const ScriptComponentHooks* GetScriptComponentHooks()
{
    return s_ComponentHooks;
}
