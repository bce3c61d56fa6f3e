#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Camera;
class Mesh;
class MeshFilter;
class SkinnedMeshRenderer;
}

// The bend moves vertices in the shaders, so what a camera clears to and what it culls no longer match what is
// drawn. The camera updater clears a solid-colour camera to the fog colour; the bounds corrector grows a mesh's
// culling bounds to a cube as long as its longest side, times a scale, and gives the mesh its own bounds back
// when disabled.

namespace Game
{

class BentWorld_CameraUpdater : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BentWorld_CameraUpdater)
public:
    BentWorld_CameraUpdater() {}

    void Start();
    void Update();

private:
    OrrinEngine::Camera* cam = nullptr;
};

class BentWorld_MeshBoundsCorrector : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BentWorld_MeshBoundsCorrector)
public:
    BentWorld_MeshBoundsCorrector() {}

    void OnEnable() { currentMeshBoundsScale = -1; }
    void Start();
    void Update();
    void OnDisable();
    void OnDrawGizmosSelected();

    float meshBoundsScale = 1;

private:
    OrrinEngine::Mesh* ChosenMesh();

    float currentMeshBoundsScale = 0;
    OrrinEngine::Vector3 boundsSize;
    OrrinEngine::Bounds origBounds;
    OrrinEngine::SkinnedMeshRenderer* skinnedMeshRenderer = nullptr;
    OrrinEngine::MeshFilter* meshFilter = nullptr;
    bool bIsSkinned = false;
};

}
