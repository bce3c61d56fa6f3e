#pragma once

#include <cstdint>

namespace System
{
class String;
}

// The grind's run state: the combo that chains rails of different grind groups from the first rail touched to
// its end, the distance ground on the current rail, the manual that holds a combo between rails, and the run's
// grind totals; and the steps of a grind the hero takes as he rides.

namespace Game
{

struct GrumGrind
{
    System::String* m_GrindRailID = nullptr;
    bool m_GrindState = false;
    bool m_GrindingState = false;
    bool m_GrindManualState = false;
    float m_GrindDistance = 0.0f;
    float m_OLDGrindDistance = 0.0f;
    float m_GrindTime = 0.0f;
    int32_t m_GrindRailCombo = 0;
    float m_ManualTimer = 0.0f;
    int32_t GrindComboSessionMax = 0;

    // A new run's totals.
    void ResetRun()
    {
        m_GrindTime = 0.0f;
        GrindComboSessionMax = 0;
    }
    // The run's time on rails, in whole seconds as the results count it.
    int32_t WholeGrindTime() const { return int32_t(m_GrindTime); }
    // The rail's distance counts from one whole unit, so its first unit scores at once.
    void RestartDistance() { m_GrindDistance = m_OLDGrindDistance = 1.0f; }
    // The combo again from its start; noRail is the id no rail has.
    void ResetCombo(System::String* noRail, int32_t startCombo)
    {
        m_GrindRailID = noRail;
        m_GrindRailCombo = startCombo;
        RestartDistance();
    }
    // A rail of another group joins the combo; the run keeps its longest.
    void JoinRail(System::String* group)
    {
        m_GrindRailID = group;
        m_GrindRailCombo += 1;
        if (m_GrindRailCombo > GrindComboSessionMax)
            GrindComboSessionMax = m_GrindRailCombo;
    }
    // True once the rail has run another whole unit since the last one counted, which it now counts.
    bool TakeWholeUnit()
    {
        if (m_GrindDistance - m_OLDGrindDistance < 1.0f)
            return false;
        m_OLDGrindDistance = m_GrindDistance;
        return true;
    }
    // The combo's running score: the rail's whole units at the base multiplier, times the rails chained.
    int32_t SubComboScore(int32_t baseMultiplier) const
    {
        return int32_t(float(baseMultiplier) * m_GrindDistance) * m_GrindRailCombo;
    }
    // A grind starts on the first rail of a combo, its manual full and not yet held.
    void Start(float manualTime)
    {
        m_GrindState = true;
        m_ManualTimer = manualTime;
        m_GrindManualState = false;
    }
    // The sparks' state: false when it is the one held already; a new grind counts its rail's distance afresh.
    bool SetGrinding(bool on)
    {
        if (on == m_GrindingState)
            return false;
        m_GrindingState = on;
        if (on)
            RestartDistance();
        return true;
    }
    // The time and distance of a step along a rail or a wall.
    void Ride(float deltaTime, float distance)
    {
        m_GrindTime += deltaTime;
        m_GrindDistance += distance;
    }
    // A grind along a rail fills the manual again, up to its length.
    void RechargeManual(float deltaTime, float rate, float manualTime)
    {
        const float filled = m_ManualTimer + deltaTime * rate;
        m_ManualTimer = filled < manualTime ? filled : manualTime;
    }
    // One frame of a held manual; true once it has run out.
    bool SpendManual(float deltaTime)
    {
        m_ManualTimer -= deltaTime;
        return m_ManualTimer < 0.0f;
    }
    // The manual's time left as a share of its length; 0 for a manual of no length.
    float ManualShare(float manualTime) const { return manualTime > 0.0f ? m_ManualTimer / manualTime : 0.0f; }
};

}
