#pragma once

#include "ScriptApi/Core/Behaviour.h"

// On an authored reference mesh: the slab of it along its local z axis that repeats when the mesh is laid along
// a spline, by default the mesh's own depth.

namespace OrrinEngine
{
class Mesh;
}

namespace Game
{

class DeformToSplineReference : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DeformToSplineReference)
public:
    DeformToSplineReference() {}

    // The shared mesh of the object's filter; null without a live filter.
    OrrinEngine::Mesh* GetSharedMesh();
    // The slab from the mesh's bounds in its own space (the transform's scale plays no part).
    void CalcRepeatBounds();
    void Awake() { KeepRepeatBounds(); }
    void Update() { KeepRepeatBounds(); }
    void OnDrawGizmosSelected();

    float repeatMinZ = 0.0f;
    float repeatLengthZ = 10.0f;
    bool autoCalculateRepeatBounds = true;

private:
    void KeepRepeatBounds();
};

}
