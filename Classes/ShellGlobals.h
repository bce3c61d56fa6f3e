#pragma once

#include <string>

struct HostDeviceProfile;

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

// Sets the version flags from the profile, installs the uncaught-exception logger and the console hook
// (when standard output is not a file) and points "XDG_CONFIG_HOME" at "<home>/Documents" unless
// `configHome` names another folder.
void InitShellEnvironment(const HostDeviceProfile& profile, const std::string& configHome = std::string());
void SetOSVersionFlags(const HostDeviceProfile& profile);

// Resets the flags above to their start values (the process entry and tests start from a clean state).
void ResetShellGlobals();

// The font folders of the device, null-terminated.
const char* const* GetSystemFontDirectories();
