#include "Runtime/Player/InternalCallRegistration.h"

#include <cstdint>

#include "Runtime/Core/Allocator/AllocationManager.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"

namespace
{
// The memory figures of the script API's profiler class.
uint32_t Profiler_GetTotalAllocatedMemory()
{
    return uint32_t(GetAllocationManager().GetTotalAllocatedMemory());
}

uint32_t Profiler_GetTotalReservedMemory()
{
    return uint32_t(GetAllocationManager().GetTotalReservedMemory());
}

void RegisterProfilerInternalCalls()
{
    RegisterInternalCall("OrrinEngine.Profiler::GetTotalAllocatedMemory",
                         reinterpret_cast<const void*>(&Profiler_GetTotalAllocatedMemory));
    RegisterInternalCall("OrrinEngine.Profiler::GetTotalReservedMemory",
                         reinterpret_cast<const void*>(&Profiler_GetTotalReservedMemory));
}
} // namespace

// One line per binding unit, each declared here and defined beside its bindings; the units keep the
// order of their class names. Each unit registers every internal call of its classes.
void RegisterAllInternalCalls()
{
    RegisterApplicationBindings();
    RegisterAssetBundleBindings();
    RegisterComponentBindings();
    RegisterCoroutineInternalCalls();
    RegisterCoroutineResourceBindings();
    RegisterDebugTimeRandomBindings();
    RegisterInputBindings();
    RegisterMathBindings();
    RegisterObjectBindings();
    RegisterPlayerPrefsBindings();
    RegisterProfilerInternalCalls();
    RegisterRenderingBindings();
    RegisterResourceBindings();
    RegisterSystemBindings();
    RegisterTransformBindings();
    RegisterTransformHierarchyBindings();
}
