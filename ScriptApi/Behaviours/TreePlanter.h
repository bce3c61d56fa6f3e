#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

// A behaviour beside a terrain that opens a clearing in its trees and plants one tree at Start, through the
// terrain's own tree calls: what a level's script that edits its vegetation would do. With a mound height it
// then raises the ground of the clearing as a delayed height edit and applies it, which seats the trees again.

namespace OrrinEngine
{
class Terrain;

class TreePlanter : public ScriptBehaviour
{
    SCRIPT_CLASS(TreePlanter)
public:
    void Start();

    // Serialized, in normalised terrain coordinates (x and z across the terrain, 0 to 1).
    Vector2 clearing;
    float clearingRadius = 0;
    Vector2 plantAt;
    int32_t prototypeIndex = 0;
    // World units the clearing's middle is raised by; 0 leaves the ground.
    float moundHeight = 0;

private:
    void RaiseMound(Terrain* terrain);
};

}
