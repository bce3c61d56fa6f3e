#pragma once

#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Physics/Physics.h"

namespace OrrinEngine
{
class AnimationCurve;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The height's run state: the jump's vertical speed under the hero's gravity, the ground found below him, the
// duck, the slam and the scripted arcs (the coin jump, the wingsuit's sky-coin jump, a boost's climb), the grace
// after walking off an edge, and the run's time in the air; and the steps of flight, of the floor's search and of
// the duck, which the hero drives with his tuning and the frame's inputs.

namespace Game
{

// The boosts' arcs as the hero's data sets them: the climb to the sky coins' height over the intro, and the
// wingsuit's jump above it.
struct GrumBoostArcTuning
{
    float introTime = 0.0f;
    OrrinEngine::AnimationCurve* climbCurve = nullptr;
    float skyHeight = 0.0f;
    OrrinEngine::AnimationCurve* skyJumpArc = nullptr;
    // The arc's time per second of the jump.
    float skyJumpTimeScale = 0.0f;
    float skyJumpHeight = 0.0f;
    float skyJumpDuration = 0.0f;
};

struct GrumHeight
{
    // Free flight over one step: the jump speed's decay under drag, the enhanced jump's hang at its apex and a
    // slam; in a tunnel the height is capped at ceiling.
    void Fly(float& y, float deltaTime, float drag, bool enhanced, bool tunnel, float ceiling);
    // The speed of a jump never turns downward: the gravity does the falling.
    void EndRise()
    {
        if (m_JumpVelocity < 0.0f)
            m_JumpVelocity = 0.0f;
    }
    // The height in a boost over one step: the climb to the sky coins, then the wingsuit's sky-coin jump.
    float Boosted(float y, float deltaTime, const GrumBoostArcTuning& tuning);
    // The sphere cast below his lane point at height y, from high enough above him that a rising floor is found;
    // false when it meets nothing. climbed is how far his body moved up or down since the last step.
    bool CastForFloor(OrrinEngine::Vector3 lanePoint, float y, float step, float radius, float climbed,
                      int32_t layerMask, OrrinEngine::Vector3& origin);
    // The nearest floor the cast met, its height over the lane point kept; false for none.
    bool TakeNearestFloor(float laneY, OrrinEngine::Collider*& floor);
    // Onto a floor above y: the jump's speed held at the resting one unless he rises up a ramp he stands on.
    void RestOnFloor(float& y, float drag, float deltaTime);
    // On the ground again, whatever brought him down.
    void Landed()
    {
        m_JumpVelocity = m_JumpVelocity > m_GravityScale ? m_JumpVelocity : m_GravityScale;
        m_Decending = false;
        m_OnGround = true;
        m_SlammingState = false;
    }
    // One frame of a duck: true once it is over; blendOut on the frame its clip should start blending out, lead
    // seconds before.
    bool CountDownDuck(float deltaTime, float lead, bool& blendOut);

    // The floor the sphere cast below him finds each frame.
    ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>* m_RaycastHitList = nullptr;
    bool m_OnGround = true;
    bool m_tFloorHit = false;
    float m_tFloorOffset = 0.0f;
    float m_tRayLength = 0.0f;
    OrrinEngine::RaycastHit m_RaycastHit;

    // The jump under his gravity, and the grace after walking off an edge.
    float m_YPos = 0.0f;
    float m_JumpVelocity = 0.0f;
    float m_GravityScale = 0.0f;
    float m_DoubleJumpTimer = 0.0f;
    float m_JumpGraceTimer = 0.0f;
    bool m_Decending = false;

    // On the ground, or just off an edge within the grace.
    bool MayJump() const { return m_OnGround || m_JumpGraceTimer > 0.0f; }
    void CountDownJumpGrace(float deltaTime)
    {
        if (m_JumpGraceTimer <= 0.0f)
            return;
        const float left = m_JumpGraceTimer - deltaTime;
        m_JumpGraceTimer = left > 0.0f ? left : 0.0f;
    }

    // The duck, and the stumble of a shock.
    bool m_DuckingState = false;
    float m_DuckingTimer = 0.0f;
    bool m_DuckingEnd = false;
    bool m_ShockedState = false;

    // Under a bar a duck about to end lasts a little longer, so the hero clears it.
    void LengthenDuck()
    {
        if (m_DuckingTimer <= 0.15f)
            m_DuckingTimer += 0.1f;
    }

    // The slam and the scripted arcs: the coin jump and the wingsuit's sky-coin jump.
    bool m_SlammingState = false;
    bool m_CoinJumpState = false;
    float m_CoinJumpStartY = 0.0f;
    bool m_SkyCoinJumpState = false;
    float m_SkyCoinJumpTimer = 0.0f;

    // A slam or a scripted arc holds the height: no jump starts in one.
    bool IsHeldInTheAir() const { return m_SlammingState || m_CoinJumpState || m_SkyCoinJumpState; }
    void StartSkyCoinJump()
    {
        m_SkyCoinJumpState = true;
        m_SkyCoinJumpTimer = 0.0f;
    }

    // A boost's climb, and the run's time in the air.
    float m_Boost_JumpTimer = 0.0f;
    float m_Boost_StartHeight = 0.0f;
    float m_AirTime = 0.0f;
    int32_t WholeAirTime() const { return int32_t(m_AirTime); }
};

}
