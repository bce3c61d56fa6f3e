#pragma once

#include <cstdio>
#include <string>

// A developer's timing of the drawn frame by pass. While on, each mark waits for the device to finish what it
// was given and charges the wall time since the previous mark to the mark's label, so a label's figure is its
// pass's set-up on the main thread and its drawing. Waiting after every pass makes the frame slower than a
// paced one: the figures compare passes, not frames. Main thread only; off unless a log file is given.
namespace GpuPassTimer
{
// From now on a frame's marks go to `file` (the caller's, open until this is called with null) as one line each,
// "FRAME<tab>LABEL<tab>MS", after the frame's present.
void SetLog(FILE* file);
bool IsOn();

// Starts a frame's timing without charging the time before it.
void BeginFrame();
// Charges the time since the last mark of this frame to `label`.
void Mark(const char* label);
void Mark(const std::string& label);
// Writes the frame's marks, labels in their first order with repeated ones added together.
void EndFrame();
} // namespace GpuPassTimer
