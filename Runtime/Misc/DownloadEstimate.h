#pragma once

#include <cstdint>

// Seconds a download still needs at the rate seen since it started (at least 0.1 s counted); infinite before
// the first byte, 0 once the expected bytes are in. Times are seconds since start-up.
double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime);
double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime, double now);
