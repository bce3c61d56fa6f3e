/*
 * Keeps the living logs as a chain from the innermost outward: construction links a log in and
 * points the engine's callback at Collect, destruction unlinks it and puts the earlier callback
 * back, so logs must end in the reverse order of their creation.
 */
#include "Tools/DataBuilder/BuildErrorLog.h"

namespace
{
BuildErrorLog* s_Innermost = nullptr;
}

BuildErrorLog::BuildErrorLog(bool keepsItsErrors)
    : m_Outer(s_Innermost), m_PreviousThreadSafe(false), m_KeepsItsErrors(keepsItsErrors)
{
    // Read before it is replaced. For a nested log this is normally Collect itself, and calling it
    // from Collect would recurse without end.
    m_PreviousCallback = GetLogMessageCallback(&m_PreviousThreadSafe);
    s_Innermost = this;
    SetLogMessageCallback(&BuildErrorLog::Collect, true);
}

BuildErrorLog::~BuildErrorLog()
{
    s_Innermost = m_Outer;
    SetLogMessageCallback(m_PreviousCallback, m_PreviousThreadSafe);
}

int BuildErrorLog::GetErrorCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return int(m_Errors.size());
}

std::vector<std::string> BuildErrorLog::GetErrors() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Errors;
}

void BuildErrorLog::Collect(const std::string& message, const std::string& stackTrace, LogType type)
{
    BuildErrorLog* log = s_Innermost;
    if (log == nullptr)
        return;
    // A log that keeps its errors still records the message, then ends the walk outward.
    if (type == LogType_Error || type == LogType_Assert || type == LogType_Exception)
        for (BuildErrorLog* each = log; each != nullptr; each = each->m_KeepsItsErrors ? nullptr : each->m_Outer)
        {
            std::lock_guard<std::mutex> lock(each->m_Mutex);
            each->m_Errors.push_back(message);
        }
    // The outermost log holds the callback that was there before any of them.
    BuildErrorLog* outermost = log;
    while (outermost->m_Outer != nullptr)
        outermost = outermost->m_Outer;
    if (outermost->m_PreviousCallback != nullptr)
        outermost->m_PreviousCallback(message, stackTrace, type);
}
