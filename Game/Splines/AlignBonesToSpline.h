#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"

// A developer tool that ships with the game: bends a skinned model's bone chain along a spline and bakes the
// result.

namespace OrrinEngine
{
class SkinnedMeshRenderer;
}

namespace Game
{

class BendySpline;

// Lays the bones under this skinned renderer's object along the spline, spaced in the proportions of the
// reference renderer's bone chain stretched to the spline's length, then bakes the pose into a new object
// "Copy". Runs once when Execute is set, every frame with Realtime.
class AlignBonesToSpline : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AlignBonesToSpline)
public:
    AlignBonesToSpline() {}
    void Start() {}
    void Update();
    void Align();
    // Each Euler angle brought into [-360, 360).
    static OrrinEngine::Quaternion MakeQuatSane(OrrinEngine::Quaternion q);

    bool Realtime = false;
    bool Execute = false;
    BendySpline* spline = nullptr;
    OrrinEngine::SkinnedMeshRenderer* referenceMesh = nullptr;

private:
    void BakeCopy(OrrinEngine::SkinnedMeshRenderer* skinned);
};

}
