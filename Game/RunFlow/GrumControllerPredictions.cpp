/*
 * Works out ahead of time where the hero's jumps, start boost and sky-coin flight will take him,
 * from his tuning fields and current speed, without moving him. Jumps become a list of local
 * points, read from a curve or stepped through a simple fall. Speed changes are stepped by
 * CalculateDistanceToTargetVelocity, on which both boost calculations build. The drawing helpers
 * turn the results into world-space lines and a marker cube.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/RunFlow/PickupManager.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game
{

// A rate of 30 gives steps of 1/30 s. The 0 for a missing rate makes
// CalculateApproxLocalJumpPositions return a lone point at the origin.
float JumpCurveSampleTimestep(const GrumController& hero)
{
    return hero.m_JumpCurveSampleFPS > 0.0f ? 1.0f / hero.m_JumpCurveSampleFPS : 0.0f;
}

namespace
{
constexpr float kPredictionGravity = 9.8f;
constexpr int32_t kPredictionCapacity = 60;
// A bound on the steps of a prediction: a mass of nothing never lands, a step of nearly nothing never arrives.
constexpr int32_t kPredictionMaxSteps = 100000;
}

System::Collections::Generic::List<OrrinEngine::Vector3>*
CalculateApproxLocalJumpPositions(const GrumController& hero, float timestep, float velocity, int32_t jumpType,
                                  bool toGround, float& maxHeight)
{
    using OrrinEngine::Vector3;
    auto* points = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>(kPredictionCapacity);
    maxHeight = 0.0f;
    // The negated test also catches NaN, which a plain <= 0 would let through.
    if (!(timestep > 0.0f))
    {
        points->Add(Vector3());
        return points;
    }
    if (jumpType != 0)
    {
        // The coin jump lasts as long as its pickup; the sky-coin arc its own duration, over its curve's keys.
        const bool coin = jumpType == 1;
        float duration = hero.m_SkyCoinsJumpDuration;
        if (coin)
        {
            PickupManager* pickups = PickupManager::get_Instance();
            Pickup* record = pickups != nullptr ? pickups->FindPickupFromTag(System::String::New("Pickup_CoinJump"))
                                                : nullptr;
            // Without a pickup record the duration is 0, so n is 0 and the list holds a single
            // point.
            duration = record != nullptr ? pickups->GetUpgradedDuration(record) : 0.0f;
        }
        OrrinEngine::AnimationCurve* arc = coin ? hero.m_CoinJumpArc : hero.m_SkyCoinsJumpArc;
        const float lastKey =
            arc != nullptr && arc->get_length() > 0 ? arc->get_Item(arc->get_length() - 1).m_Time : 0.0f;
        const float height = coin ? hero.m_CoinJumpHeight : hero.m_SkyCoinsJumpHeight;
        // Rounding up keeps the spacing within timestep unless the cap applies: 1 s at 0.3 s gives
        // 4 steps, so five points 0.25 s apart.
        const int32_t n = duration > 0.0f ? OrrinEngine::Mathf::Min(OrrinEngine::Mathf::CeilToInt(duration / timestep),
                                                                    kPredictionMaxSteps)
                                          : 0;
        for (int32_t i = 0; i <= n; ++i)
        {
            const float f = n > 0 ? float(i) / float(n) : 0.0f;
            const float y = arc != nullptr ? arc->Evaluate(coin ? f : lastKey * f) * height : 0.0f;
            maxHeight = OrrinEngine::Mathf::Max(maxHeight, y);
            points->Add(Vector3(0.0f, y, velocity * duration * f));
        }
        return points;
    }
    float v = hero.m_JumpForce;
    float y = 0.0f;
    float z = 0.0f;
    const float gravity = hero.m_Mass * kPredictionGravity;
    int32_t steps = 0;
    do
    {
        // Added before the step, so the list starts at the origin and the point below the ground
        // stays out of it.
        points->Add(Vector3(0.0f, y, z));
        // Gravity lowers y directly and again through v, but drag scales only the second. With
        // force 20, mass 1, drag 0.5 and a 0.1 s step, y becomes 1.02 and v 19.51.
        y += timestep * v - timestep * gravity;
        if (y > maxHeight)
            maxHeight = y;
        z += timestep * velocity;
        v -= timestep * gravity * hero.m_Drag;
    } while (y >= 0.0f && ++steps < kPredictionMaxSteps);
    // Cuts the last segment where it crosses y = 0: from 0.3 to -0.1, f is 0.75. A loop ended by
    // the step bound is still at or above the ground and gets no landing point.
    if (toGround && y < 0.0f)
    {
        const Vector3 last = points->get_Item(points->get_Count() - 1);
        const float f = last.y / (last.y - y);
        points->Add(Vector3(0.0f, 0.0f, last.z + (z - last.z) * f));
    }
    return points;
}

bool CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration, float timestep,
                                       float& distance, float& time)
{
    // Cleared before the early exits, since the boost calculations below use both outputs without
    // checking the result.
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
            // Counts only the part of the last step that is needed. From 10 to 15 at 20 per second
            // with 0.1 s steps, the speed goes 12, 14, then f = 0.5: 0.25 s and 1.2 + 1.4 + 0.75 =
            // 3.35 in distance.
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

void CalculateStartBoostDistances(const GrumController& hero, float totalTime, float& distance)
{
    constexpr float kStep = 1.0f / 30.0f;
    float d1 = 0, t1 = 0, d2 = 0, t2 = 0;
    CalculateDistanceToTargetVelocity(hero.m_DrivingVelocity, hero.m_BoostStartPeakVelocity,
                                      hero.m_BoostStartAcceleration, kStep, d1, t1);
    CalculateDistanceToTargetVelocity(hero.m_BoostStartPeakVelocity, hero.m_BoostStartBaseVelocity,
                                      hero.m_BoostStartDeceleration, kStep, d2, t2);
    // Whatever time the climb to the peak and the fall to base speed leave is run at base speed:
    // 10 s less 1 s and 2 s leaves 7 s.
    const float d3 = (totalTime - t1 - t2) * hero.m_BoostStartBaseVelocity;
    distance = d1 + d2 + d3;
    char line[160];
    std::snprintf(line, sizeof line, "[StartBoost] StartBoost Total Distance atPeak %.2f atBase: %.2f atEnd: %.2f",
                  double(hero.m_DistanceUnscaled + d1), double(hero.m_DistanceUnscaled + d1 + d2),
                  double(hero.m_DistanceUnscaled + d1 + d2 + d3));
    Vorrel::Log(System::String::New(line));
}

void CalculateSkyCoinDistances(const GrumController& hero, float totalTime, float delay, float& startDistance,
                               float& length)
{
    constexpr float kStep = 1.0f / 30.0f;
    float d = 0, t = 0;
    // The rate is passed as a positive size whichever way the speed moves; a negative one raises
    // an argument exception.
    const float acceleration =
        hero.m_DrivingVelocity < hero.m_RocketBoostSpeed ? hero.m_AccelerationBoost : hero.m_DecelerationBoost;
    CalculateDistanceToTargetVelocity(hero.m_DrivingVelocity, hero.m_RocketBoostSpeed, acceleration, kStep, d, t);
    // The intro lasts at least m_BoostIntroTime. If speed is reached after 1.2 s of a 2 s intro,
    // the other 0.8 s are added at rocket speed.
    if (hero.m_BoostIntroTime > t)
    {
        d += hero.m_RocketBoostSpeed * (hero.m_BoostIntroTime - t);
        t = hero.m_BoostIntroTime;
    }
    // The start is measured along the whole run, while the length is only the stretch flown after
    // ramp and delay.
    startDistance = hero.m_DistanceUnscaled + d + hero.m_RocketBoostSpeed * delay;
    length = hero.m_RocketBoostSpeed * (totalTime - (t + delay));
}

}

namespace Game
{

void DrawJumpCurveGizmo(GrumController& hero, float velocity, int32_t jumpType, float timestep)
{
    float maxHeight = 0.0f;
    ScriptRuntime::Ref<System::Collections::Generic::List<OrrinEngine::Vector3>> points(
        CalculateApproxLocalJumpPositions(hero, timestep, velocity, jumpType, true, maxHeight));
    OrrinEngine::Transform* frame = RootOf(hero);
    // Each line joins a point to the one before it, so a single-point prediction draws nothing.
    for (int32_t i = 1; i < points->get_Count(); ++i)
        OrrinEngine::Gizmos::DrawLine(frame->TransformPoint(points->get_Item(i - 1)),
                                      frame->TransformPoint(points->get_Item(i)));
}

void CreateDebugCubeAtDistance(GrumController& hero, float distance, bool unscaled)
{
    const float z = (OrrinEngine::Object::op_Implicit(hero.m_GrumTransform) ? hero.m_GrumTransform : RootOf(hero))
                        ->get_position()
                        .z;
    ScriptRuntime::Ref<OrrinEngine::GameObject> cube(
        OrrinEngine::GameObject::CreatePrimitive(OrrinEngine::PrimitiveType::Cube));
    // Turns a run distance into a world z relative to the hero: at z 100 and distance 500, a
    // request for 520 lands at z 120. The flag must match the scale the caller's distance is in.
    cube->get_transform()->set_position(
        OrrinEngine::Vector3(0.0f, 0.0f, z + distance - (unscaled ? hero.m_DistanceUnscaled : hero.m_Distance)));
    cube->get_transform()->set_localScale(OrrinEngine::Vector3(0.5f, 20.0f, 0.5f));
}

}
