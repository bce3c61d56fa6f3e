#pragma once

// The boss chase's run state: how long the chase a bump started still runs. A second bump while it runs costs
// the board or, on foot, the run.

namespace Game
{

struct GrumChase
{
    float m_DizodiCooldownTimer = 0.0f;

    bool IsCoolingDown() const { return m_DizodiCooldownTimer > 0.0f; }
    // One frame of the cooldown; true on the frame it passes zero. Not clamped: the chase ends on that frame.
    bool CountDown(float deltaTime)
    {
        if (m_DizodiCooldownTimer <= 0.0f)
            return false;
        m_DizodiCooldownTimer -= deltaTime;
        return m_DizodiCooldownTimer < 0.0f;
    }
};

}
