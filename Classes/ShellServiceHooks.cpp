/*
 * Keeps the one process-wide hook table, built on first use, and wraps three of its hooks so that
 * callers need not test for an empty one.
 */
#include "Classes/ShellServiceHooks.h"

ShellServiceHooks& GetShellServiceHooks()
{
    static ShellServiceHooks hooks;
    return hooks;
}

void ShellServicesSetPaused(bool paused)
{
    if (GetShellServiceHooks().setPaused)
        GetShellServiceHooks().setPaused(paused);
}

int ShellServicesCurrentOrientation()
{
    return GetShellServiceHooks().currentOrientation ? GetShellServiceHooks().currentOrientation() : 1;
}

HostView* ShellServicesMainView()
{
    return GetShellServiceHooks().mainView ? GetShellServiceHooks().mainView() : nullptr;
}
