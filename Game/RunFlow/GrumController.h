#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

// The hero during a run. So far it carries the distance run, which the zone effects measure their blends by;
// motion, lanes, states and the rest of the hero build on the same class.

namespace Game
{

class GrumController : public SingletonScriptBehaviour<GrumController>
{
    SCRIPT_CLASS(GrumController)
public:
    GrumController() {}

    // Metres run, before the start boost's distance scale.
    float get_DistanceUnscaled() { return m_DistanceUnscaled; }

    float m_DistanceUnscaled = 0;
};

}
