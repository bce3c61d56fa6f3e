#pragma once

struct EngineModule;

// The graphics device: its interface and base, the null device, device creation, batching and GPU program
// descriptions.
const EngineModule& GetGfxDeviceModule();
