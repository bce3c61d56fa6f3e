#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class ParticleSystem;
}

// A wall of fire that runs along the hero's lane a set distance ahead of him, ramping its flames up over two
// seconds when it begins and down over two when it ends. A start boost begins it and the boost's end ends it.

namespace Game
{

class TrackRefSpline;

#define GRUM_ENUM_eFireWallState(ENTRY) \
    ENTRY(Inactive, 0) \
    ENTRY(Start, 1) \
    ENTRY(Running, 2) \
    ENTRY(End, 3)
enum class eFireWallState : int32_t
{
    GRUM_ENUM_eFireWallState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eFireWallState);

class FireWall : public SingletonScriptBehaviour<FireWall>
{
    SCRIPT_CLASS(FireWall)
public:
    FireWall() {}

    void Start();
    void OnDestroy();
    void Update();
    // The start boost's power-up came or went.
    void OnPickupStateChanged(ePickups kind, bool enabled);
    // true begins the wall on the hero's lane, false lets it burn out.
    void BeginFireWall(bool start);

    float m_BoostStartFireRange = 10.0f;
    OrrinEngine::ParticleSystem* m_Particles = nullptr;
    // The emission at the top of the ramp.
    float m_ParticelCount = 500.0f;
    float m_Timer = 0.0f;
    eFireWallState m_State = eFireWallState::Inactive;
    TrackRefSpline* m_Lane = nullptr;
    float m_LaneDistance = 0.0f;

private:
    void Subscribe(bool on);
    void Ramp(float dt);
    void SetEmission(float rate);
    void TakeHeroLane();
    void PlaceOnLane();
};

}
