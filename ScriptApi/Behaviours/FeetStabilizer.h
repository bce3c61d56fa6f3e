#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A behaviour beside a humanoid's Animator that keeps its feet stabilised: where a state pins the feet, they then
// follow their goals only as fast as the animation and the body move them. The Animator clears the flag whenever
// it rebuilds its state, so the behaviour sets it again each frame.

namespace OrrinEngine
{

class FeetStabilizer : public ScriptBehaviour
{
    SCRIPT_CLASS(FeetStabilizer)
public:
    void Update();
};

}
