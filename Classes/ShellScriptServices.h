#pragma once

#include <cstddef>
#include <string>

class ShellEngine;

// What the script API reads from the shell and the device, handed to the engine. Main thread only.

// At launch: the data and save-data folders, the device identifier, the URL opener, the frame-rate,
// resolution and display hooks, the debug-build flag and the main screen for touch positions.
void InstallScriptPlatformServices(ShellEngine& engine);
// What the main display shows, as a PNG file; a failure prints a line and answers false.
bool WriteMainDisplayPNG(const std::string& path);
// A screenshot request the present did not take (a device that draws nothing) is captured here, so it fails
// with its message rather than waiting for ever.
void CapturePendingScriptScreenshot(ShellEngine& engine);
// The capture service's set-up: recordings in the save folder, frames readable when the run draws, the network's
// reachability as the script side sees it.
void InstallGameplayCapture(bool draws);
// After each shown frame: the capture service records or plays on by the frame's clock step.
void GameplayCaptureFrameShown(double seconds);
// Whether the gameplay recording keeps the next frame shown.
bool GameplayCaptureRecordsNextFrame();
// The frames the recording in progress holds so far (those of the last one when none is in progress).
size_t GameplayCaptureRecordedFrames();
