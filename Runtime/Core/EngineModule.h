#pragma once

#include <span>

#include "Runtime/Core/PlayerLoopHooks.h"

// A step a module adds to the frame: the player-loop service or the per-frame hook slot it fills
// (PlayerLoopHooks.h), and the function that runs there. Name one of the two:
//     {.service = kServiceTextLayoutCachePurge, .function = &CollectUnusedText}
//     {.hookSlot = kHookPhysicsFixedStep, .function = &PhysicsFixedStep}
struct EngineFrameStep
{
    PlayerLoopService service = kPlayerLoopServiceCount;
    int hookSlot = -1;
    void (*function)() = nullptr;
};

// What one engine module adds to the engine. Each module folder exports one function answering its record
// (GetCameraModule in Runtime/Camera/CameraModule.h, say); cmake/modules.txt lists them and the player runs
// each entry for every module in list order (Runtime/Player/EngineModules.cpp). A null entry is skipped.
struct EngineModule
{
    const char* name;
    // Adds the module's engine classes (ClassRegistry::AddClassRegistration), before the registry is built.
    void (*registerClasses)();
    // Adds the module's internal calls (RegisterInternalCall, from its own <X>Bindings.cpp), when the script
    // runtime starts.
    void (*registerInternalCalls)();
    // After every class is registered and initialised: managers, interface slots.
    void (*initialize)();
    // After the graphics device exists.
    void (*initializeGraphics)();
    // At engine clean-up, in reverse list order.
    void (*cleanup)();
    // Installed after `initialize`, removed before `cleanup`.
    std::span<const EngineFrameStep> frameSteps = {};
    // Before any module adds its classes: hands a module below the callbacks it runs for this one, where the
    // lower module's order needs a class of the upper (physics registers the terrain's collider).
    void (*beforeClassRegistration)() = nullptr;
};

// A module's start-up entry, then its frame steps.
void StartEngineModule(const EngineModule& module);
// The module's frame steps removed, then its clean-up entry.
void StopEngineModule(const EngineModule& module);
