#pragma once

#include "Runtime/Utilities/LogHookQueries.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Collects what the log says while it lives, from any thread, and keeps it off the console: every message
// (with the object and mode it was logged with) and every piece of console text. Captures nest: each one
// sees everything logged during its life. The hooks that were installed come back at the end, and a
// pre-hook that was there (the script stack-trace hook) keeps running in front of the capture's own; a hook
// that the code under test installs meanwhile is left in place.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        LogType type;
        // The object and mode of a LogMessage call; 0 for messages dispatched without one (script exceptions).
        int instanceID = 0;
        uint32_t mode = 0;
        std::string stackTrace;
    };

    LogCapture()
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_Saved.preHook = GetLogPreHook();
        m_Saved.printHook = GetLogPrintHook();
        m_Saved.callback = GetLogMessageCallback(&m_Saved.threadSafe);
        m_Chained = m_Saved.preHook == &PreHook ? s_ChainedPreHook.load() : m_Saved.preHook;
        m_Outer = s_Innermost;
        s_Innermost = this;
        s_ChainedPreHook.store(m_Chained);
        SetLogPreHook(&PreHook);
        SetLogPrintHook(&Print);
        SetLogMessageCallback(&Collect, true);
    }
    // Captures end in the reverse order of their start, as scopes do.
    ~LogCapture()
    {
        std::lock_guard<std::mutex> lock(Lock());
        s_Innermost = m_Outer;
        s_ChainedPreHook.store(m_Outer != nullptr ? m_Outer->m_Chained : nullptr);
        if (GetLogPreHook() == &PreHook)
            SetLogPreHook(m_Saved.preHook);
        if (GetLogPrintHook() == &Print)
            SetLogPrintHook(m_Saved.printHook);
        if (GetLogMessageCallback() == &Collect)
            SetLogMessageCallback(m_Saved.callback, m_Saved.threadSafe);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> All() const
    {
        std::lock_guard<std::mutex> lock(Lock());
        return m_Entries;
    }
    // Messages of every type, in order.
    std::vector<std::string> Messages() const
    {
        return OfTypes({LogType_Error, LogType_Assert, LogType_Warning, LogType_Log, LogType_Exception});
    }
    // Messages of errors, asserts and exceptions.
    std::vector<std::string> Errors() const { return OfTypes({LogType_Error, LogType_Assert, LogType_Exception}); }
    std::vector<std::string> Warnings() const { return OfTypes({LogType_Warning}); }

    // A message equal to the text.
    bool Contains(const std::string& text) const
    {
        const std::vector<std::string> all = Messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // A message holding the text.
    bool ContainsPart(const std::string& part) const { return Count(part) > 0; }
    // The number of messages holding the text.
    int Count(const std::string& part) const
    {
        int count = 0;
        for (const std::string& message : Messages())
            count += message.find(part) != std::string::npos;
        return count;
    }
    // The first entry whose message holds the text.
    std::optional<Entry> Find(const std::string& part) const
    {
        for (const Entry& entry : All())
            if (entry.message.find(part) != std::string::npos)
                return entry;
        return std::nullopt;
    }

    // The console text, as printed.
    std::string Console() const
    {
        std::string text;
        for (const std::string& piece : ConsoleLines())
            text += piece;
        return text;
    }
    // The console text, one piece a print call.
    std::vector<std::string> ConsoleLines() const
    {
        std::lock_guard<std::mutex> lock(Lock());
        return m_Console;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(Lock());
        m_Entries.clear();
        m_Console.clear();
    }

private:
    struct Hooks
    {
        LogPreHook preHook = nullptr;
        LogPrintHook printHook = nullptr;
        LogMessageCallback callback = nullptr;
        bool threadSafe = false;
    };
    // What the pre-hook learnt of the message this thread is logging, for the callback that follows.
    struct Pending
    {
        bool set = false;
        std::string message;
        int instanceID = 0;
        uint32_t mode = 0;
    };

    std::vector<std::string> OfTypes(std::initializer_list<LogType> types) const
    {
        std::vector<std::string> out;
        for (const Entry& entry : All())
            if (std::find(types.begin(), types.end(), entry.type) != types.end())
                out.push_back(entry.message);
        return out;
    }

    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static Pending& ThisThreadPending()
    {
        thread_local Pending pending;
        return pending;
    }

    static void PreHook(const std::string& message, std::string& listenerStackTrace, std::string& consoleStackTrace,
                        int errorNum, std::string& file, int& line, uint32_t mode, int instanceID)
    {
        if (LogPreHook chained = s_ChainedPreHook.load())
            chained(message, listenerStackTrace, consoleStackTrace, errorNum, file, line, mode, instanceID);
        Pending& pending = ThisThreadPending();
        pending.set = true;
        pending.message = message;
        pending.instanceID = instanceID;
        pending.mode = mode;
    }
    static void Collect(const std::string& message, const std::string& stackTrace, LogType type)
    {
        Entry entry{message, type, 0, 0, stackTrace};
        Pending& pending = ThisThreadPending();
        if (pending.set && pending.message == message)
        {
            entry.instanceID = pending.instanceID;
            entry.mode = pending.mode;
        }
        pending.set = false;
        std::lock_guard<std::mutex> lock(Lock());
        for (LogCapture* capture = s_Innermost; capture != nullptr; capture = capture->m_Outer)
            capture->m_Entries.push_back(entry);
    }
    static int Print(int, const char* format, va_list args)
    {
        va_list measure;
        va_copy(measure, args);
        const int length = vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        std::string text(length > 0 ? size_t(length) : 0, '\0');
        if (length > 0)
            vsnprintf(text.data(), text.size() + 1, format, args);
        std::lock_guard<std::mutex> lock(Lock());
        for (LogCapture* capture = s_Innermost; capture != nullptr; capture = capture->m_Outer)
            capture->m_Console.push_back(text);
        // Anything but 1 keeps the text off the console.
        return 0;
    }

    static inline LogCapture* s_Innermost = nullptr;
    // Read by the pre-hook on any thread.
    static inline std::atomic<LogPreHook> s_ChainedPreHook{nullptr};

    LogCapture* m_Outer = nullptr;
    Hooks m_Saved;
    LogPreHook m_Chained = nullptr;
    std::vector<Entry> m_Entries;
    std::vector<std::string> m_Console;
};
