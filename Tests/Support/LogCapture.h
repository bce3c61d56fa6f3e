#pragma once

#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

// Collects the log messages of one test from any thread and keeps them off the console. One capture at a
// time: the engine has one log callback.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        LogType type;
    };

    LogCapture()
    {
        std::lock_guard<std::mutex> lock(Lock());
        Entries().clear();
        SetLogMessageCallback(&LogCapture::Collect, true);
        SetLogPrintHook(&LogCapture::Swallow);
    }
    ~LogCapture()
    {
        SetLogMessageCallback(nullptr, false);
        SetLogPrintHook(nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> All() const
    {
        std::lock_guard<std::mutex> lock(Lock());
        return Entries();
    }
    // Messages of errors, asserts and exceptions.
    std::vector<std::string> Errors() const { return OfTypes({LogType_Error, LogType_Assert, LogType_Exception}); }
    std::vector<std::string> Warnings() const { return OfTypes({LogType_Warning}); }
    std::vector<std::string> Messages() const
    {
        return OfTypes({LogType_Error, LogType_Assert, LogType_Warning, LogType_Log, LogType_Exception});
    }

    // Any message, of any type, equal to the text.
    bool Contains(const std::string& text) const
    {
        std::vector<std::string> all = Messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Any message, of any type, holding the text.
    bool ContainsPart(const std::string& text) const
    {
        for (const std::string& message : Messages())
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Lock());
        Entries().clear();
    }

private:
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
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
    static void Collect(const std::string& message, const std::string&, LogType type)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Entries().push_back({message, type});
    }
    // Any answer but 1 ends the print there.
    static int Swallow(int, const char*, va_list) { return 0; }
};
