#pragma once

struct EngineModule;

// Texture assets and their upload, the built-in textures, lightmap settings and the screen manager.
const EngineModule& GetGraphicsModule();
