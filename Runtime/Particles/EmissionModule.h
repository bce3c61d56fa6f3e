#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

struct ParticleEmissionState;

// How many particles a system emits: at a rate per second of system time (type 0) or per unit the emitter
// travels (type 1), plus up to four bursts at fixed times of the cycle.
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    enum Type
    {
        kRateOverTime = 0,
        kRateOverDistance = 1,
    };

    EmissionModule();

    int32_t m_Type = kRateOverTime;
    MinMaxCurve rate;
    uint16_t burstCounts[kMaxBursts] = {30, 30, 30, 30};
    float burstTimes[kMaxBursts] = {0, 0, 0, 0};
    uint8_t m_BurstCount = 0;

    // Particles of the interval (tBefore, tAfter] of the cycle: the rate count and, for rate over time, the
    // bursts in it. The state's accumulator carries the fraction; its spacing spreads the rate particles.
    struct Counts
    {
        uint32_t total = 0;
        uint32_t rate = 0;
    };
    static Counts ComputeEmission(ParticleEmissionState& state, int32_t type, MinMaxCurve& rate,
                                  const uint16_t* burstCounts, const float* burstTimes, int burstCount,
                                  const Vector3f& emitterVelocity, float tBefore, float tAfter, float dt,
                                  float duration);
    Counts ComputeEmission(ParticleEmissionState& state, const Vector3f& emitterVelocity, float tBefore, float tAfter,
                           float dt, float duration)
    {
        return ComputeEmission(state, m_Type, rate, burstCounts, burstTimes, m_BurstCount, emitterVelocity, tBefore,
                               tAfter, dt, duration);
    }
    // Rate scalar and the times of the bursts in use at least 0; at most four bursts; a type of 0 or 1.
    void Validate();

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
