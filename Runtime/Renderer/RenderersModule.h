#pragma once

struct EngineModule;

// The renderer components: the renderer base, mesh filter and mesh renderer, the skinned mesh renderer, and
// the per-frame scene flush and skinning they hook into the player loop.
const EngineModule& GetRenderersModule();
