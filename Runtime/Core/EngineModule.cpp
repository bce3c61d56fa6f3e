/*
 * Starts and stops a module, filling its player-loop services and hook slots after initialize and
 * setting them to null before cleanup, so its steps are installed only between the two.
 */
#include "Runtime/Core/EngineModule.h"

namespace
{
void InstallFrameSteps(const EngineModule& module, bool install)
{
    for (const EngineFrameStep& step : module.frameSteps)
    {
        void (*function)() = install ? step.function : nullptr;
        // A step that names a service ignores its hookSlot.
        if (step.service != kPlayerLoopServiceCount)
            SetPlayerLoopService(step.service, function);
        else
            SetPerFrameHook(step.hookSlot, function);
    }
}
} // namespace

void StartEngineModule(const EngineModule& module)
{
    if (module.initialize)
        module.initialize();
    InstallFrameSteps(module, true);
}

void StopEngineModule(const EngineModule& module)
{
    InstallFrameSteps(module, false);
    if (module.cleanup)
        module.cleanup();
}
