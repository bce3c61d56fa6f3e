#pragma once

#include "ScriptApi/Physics/Physics.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The height's run state: the jump's vertical speed under the hero's gravity, the ground found below him, the
// duck, the slam and the scripted arcs (the coin jump, the wingsuit's sky-coin jump, a boost's climb), the grace
// after walking off an edge, and the run's time in the air.

namespace Game
{

struct GrumHeight
{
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
};

}
