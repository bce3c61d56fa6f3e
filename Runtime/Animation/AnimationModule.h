#pragma once

struct EngineModule;

// Legacy animation: clips and their stored form, the Animation component with its states and manager, the
// curve binder and the binding cache that other modules register their custom bindings with.
const EngineModule& GetAnimationModule();
// Adds the module's static module record (its class list, nothing to run at the script runtime's start).
int RegisterAnimationModule();
