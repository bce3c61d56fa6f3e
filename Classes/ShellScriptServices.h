#pragma once

#include <string>

// What the script API reads from the shell and the device (the script platform services and the script input
// snapshot), filled from what the shell has. Main thread only.

// At launch: the data and documents folders, the URL opener, the frame-rate, resolution and display hooks, the
// debug-build flag, and the main screen for the input snapshot.
void InstallScriptPlatformServices();
// After the graphics device's creation, with the main context current: the capabilities of that context.
void FillScriptGraphicsCaps(int renderingAPI);
// Back to the defaults (the controller's end, so nothing points into a shell that is gone).
void ResetScriptShellServices();

// The documents folder ("XDG_CONFIG_HOME"), made with its parents when missing; empty when it cannot be used.
std::string ShellDocumentsFolder();

// What the main display shows, as a PNG file; a failure prints a line and answers false.
bool WriteMainDisplayPNG(const std::string& path);
// Writes the screenshot a script asked for, once (the frame driver calls it after each present).
void WritePendingScriptScreenshot();
