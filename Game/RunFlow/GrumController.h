#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Transform;
}

// The hero during a run. So far it carries the distance run, which the zone effects measure their blends by, and
// the hero's transform, driven speed and boost, which obstacles time their sounds by and the sound pool follows;
// motion, lanes, states and the rest of the hero build on the same class.

namespace Game
{

class TrackBase;

#define GRUM_ENUM_eBoostState(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(StartBoost, 1) \
    ENTRY(RocketBoost, 2)
enum class eBoostState : int32_t
{
    GRUM_ENUM_eBoostState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eBoostState);

class GrumController : public SingletonScriptBehaviour<GrumController>
{
    SCRIPT_CLASS(GrumController)
public:
    GrumController() {}

    // Metres run.
    float get_Distance() { return m_Distance; }
    // Metres run, before the start boost's distance scale.
    float get_DistanceUnscaled() { return m_DistanceUnscaled; }
    // The speed actually driven this frame.
    float get_DrivingVelocity() { return m_DrivingVelocity; }
    eBoostState get_BoostState() { return m_BoostState; }
    // The base speed the endless track sets from its distance-speed curve each frame.
    float get_CurrentVelocity() { return m_CurrentVelocity; }
    void set_CurrentVelocity(float value) { m_CurrentVelocity = value; }
    // The piece under the hero.
    TrackBase* GetCurrentTrackBase() { return m_CurrentTrackBase; }
    // The world position of the front of the hero's collider.
    OrrinEngine::Vector3 GetGrumCollisionFront();
    // The hero's shadow toggle of the quality tools; the hero has no switchable shadow.
    void GrumShadow(bool on) { (void)on; }

    float m_DrivingVelocity = 0;
    float m_Distance = 0;
    float m_DistanceUnscaled = 0;
    float m_CurrentVelocity = 0;
    TrackBase* m_CurrentTrackBase = nullptr;
    // Child of the hero's root, placed at the hero's offset from the lane point (a reference of the hero prefab).
    OrrinEngine::Transform* m_GrumTransform = nullptr;
    eBoostState m_BoostState = eBoostState::None;
};

}
