/*
 * Gathers error messages in a static list guarded by a static mutex while an instance is alive.
 * The constructor empties the list and installs two static callbacks, which the destructor
 * removes. The callbacks carry no instance, so captures share one list and must not overlap.
 */
#pragma once

#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

// Collects the log messages of one test from any thread and keeps them off the console.
class ThreadsLogCapture
{
public:
    ThreadsLogCapture()
    {
        Messages().clear();
        SetLogMessageCallback(&ThreadsLogCapture::Collect, true);
        SetLogPrintHook(&ThreadsLogCapture::Swallow);
    }
    ~ThreadsLogCapture()
    {
        SetLogMessageCallback(nullptr, false);
        SetLogPrintHook(nullptr);
    }

    std::vector<std::string> Errors()
    {
        // The copy is made under the lock, so callers can walk it while other threads go on
        // logging.
        std::lock_guard<std::mutex> lock(Lock());
        return Messages();
    }

    bool Contains(const std::string& text)
    {
        std::vector<std::string> errors = Errors();
        // Matches a whole message, not a part of one.
        return std::find(errors.begin(), errors.end(), text) != errors.end();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Collect(const std::string& message, const std::string&, LogType type)
    {
        if (type != LogType_Error)
            return;
        std::lock_guard<std::mutex> lock(Lock());
        Messages().push_back(message);
    }
    static int Swallow(int, const char*, va_list) { return 1; }
};
