#pragma once

struct EngineModule;

// The object model, the scene classes and the core managers (time, input).
const EngineModule& GetCoreModule();
