#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Utilities/Logging.h"

// Collects the errors the engine logs while it lives (errors, asserts, exceptions), from any thread; the
// callback installed before it still receives every message. Nested logs each collect what happens in them;
// one that keeps its errors hides them from the logs around it (its owner reports them itself, with their place).
class BuildErrorLog
{
public:
    explicit BuildErrorLog(bool keepsItsErrors = false);
    ~BuildErrorLog();
    BuildErrorLog(const BuildErrorLog&) = delete;
    BuildErrorLog& operator=(const BuildErrorLog&) = delete;

    int GetErrorCount() const;
    std::vector<std::string> GetErrors() const;

private:
    static void Collect(const std::string& message, const std::string& stackTrace, LogType type);

    BuildErrorLog* m_Outer;
    LogMessageCallback m_PreviousCallback;
    bool m_PreviousThreadSafe;
    bool m_KeepsItsErrors;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Errors;
};
