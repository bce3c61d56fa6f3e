/*
 * Passes the precompile calls on to a stored copy of the device module's hooks; a missing hook
 * means false, no action or a count of zero, depending on the call.
 */
#include "Runtime/GfxDevice/DrawPrecompile.h"

namespace
{
DrawPrecompileHooks g_Hooks;
} // namespace

void SetDrawPrecompileHooks(const DrawPrecompileHooks& hooks)
{
    g_Hooks = hooks;
}

bool CanPrecompileDraws(GfxDevice& device)
{
    return g_Hooks.canPrecompile != nullptr && g_Hooks.canPrecompile(device);
}

void RecordDrawsForPrecompile(GfxDevice& device, bool recording)
{
    if (g_Hooks.setRecording != nullptr)
        g_Hooks.setRecording(device, recording);
}

int PrecompileRecordedDraws(GfxDevice& device)
{
    return g_Hooks.drawRecorded != nullptr ? g_Hooks.drawRecorded(device) : 0;
}
