#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"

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
