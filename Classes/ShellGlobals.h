#pragma once

#include "Platform/Host/HostUserFolders.h"

#include <string>

struct HostDeviceProfile;
class ShellEngine;

// Process-wide shell state, all false or empty at start. Main thread only.
extern bool EngineReady;     // the engine runs with graphics; gates every life-cycle callback
extern bool RenderingInited; // the graphics device exists
extern bool SkipPresent;     // a frame is being rendered that must not be shown
extern bool DidResignActive; // the application resigned active; the frame driver skips frames

// Operating-system version flags, set once by InitShellEnvironment from the device profile.
extern bool OSVersionAtLeast60;
extern bool OSVersionAtLeast70;
extern bool OSVersionAtLeast80;
extern bool OSVersionAtLeast81;
extern bool OSVersionAtLeast82;

// The class name of the application delegate; a plug-in may overwrite it before the process entry runs.
extern const char* AppControllerClassName;

// Sets the version flags from the profile, installs the uncaught-exception logger and the engine's console
// hook (when standard output is not a file) and looks up the game controllers (the host's only when
// `hostControllers`). The process environment is left as it is, for the processes the game starts.
void InitShellEnvironment(const HostDeviceProfile& profile, ShellEngine& engine, bool hostControllers);
void SetOSVersionFlags(const HostDeviceProfile& profile);

// Where the game writes for the user (preferences, save data); empty folders until the process entry sets
// them.
void SetShellUserFolders(const HostUserFolders& folders);
const HostUserFolders& GetShellUserFolders();

// Resets the flags and folders above to their start values (the process entry and tests start from a clean state).
void ResetShellGlobals();

// The font folders of the device, null-terminated.
const char* const* GetSystemFontDirectories();
