#pragma once

struct EngineModule;

// Assets and settings: the player, build, quality and graphics settings, resources and asset bundles.
const EngineModule& GetMiscModule();
