#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Spins its object about the vertical axis, one degree a second.

namespace Game
{

class RotateY : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RotateY)
public:
    RotateY() {}

    void Start() {}
    void Update();
};

}
