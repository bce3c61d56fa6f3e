#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Tries out the builder's object and asset ranges without a hero: the object's position stands in for his, so
// the live node nearest to it becomes current and the node tree builds and removes what lies in range of it.

namespace Game
{

class TrackBuilder;

class TrackBuilderRangeTester : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackBuilderRangeTester)
public:
    TrackBuilderRangeTester() {}

    void Start() {}
    void Update();
    void OnDrawGizmos() { DoGizmos(false); }
    void OnDrawGizmosSelected() { DoGizmos(false); }
    // The point, the nearest lane point and the two radii; selected or not, the same.
    void DoGizmos(bool selected);

    TrackBuilder* target = nullptr;
    float objectRadius = 0.0f;
    // Clamped to 0 .. objectRadius.
    float assetRadius = 0.0f;
};

}
