#pragma once

struct EngineModule;

// The native side of the script API that no other module owns: objects, components and transforms, the
// application, input and the other services (the modules register their own internal calls).
const EngineModule& GetBindingsModule();
