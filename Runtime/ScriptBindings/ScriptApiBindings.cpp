/*
 * Gathers the registrations of the separate binding units into one call and clamps byte counts to
 * 32 bits.
 */
#include "Runtime/ScriptBindings/ScriptApiBindings.h"

void RegisterScriptApiBindings()
{
    RegisterAdBindings();
    RegisterApplicationBindings();
    RegisterDebugTimeRandomBindings();
    RegisterInputBindings();
    RegisterMathBindings();
    RegisterAnimationCurveBindings();
    RegisterPlayerPrefsBindings();
    RegisterSystemBindings();
}

uint32_t ScriptMemoryFigure(uint64_t bytes)
{
    // 5 GiB, or 5368709120 bytes, gives 4294967295.
    return bytes > UINT32_MAX ? UINT32_MAX : uint32_t(bytes);
}
