/*
 * Holds two tables of function pointers, one reached by slot and one by service; entries start out
 * null, and setting one again replaces the function it held.
 */
#include "Runtime/Core/PlayerLoopHooks.h"

namespace
{
PerFrameHook s_Hooks[kPerFrameHookCount];
PlayerLoopServiceFunction s_Services[kPlayerLoopServiceCount];
} // namespace

void SetPerFrameHook(int slot, PerFrameHook hook)
{
    // The slot is a plain int, so both ends are checked: 0 to 20 are stored, while -1 and 21
    // change nothing.
    if (slot >= 0 && slot < kPerFrameHookCount)
        s_Hooks[slot] = hook;
}

PerFrameHook GetPerFrameHook(int slot)
{
    return slot >= 0 && slot < kPerFrameHookCount ? s_Hooks[slot] : nullptr;
}

void ClearPerFrameHooks()
{
    for (PerFrameHook& hook : s_Hooks)
        hook = nullptr;
}

void SetPlayerLoopService(PlayerLoopService service, PlayerLoopServiceFunction function)
{
    if (service >= 0 && service < kPlayerLoopServiceCount)
        s_Services[service] = function;
}

void ClearPlayerLoopServices()
{
    for (PlayerLoopServiceFunction& function : s_Services)
        function = nullptr;
}

PlayerLoopServiceFunction GetPlayerLoopService(PlayerLoopService service)
{
    return service >= 0 && service < kPlayerLoopServiceCount ? s_Services[service] : nullptr;
}
