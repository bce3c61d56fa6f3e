#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Transform;
}

// The hero during a run. So far it carries the distance run, which the zone effects measure their blends by, and
// the hero's transform and driven speed, which obstacles time their sounds by; motion, lanes, states and the
// rest of the hero build on the same class.

namespace Game
{

class GrumController : public SingletonScriptBehaviour<GrumController>
{
    SCRIPT_CLASS(GrumController)
public:
    GrumController() {}

    // Metres run, before the start boost's distance scale.
    float get_DistanceUnscaled() { return m_DistanceUnscaled; }
    // The speed actually driven this frame.
    float get_DrivingVelocity() { return m_DrivingVelocity; }

    float m_DrivingVelocity = 0;
    float m_DistanceUnscaled = 0;
    // Child of the hero's root, placed at the hero's offset from the lane point (a reference of the hero prefab).
    OrrinEngine::Transform* m_GrumTransform = nullptr;
};

}
