/*
 * Keeps module records in a fixed array whose first g_ModuleCount entries are valid, and runs
 * their hooks in the order they were added.
 */
#include "Runtime/Core/StaticModuleTable.h"

#include "Runtime/Utilities/Logging.h"

namespace
{
StaticModuleRecord g_Modules[kMaxStaticModules];
int g_ModuleCount = 0;
} // namespace

int RegisterStaticModule(const StaticModuleRecord& record)
{
    if (g_ModuleCount == kMaxStaticModules)
    {
        ErrorString("The static module table is full; the module is not registered");
        return g_ModuleCount;
    }
    g_Modules[g_ModuleCount] = record;
    return ++g_ModuleCount;
}

void RunStaticModuleRegistrations(void (*registerBuiltinModules)())
{
    // Filled once a process: a later start of the runtime finds the records already there.
    if (g_ModuleCount == 0 && registerBuiltinModules != nullptr)
        registerBuiltinModules();
    // The count is read again on each pass, so a record added by a running hook is also reached.
    for (int i = 0; i < g_ModuleCount; ++i)
        if (g_Modules[i].afterRegistration != nullptr)
            g_Modules[i].afterRegistration();
}

int GetStaticModuleCount()
{
    return g_ModuleCount;
}

const StaticModuleRecord* GetStaticModule(int index)
{
    return index >= 0 && index < g_ModuleCount ? &g_Modules[index] : nullptr;
}

void ClearStaticModules()
{
    // The old records stay in the array but are out of reach, and the next run fills the table
    // from the start.
    g_ModuleCount = 0;
}
