#pragma once

struct EngineModule;

// Terrain: the terrain asset with its heightmap, splat, tree and detail databases, the terrains of a scene and
// their per-camera heightmap renderers, the terrain manager the cameras cull through, the terrain collider, and
// the internal calls of the terrain script classes.
const EngineModule& GetTerrainModule();
