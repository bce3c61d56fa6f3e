#pragma once

// What one engine module adds to the engine. Each module folder exports one function answering its record
// (GetCameraModule in Runtime/Camera/CameraModule.h, say); the player's module list (Runtime/Player/EngineModules.cpp)
// is the one place that names them, and runs each entry for every module in list order. A null entry is skipped.
struct EngineModule
{
    const char* name;
    // Adds the module's engine classes (ClassRegistry::AddClassRegistration), before the registry is built.
    void (*registerClasses)();
    // Adds the module's internal calls (RegisterInternalCall), when the script runtime starts.
    void (*registerInternalCalls)();
    // After every class is registered and initialised: per-frame hooks, player-loop services, interface slots.
    void (*initialize)();
    // After the graphics device exists.
    void (*initializeGraphics)();
    // At engine clean-up, in reverse list order.
    void (*cleanup)();
};
