#include "Runtime/Utilities/SystemCopyBuffer.h"

#include <mutex>

namespace
{
// Used from the main thread; the lock is cheap insurance against a script thread touching it too.
std::mutex g_CopyBufferMutex;
std::string g_CopyBuffer;
} // namespace

std::string GetSystemCopyBuffer()
{
    std::lock_guard<std::mutex> lock(g_CopyBufferMutex);
    return g_CopyBuffer;
}

void SetSystemCopyBuffer(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_CopyBufferMutex);
    g_CopyBuffer = text;
}
