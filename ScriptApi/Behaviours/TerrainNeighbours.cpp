/*
 * Hands the four serialized neighbours to the terrain on the same game object, once, at Start.
 */
#include "ScriptApi/Behaviours/TerrainNeighbours.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Terrain/Terrain.h"

namespace OrrinEngine
{

void TerrainNeighbours::Start()
{
    ScriptRuntime::Ref<Terrain> terrain = get_gameObject()->GetComponent<Terrain>();
    // Without a terrain component the behaviour does nothing. The arguments go left, top, right,
    // bottom; swapping two would link the wrong edges.
    if (Object::op_Implicit(terrain.Get()))
        terrain->SetNeighbors(left, top, right, bottom);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TerrainNeighbours, OrrinEngine::ScriptBehaviour, "OrrinEngine", "TerrainNeighbours",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TerrainNeighbours;
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(top);
    SCRIPT_FIELD(right);
    SCRIPT_FIELD(bottom);
    builder.Constructor<>();
    builder.Method<&TerrainNeighbours::Start>("Start", ScriptRuntime::kMethodPrivate);
}
