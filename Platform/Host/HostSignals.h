#pragma once

#include <string>

// SIGTERM and SIGINT become a request that the run loop sees at its next turn (the handler only stores the
// signal number, which is all a signal handler may safely do). A second signal while a request is pending
// is let through to the default action, so a stuck process can still be stopped.
bool HostInstallTerminationHandlers(std::string* error = nullptr);
// Puts back the handlers that were there before the install.
void HostRestoreTerminationHandlers();

bool HostTerminationRequested();
// The signal number of the pending request, 0 when there is none.
int HostTerminationSignal();
void HostClearTerminationRequest();

// Writes to a closed pipe or socket then fail with EPIPE instead of killing the process.
void HostIgnoreBrokenPipe();
