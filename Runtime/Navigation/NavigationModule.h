#pragma once

struct EngineModule;

// Navigation at run time: the scene's mesh asset and settings, agents, obstacles with carving, off-mesh links and
// the layers, driven by the navigation manager in the frame's hook 11.
const EngineModule& GetNavigationModule();
// Adds the module's static module record (its class registration, nothing to run at the script runtime's start).
int RegisterNavigationModule();
