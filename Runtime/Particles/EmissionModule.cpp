/*
 * Turns a stretch of system time into a whole number of particles to emit. ComputeEmission gets a
 * fractional amount from the rate curve and the elapsed time or the distance travelled, adds it to
 * the accumulator in the caller's state and takes the whole part out as the rate count. The
 * fraction stays in that state, so a system must pass the same one on each call. Bursts whose time
 * falls in the interval are then added to the total alone.
 */
#include "Runtime/Particles/EmissionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
// Counts beyond what any buffer could hold are cut before the conversion to an integer.
constexpr float kMaxEmissionPerCall = 1.0e9f;

// The second argument is fixed at 1, so the rate takes no random draw; a negative curve value
// counts as no emission.
float RateAt(MinMaxCurve& rate, float u)
{
    return std::max(rate.Evaluate(u, 1.0f), 0.0f);
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

EmissionModule::Counts EmissionModule::ComputeEmission(ParticleEmissionState& state, int32_t type, MinMaxCurve& rate,
                                                       const uint16_t* burstCounts, const float* burstTimes,
                                                       int burstCount, const Vector3f& emitterVelocity, float tBefore,
                                                       float tAfter, float dt, float duration)
{
    const float t0 = std::max(0.0f, tBefore);
    const float t1 = std::max(0.0f, tAfter);
    float amount;
    // t1 below t0 means the cycle wrapped. With duration 5, t0 4.9 and t1 0.1, the sum is 0.1 s at
    // the rate for 0.1 / 5 plus 0.1 s at the rate of the cycle's end.
    if (type != kRateOverTime)
        amount = Magnitude(emitterVelocity) * dt * RateAt(rate, tAfter / duration);
    else if (t1 >= t0)
        amount = (t1 - t0) * RateAt(rate, t1 / duration);
    else
        amount = t1 * RateAt(rate, t1 / duration) + (duration - t0) * RateAt(rate, 1.0f);
    // Negated so that NaN, for which every comparison is false, also becomes 0 and cannot enter
    // the accumulator.
    if (!(amount >= 0.0f))
        amount = 0.0f;
    amount = std::min(amount, kMaxEmissionPerCall);

    // Spacing is the share of the interval between two rate particles: an amount of 4 gives 0.25.
    // Tiny amounts take 1 instead of a huge quotient.
    state.spacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    state.accumulator += amount;
    if (!(state.accumulator >= 0.0f) || state.accumulator > kMaxEmissionPerCall)
        state.accumulator = std::min(amount, kMaxEmissionPerCall);
    // An accumulator of 0.7 plus an amount of 0.6 makes 1.3: one particle now, 0.3 kept for the
    // next call.
    const float whole = std::trunc(state.accumulator);
    state.accumulator -= whole;
    Counts counts;
    counts.rate = counts.total = uint32_t(whole);
    if (type != kRateOverTime)
        return counts;

    const int bursts = std::clamp(burstCount, 0, kMaxBursts);
    for (int i = 0; i < bursts; ++i)
    {
        const float time = burstTimes[i];
        bool fires;
        // The start is included and the end is not, so a burst exactly at t1 waits for the call
        // that starts there and fires once. After a wrap, the small margin lets a burst set at the
        // duration itself still fire.
        if (t1 >= t0)
            fires = t0 <= time && time < t1;
        else
            fires = (0.0f <= time && time < t1) || (t0 <= time && time < duration + 0.0001f);
        if (fires)
            counts.total += burstCounts[i];
    }
    return counts;
}

void EmissionModule::Validate()
{
    m_Type = std::clamp(m_Type, int32_t(kRateOverTime), int32_t(kRateOverDistance));
    rate.SetScalar(std::max(rate.scalar, 0.0f));
    // Bounded first, because the loop below indexes the four burst times with it.
    m_BurstCount = std::min<uint8_t>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < m_BurstCount; ++i)
        burstTimes[i] = std::max(burstTimes[i], 0.0f);
}

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(rate, "rate");
    transfer.Transfer(burstCounts[0], "cnt0");
    transfer.Transfer(burstCounts[1], "cnt1");
    transfer.Transfer(burstCounts[2], "cnt2");
    transfer.Transfer(burstCounts[3], "cnt3");
    transfer.Transfer(burstTimes[0], "time0");
    transfer.Transfer(burstTimes[1], "time1");
    transfer.Transfer(burstTimes[2], "time2");
    transfer.Transfer(burstTimes[3], "time3");
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
}

INSTANTIATE_TEMPLATE_TRANSFER(EmissionModule)
