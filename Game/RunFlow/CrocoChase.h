#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class AnimationCurve;
class GameObject;
}

// The chase a side bump brings on: with the boss coming up behind, the crocodile walker bursts out on the hero's
// lane ahead of him, runs, rolls in and, at the end of its stretch, fires its projectile back at the hero, which
// explodes on him and is reported. The run's opening chase brings the boss alone.

namespace Game
{

class ElCrocoSplineWalker;
class ReturnFireObject;
class SplineWalkerController;

#define GRUM_ENUM_eCrocoChaseState(ENTRY) \
    ENTRY(Waiting, 0) \
    ENTRY(Running, 1) \
    ENTRY(Rolling, 2) \
    ENTRY(Firing, 3)
enum class eCrocoChaseState : int32_t
{
    GRUM_ENUM_eCrocoChaseState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eCrocoChaseState);

class CrocoChase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CrocoChase)
public:
    CrocoChase() {}

    void Start();
    void Update();
    // The walker has run its stretch: it fires back at the hero.
    void OnWalkerDone(SplineWalkerController* walker);
    // The projectile has landed on its target.
    void OnReturnFireHit(ReturnFireObject* projectile);

    ElCrocoSplineWalker* m_Walker = nullptr;
    ReturnFireObject* m_ReturnFire = nullptr;
    // How far ahead of the hero along his lane the walker starts, and how far it runs before it fires.
    float m_LeadDistance = 30.0f;
    float m_WalkDistance = 36.0f;
    // The projectile's flight: progress over normalised time, its seconds, and how high above the walker's
    // feet it leaves.
    OrrinEngine::AnimationCurve* m_FireCurve = nullptr;
    float m_FireDuration = 1.0f;
    float m_FireHeight = 1.0f;
    eCrocoChaseState m_State = eCrocoChaseState::Waiting;
    bool m_BossWasChasing = false;

private:
    void Begin();
    void Finish();
    void Show(bool walker, bool projectile);
};

}
