#pragma once

#include <cstdint>

using InitCallbackFunction = void (*)();

// Start-up and shutdown entries that source files register from their static initialisers. The table lives in
// zero-initialised storage, so registering before any other static runs is safe. Returns tag unchanged.
int RegisterInitAndCleanupCallbacks(int tag, InitCallbackFunction init, InitCallbackFunction cleanup, int32_t order);
// Sorts the entries by order and runs every init; entries that an init adds run too, at the end.
void RunRegisteredInitCallbacks();
// Runs every cleanup, last entry first.
void RunRegisteredCleanupCallbacks();
