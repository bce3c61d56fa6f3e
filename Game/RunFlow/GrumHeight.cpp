#include "Game/RunFlow/GrumHeight.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"

namespace Game
{

using OrrinEngine::Mathf;
using OrrinEngine::Vector3;

namespace
{
// The probe reaches this far below the hero, so a floor just under him lands him.
constexpr float kProbeMargin = 0.02f;
}

void GrumHeight::Fly(float& y, float dt, float drag, bool enhanced, bool tunnel, float ceiling)
{
    y += m_JumpVelocity * dt;
    if (m_SlammingState)
    {
        // From the resting speed a slam sinks at the gravity's rate.
        y += -2.0f * m_GravityScale * dt;
        m_DoubleJumpTimer = 0.0f;
    }
    else if (enhanced)
    {
        if (m_JumpVelocity <= m_GravityScale && m_DoubleJumpTimer > 0.0f)
        {
            m_DoubleJumpTimer -= dt;
            m_JumpVelocity = m_GravityScale;
        }
        else
            m_JumpVelocity -= m_GravityScale * drag * dt;
        if (tunnel && y > ceiling)
            y = ceiling;
        y -= m_GravityScale * dt;
    }
    else
    {
        m_JumpVelocity -= drag * m_GravityScale * dt;
        y -= m_GravityScale * dt;
    }
}

float GrumHeight::Boosted(float y, float dt, const GrumBoostArcTuning& tuning)
{
    if (m_Boost_JumpTimer < tuning.introTime)
    {
        m_Boost_JumpTimer = Mathf::Min(m_Boost_JumpTimer + dt, tuning.introTime);
        const float t = tuning.introTime > 0.0f ? m_Boost_JumpTimer / tuning.introTime : 1.0f;
        // A scene that gives no climb curve still gets an empty one, which reads 0 everywhere and would keep the
        // hero on the ground under the sky coins: without keys he climbs evenly.
        const bool shaped = tuning.climbCurve != nullptr && tuning.climbCurve->get_length() > 0;
        const float climb = shaped ? tuning.climbCurve->Evaluate(t) : t;
        return m_Boost_StartHeight + climb * (tuning.skyHeight - m_Boost_StartHeight);
    }
    if (!m_SkyCoinJumpState)
        return y;
    const float arc =
        tuning.skyJumpArc != nullptr ? tuning.skyJumpArc->Evaluate(m_SkyCoinJumpTimer * tuning.skyJumpTimeScale) : 0.0f;
    m_SkyCoinJumpTimer += dt;
    if (m_SkyCoinJumpTimer >= tuning.skyJumpDuration)
        m_SkyCoinJumpState = false;
    return tuning.skyHeight + arc * tuning.skyJumpHeight;
}

bool GrumHeight::CastForFloor(Vector3 lanePoint, float y, float step, float radius, float climbed, int32_t layerMask,
                              Vector3& origin)
{
    m_tRayLength = Mathf::Max(step, 1.1f) + 2.0f * radius + climbed;
    origin = lanePoint + Vector3(0.0f, y + m_tRayLength, 0.0f);
    m_RaycastHitList = OrrinEngine::Physics::SphereCastAll(origin, radius, Vector3::get_down(),
                                                           m_tRayLength + kProbeMargin, layerMask);
    m_tFloorHit = false;
    bool anyHit = false;
    for (int32_t i = 0; m_RaycastHitList != nullptr && i < m_RaycastHitList->get_Length() && !anyHit; ++i)
        anyHit = (*m_RaycastHitList)[i].get_distance() > 0.0f;
    return anyHit;
}

bool GrumHeight::TakeNearestFloor(float laneY, OrrinEngine::Collider*& floor)
{
    m_tFloorOffset = 100.0f;
    int32_t best = -1;
    float bestDistance = 0.0f;
    if (m_RaycastHitList != nullptr)
        for (int32_t i = 0; i < m_RaycastHitList->get_Length(); ++i)
        {
            const float d = (*m_RaycastHitList)[i].get_distance();
            // A collider the probe starts inside of (reported at distance 0) is something tall beside or ahead of
            // the hero, not a floor below him.
            if (!(d > 0.0f))
                continue;
            // The first of two equally near hits stays the best.
            if (best < 0 || d < bestDistance)
            {
                best = i;
                bestDistance = d;
            }
        }
    floor = nullptr;
    if (best < 0)
        return false;
    m_RaycastHit = (*m_RaycastHitList)[best];
    m_tFloorHit = true;
    floor = m_RaycastHit.get_collider();
    m_tFloorOffset = m_RaycastHit.get_point().y - laneY;
    return true;
}

void GrumHeight::RestOnFloor(float& y, float drag, float deltaTime)
{
    if (!(m_tFloorOffset > y))
        return;
    if (m_JumpVelocity <= m_GravityScale)
        m_JumpVelocity = m_GravityScale;
    else if (m_tFloorHit && m_OnGround)
        // A hero rising on a ramp keeps his speed.
        m_JumpVelocity += drag * m_GravityScale * deltaTime;
    y = m_tFloorOffset;
}

bool GrumHeight::CountDownDuck(float deltaTime, float lead, bool& blendOut)
{
    m_DuckingTimer -= deltaTime;
    blendOut = m_DuckingTimer <= lead && !m_DuckingEnd;
    if (blendOut)
        m_DuckingEnd = true;
    return m_DuckingTimer <= 0.0f;
}

}
