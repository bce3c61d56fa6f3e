#pragma once

#include <cstdint>
#include <string>

// Screenshots scripts ask for: captured from the back buffer while the shell prepares a present, written as
// an RGB PNG by one writer thread. A super-size factor N of 2 or more renders the frame N x N times with
// sub-pixel offsets and interleaves them into one image N times as large each way.

// The path is used as given (the caller confines it); the factor is clamped to 0..16. A new request replaces
// a pending one; an empty path withdraws it.
void RequestScreenshot(const std::string& path, int32_t superSize);
bool IsScreenshotRequested();
// The pending path and factor; false when nothing is pending.
bool GetPendingScreenshot(std::string& path, int32_t& superSize);
// Captures the pending request, if any, and hands it to the writer; the request is dropped either way.
void CaptureScreenshotIfRequested();
// Waits for the write in progress; the engine's shutdown calls it so no requested file is lost.
void WaitForScreenshotWriter();
