#pragma once

struct EngineModule;

// The native side of the script API: every binding unit's internal calls.
const EngineModule& GetBindingsModule();
