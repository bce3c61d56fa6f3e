#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

// A behaviour beside a terrain that opens a clearing in its trees and plants one tree at Start, through the
// terrain's own tree calls: what a level's script that edits its vegetation would do.

namespace OrrinEngine
{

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
};

}
