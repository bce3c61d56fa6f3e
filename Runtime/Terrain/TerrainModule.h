#pragma once

struct EngineModule;

// Terrain: the terrain asset with its heightmap, splat, tree and detail databases, the terrains of a scene and
// their per-camera heightmap renderers, the terrain manager the cameras cull through, the terrain collider, and
// the internal calls of the terrain script classes.
const EngineModule& GetTerrainModule();
// Adds the module's static module record (its class registration, nothing to run at the script runtime's start).
int RegisterTerrainModule();
