#pragma once

// The internal calls of OrrinEngine.Terrain, TerrainData and TerrainCollider.
void RegisterTerrainInternalCalls();
