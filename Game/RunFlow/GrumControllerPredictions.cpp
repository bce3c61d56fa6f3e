#include "Game/RunFlow/GrumController.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>

namespace Game
{

namespace
{
constexpr float kPredictionGravity = 9.8f;
constexpr int32_t kPredictionCapacity = 60;
// A bound on the steps of a prediction: a mass of nothing never lands, a step of nearly nothing never arrives.
constexpr int32_t kPredictionMaxSteps = 100000;
}

System::Collections::Generic::List<OrrinEngine::Vector3>* GrumController::CalculateApproxLocalJumpPositions(
    float timestep, float velocity, int32_t jumpType, bool toGround, float& maxHeight)
{
    using OrrinEngine::Vector3;
    auto* points = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>(kPredictionCapacity);
    maxHeight = 0.0f;
    if (!(timestep > 0.0f))
    {
        points->Add(Vector3());
        return points;
    }
    // The coin and sky-coin arcs follow their pickups' curves; until those exist they take the plain arc.
    (void)jumpType;
    float v = m_JumpForce;
    float y = 0.0f;
    float z = 0.0f;
    const float gravity = m_Mass * kPredictionGravity;
    int32_t steps = 0;
    do
    {
        points->Add(Vector3(0.0f, y, z));
        y += timestep * v - timestep * gravity;
        if (y > maxHeight)
            maxHeight = y;
        z += timestep * velocity;
        v -= timestep * gravity * m_Drag;
    } while (y >= 0.0f && ++steps < kPredictionMaxSteps);
    if (toGround && y < 0.0f)
    {
        const Vector3 last = points->get_Item(points->get_Count() - 1);
        const float f = last.y / (last.y - y);
        points->Add(Vector3(0.0f, 0.0f, last.z + (z - last.z) * f));
    }
    return points;
}

bool GrumController::CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration,
                                                       float timestep, float& distance, float& time)
{
    distance = 0.0f;
    time = 0.0f;
    if (acceleration < 0.0f)
        ScriptRuntime::RaiseArgumentException(
            "Expected acceleration to always be positive, even if TargetVelocity is less than start velocity.");
    if (startVelocity == targetVelocity)
        return true;
    // Without a step or an acceleration the target is never reached: say so rather than loop.
    if (!(timestep > 0.0f) || !(acceleration > 0.0f))
        return false;
    const float direction = targetVelocity > startVelocity ? 1.0f : -1.0f;
    const float perStep = acceleration * timestep;
    float speed = startVelocity;
    for (int32_t step = 0; step < kPredictionMaxSteps; ++step)
    {
        const float next = speed + direction * perStep;
        if ((direction > 0.0f && next >= targetVelocity) || (direction < 0.0f && next <= targetVelocity))
        {
            const float f = std::fabs(targetVelocity - speed) / perStep;
            time += f * timestep;
            distance += targetVelocity * f * timestep;
            return true;
        }
        time += timestep;
        distance += timestep * next;
        speed = next;
    }
    return false;
}

void GrumController::CalculateStartBoostDistances(float totalTime, float& distance)
{
    constexpr float kStep = 1.0f / 30.0f;
    float d1 = 0, t1 = 0, d2 = 0, t2 = 0;
    CalculateDistanceToTargetVelocity(m_DrivingVelocity, m_BoostStartPeakVelocity, m_BoostStartAcceleration, kStep, d1,
                                      t1);
    CalculateDistanceToTargetVelocity(m_BoostStartPeakVelocity, m_BoostStartBaseVelocity, m_BoostStartDeceleration,
                                      kStep, d2, t2);
    const float d3 = (totalTime - t1 - t2) * m_BoostStartBaseVelocity;
    distance = d1 + d2 + d3;
}

void GrumController::CalculateSkyCoinDistances(float totalTime, float delay, float& startDistance, float& length)
{
    constexpr float kStep = 1.0f / 30.0f;
    float d = 0, t = 0;
    const float acceleration = m_DrivingVelocity < m_RocketBoostSpeed ? m_AccelerationBoost : m_DecelerationBoost;
    CalculateDistanceToTargetVelocity(m_DrivingVelocity, m_RocketBoostSpeed, acceleration, kStep, d, t);
    if (m_BoostIntroTime > t)
    {
        d += m_RocketBoostSpeed * (m_BoostIntroTime - t);
        t = m_BoostIntroTime;
    }
    startDistance = m_DistanceUnscaled + d + m_RocketBoostSpeed * delay;
    length = m_RocketBoostSpeed * (totalTime - (t + delay));
}

}
