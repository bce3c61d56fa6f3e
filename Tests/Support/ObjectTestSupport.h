#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Utilities/Logging.h"

// The engine classes of the modules the test program links (generated per program by Tests/CMakeLists.txt).
void RegisterTestModuleClasses();

// The engine's class registrations, run once per test process.
inline void EnsureEngineClassesRegistered()
{
    static const bool done = [] {
        Object::StaticInitialize();
        RegisterTestModuleClasses();
        ClassRegistry::RunClassRegistrations();
        return true;
    }();
    (void)done;
}

// Registers extra classes (with the registration function of their declaration macro) and rebuilds
// the derivation matrix.
template <class... Classes>
void RegisterTestClasses()
{
    EnsureEngineClassesRegistered();
    (Classes::RegisterClass(), ...);
    ClassRegistry::RunClassRegistrations();
}

// Captures the log while alive and keeps it off the console.
class ObjectLogCapture
{
public:
    ObjectLogCapture()
    {
        Messages().clear();
        SetLogMessageCallback(&Capture, true);
        SetLogPrintHook(&Silence);
    }
    ~ObjectLogCapture()
    {
        SetLogMessageCallback(nullptr, false);
        SetLogPrintHook(nullptr);
    }
    const std::vector<std::string>& messages() const { return Messages(); }
    bool Contains(const std::string& part) const
    {
        for (const std::string& m : Messages())
            if (m.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Capture(const std::string& message, const std::string&, LogType) { Messages().push_back(message); }
    static int Silence(int, const char*, va_list) { return 0; }
};
