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
    ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>* m_RaycastHitList = nullptr;
    bool m_DuckingState = false;
    bool m_SlammingState = false;
    bool m_ShockedState = false;
    bool m_CoinJumpState = false;
    bool m_SkyCoinJumpState = false;
    float m_DuckingTimer = 0.0f;
    bool m_DuckingEnd = false;
    float m_JumpVelocity = 0.0f;
    float m_CoinJumpStartY = 0.0f;
    float m_SkyCoinJumpTimer = 0.0f;
    float m_DoubleJumpTimer = 0.0f;
    bool m_OnGround = true;
    float m_YPos = 0.0f;
    OrrinEngine::RaycastHit m_RaycastHit;
    float m_tFloorOffset = 0.0f;
    float m_GravityScale = 0.0f;
    float m_Boost_JumpTimer = 0.0f;
    float m_Boost_StartHeight = 0.0f;
    bool m_Decending = false;
    float m_AirTime = 0.0f;
    float m_JumpGraceTimer = 0.0f;
    bool m_tFloorHit = false;
    float m_tRayLength = 0.0f;

    // A slam or a scripted arc holds the height: no jump starts in one.
    bool IsHeldInTheAir() const { return m_SlammingState || m_CoinJumpState || m_SkyCoinJumpState; }
    // On the ground, or just off an edge within the grace.
    bool MayJump() const { return m_OnGround || m_JumpGraceTimer > 0.0f; }
    void CountDownJumpGrace(float deltaTime)
    {
        if (m_JumpGraceTimer <= 0.0f)
            return;
        const float left = m_JumpGraceTimer - deltaTime;
        m_JumpGraceTimer = left > 0.0f ? left : 0.0f;
    }
    // Under a bar a duck about to end lasts a little longer, so the hero clears it.
    void LengthenDuck()
    {
        if (m_DuckingTimer <= 0.15f)
            m_DuckingTimer += 0.1f;
    }
    void StartSkyCoinJump()
    {
        m_SkyCoinJumpState = true;
        m_SkyCoinJumpTimer = 0.0f;
    }
};

}
