#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A behaviour beside a terrain that links it with the terrains around it at Start, so that their patches meet
// without cracks along the shared edges: what a level's own script would do once its terrains are in.

namespace OrrinEngine
{
class Terrain;

class TerrainNeighbours : public ScriptBehaviour
{
    SCRIPT_CLASS(TerrainNeighbours)
public:
    void Start();

    // Serialized: the terrains on the -x, +z, +x and -z sides, any of them none.
    Terrain* left = nullptr;
    Terrain* top = nullptr;
    Terrain* right = nullptr;
    Terrain* bottom = nullptr;
};

}
