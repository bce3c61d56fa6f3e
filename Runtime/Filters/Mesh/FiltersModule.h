#pragma once

struct EngineModule;

// Meshes: the Mesh class and the CPU skinning routine the graphics device runs for skin jobs.
const EngineModule& GetFiltersModule();
