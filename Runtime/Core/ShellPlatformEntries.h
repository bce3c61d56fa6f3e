#pragma once

#include <string>

struct RenderSurfaceBase;

// The shell's answers the engine asks for through the shell's entry functions. The shell installs them while it
// runs; without it (tests, tools) the device's profile and sensors of the host layer answer.
struct ShellPlatformHooks
{
    // The rendering interface the shell chose (an OrrinRenderingAPI value).
    int (*selectedRenderingAPI)() = nullptr;
    bool (*gyroscopeAvailable)() = nullptr;
    const char* (*vendorIdentifier)() = nullptr;
};
void SetShellPlatformHooks(const ShellPlatformHooks& hooks);

// For the graphics device's creation; 0 when no shell chose one.
int ShellSelectedRenderingAPI();
// Secondary displays are not activated on their own: always 0.
int ShellActivateDisplay();
// Always none: a camera that targets a display draws into the screen's rectangle.
RenderSurfaceBase* ShellDisplayTargetSurface();
bool ShellGyroscopeAvailable();
std::string ShellVendorIdentifier();
