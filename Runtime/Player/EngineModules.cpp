#include "Runtime/Player/EngineModules.h"

#include <array>

#include "Runtime/Core/EngineModule.h"

// The headers and entries of the modules of cmake/modules.txt, in its order.
#include "EngineModuleList.inc"

namespace
{
// A module's entries may rely on the modules before it.
const auto& ModuleList()
{
    static const std::array modules = {GRUM_ENGINE_MODULE_ENTRIES};
    return modules;
}

template <class Entry>
void RunEntry(Entry EngineModule::*entry)
{
    for (const EngineModule* module : ModuleList())
        if (module->*entry)
            (module->*entry)();
}
} // namespace

std::span<const EngineModule* const> GetEngineModules()
{
    return ModuleList();
}

void RegisterAllEngineClasses()
{
    RunEntry(&EngineModule::beforeClassRegistration);
    RunEntry(&EngineModule::registerClasses);
}

void RegisterAllInternalCalls()
{
    RunEntry(&EngineModule::registerInternalCalls);
}

void InitializeEngineModules()
{
    for (const EngineModule* module : ModuleList())
        StartEngineModule(*module);
}

void InitializeEngineModulesGraphics()
{
    RunEntry(&EngineModule::initializeGraphics);
}

void CleanupEngineModules()
{
    const auto& modules = ModuleList();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        StopEngineModule(**it);
}
