/*
 * Collects reported script exceptions so that a test can inspect them. The constructor makes the
 * object current and installs a static callback, which copies each report into the current
 * recorder's entries; the destructor undoes both. One process-wide mutex guards the current
 * pointer and the entries, so reports may arrive from other threads.
 */
#pragma once

#include "Runtime/Scripting/ScriptingExceptionReporting.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The script exceptions reported while it lives, taken in place of the log (so they stay off the console).
// One at a time: there is one dispatch.
class ScriptExceptionRecorder
{
public:
    struct Entry
    {
        std::string message;
        std::string processedStackTrace;
        std::string stackTrace;
        int errorNum;
        std::string file;
        int line;
        uint32_t mode;
        int instanceID;
    };

    ScriptExceptionRecorder()
    {
        std::lock_guard<std::mutex> lock(Lock());
        s_Current = this;
        SetScriptExceptionDispatch(&Record);
    }
    ~ScriptExceptionRecorder()
    {
        std::lock_guard<std::mutex> lock(Lock());
        SetScriptExceptionDispatch(nullptr);
        s_Current = nullptr;
    }
    // The static pointer refers to this very object, so a copy would not receive reports.
    ScriptExceptionRecorder(const ScriptExceptionRecorder&) = delete;
    ScriptExceptionRecorder& operator=(const ScriptExceptionRecorder&) = delete;

    std::vector<Entry> All() const
    {
        std::lock_guard<std::mutex> lock(Lock());
        return m_Entries;
    }
    // The objects the exceptions were reported against, in order.
    std::vector<int> InstanceIDs() const
    {
        std::vector<int> ids;
        // Iterates over the copy from All, which takes and releases the lock itself. Holding the
        // lock here as well would deadlock, since the mutex is not recursive.
        for (const Entry& entry : All())
            ids.push_back(entry.instanceID);
        return ids;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_Entries.clear();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static void Record(const char* message, const char* processedStackTrace, const char* stackTrace, int errorNum,
                       const char* file, int line, uint32_t mode, int instanceID, int)
    {
        // Constructing a string from a null pointer is undefined, so null text becomes an empty
        // string.
        auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
        std::lock_guard<std::mutex> lock(Lock());
        // A report already on its way when the recorder is destroyed finds null here and is
        // dropped.
        if (s_Current != nullptr)
            s_Current->m_Entries.push_back({text(message), text(processedStackTrace), text(stackTrace), errorNum,
                                            text(file), line, mode, instanceID});
    }

    static inline ScriptExceptionRecorder* s_Current = nullptr;
    std::vector<Entry> m_Entries;
};
