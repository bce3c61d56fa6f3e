#pragma once

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Core/GameObject.h"

// The engine's classes as the player registers them, once for the test process.
inline void RegisterPlayerClasses()
{
    static const bool done = [] {
        Object::StaticInitialize();
        RegisterAllEngineClasses();
        ClassRegistry::RunClassRegistrations();
        ClassRegistry::RunClassInitializations();
        return true;
    }();
    (void)done;
}
