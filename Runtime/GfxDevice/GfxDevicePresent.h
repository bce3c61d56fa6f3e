#pragma once

// The shell's present of a finished frame. A device's PresentToScreen ends here; the shell reads the device's
// frame statistics and shows the back buffer. Installed by the player; without it a present shows nothing.
using ShellPresentFunction = void (*)();
void SetShellPresentFunction(ShellPresentFunction function);
void NotifyShellPresentWithStats();
