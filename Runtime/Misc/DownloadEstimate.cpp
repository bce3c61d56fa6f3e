#include "Runtime/Misc/DownloadEstimate.h"

#include <algorithm>

#include "Runtime/Core/TimeManager.h"

double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime, double now)
{
    const double elapsed = std::max(now - startTime, 0.1);
    const double rate = double(receivedBytes) / elapsed;
    const double remaining = expectedBytes > receivedBytes ? double(expectedBytes - receivedBytes) : 0.0;
    // 0 / 0 is no answer: with nothing left the download is done, whatever the rate.
    if (remaining == 0.0)
        return 0.0;
    return remaining / rate;
}

double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime)
{
    return EstimateDownloadTimeRemaining(receivedBytes, expectedBytes, startTime, TimeManager::ReadRealtimeClock());
}
