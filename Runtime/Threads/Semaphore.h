#pragma once

#include "Platform/System/PlatformSemaphore.h"

// A counting semaphore, created with count 0, that wakes waiters first in, first out.
// Failed platform calls are logged as errors and the caller goes on as if they had succeeded.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Counts up by one, waking one waiter.
    void Signal();
    // Waits until the count is above 0, then counts down.
    void Wait();

private:
    PlatformSemaphore m_Semaphore;
};

// Logs "Failed to <verb> a semaphore (errno:<code>)"; every user of semaphores reports this way.
void ReportSemaphoreError(const char* verb, int code, int line);
