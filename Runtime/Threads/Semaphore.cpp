/*
 * Wraps the platform semaphore and turns each nonzero return code into a logged error, since the
 * methods return nothing to their caller.
 */
#include "Runtime/Threads/Semaphore.h"

#include "Runtime/Utilities/Logging.h"

#include <cstdio>

void ReportSemaphoreError(const char* verb, int code, int line)
{
    char message[96];
    // Text past 95 characters is cut off rather than written beyond the buffer.
    snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, code);
    LogMessage(message, 0, "", line, kLogError);
}

Semaphore::Semaphore()
{
    if (int result = m_Semaphore.Init())
        ReportSemaphoreError("open", result, __LINE__);
}

Semaphore::~Semaphore()
{
    if (int result = m_Semaphore.Destroy())
        ReportSemaphoreError("close", result, __LINE__);
}

void Semaphore::Signal()
{
    if (int result = m_Semaphore.Post())
        ReportSemaphoreError("post to", result, __LINE__);
}

void Semaphore::Wait()
{
    if (int result = m_Semaphore.Wait())
        ReportSemaphoreError("wait on", result, __LINE__);
}
