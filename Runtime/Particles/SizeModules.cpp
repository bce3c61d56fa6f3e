/*
 * Evaluates per-particle curves and applies the results to particle ranges [first, end). Two
 * modules multiply into a caller-supplied size array, one timed by age and the other by speed, so
 * their factors combine; the third adds into the buffer's rotational speed. The by-speed pair
 * divide by the width of their range, so CheckConsistency has to have separated its ends before
 * Update runs.
 */
#include "Runtime/Particles/SizeModules.h"

#include <algorithm>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
// Passed along with the particle's own seed, so one particle draws a separate repeatable value for
// each module instead of sharing one.
constexpr uint32_t kRandomSize = 0x8D2C8431u;
constexpr uint32_t kRandomSizeBySpeed = 0xF3857F6Fu;
constexpr uint32_t kRandomRotationBySpeed = 0xDEC4AEA1u;

// Curve time of the by-speed twins: speed mapped from the range onto [0, 1].
float SpeedTime(const ParticleBuffer& buffer, uint32_t i, float scale, float offset)
{
    // Stored and animated velocity are summed before taking the length, so opposing parts cancel.
    const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
    return std::clamp(speed * scale + offset, 0.0f, 1.0f);
}
} // namespace

void SizeModule::Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end)
{
    for (uint32_t i = first; i < end; ++i)
    {
        // Normalised age: with a start lifetime of 5 and 2 left, t is 0.6. The start lifetime must
        // not be zero.
        const float t = (buffer.startLifetime[i] - buffer.lifetime[i]) / buffer.startLifetime[i];
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomSize);
        sizes[i] *= std::max(curve.EvaluateInLoop(t, r), 0.0f);
    }
}

void SizeBySpeedModule::Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end)
{
    // Maps range.x to 0 and range.y to 1. For a range of 2 to 6, scale is 0.25 and offset -0.5, so
    // speed 3 gives 0.25 and speed 10 is clamped to 1.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    for (uint32_t i = first; i < end; ++i)
    {
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomSizeBySpeed);
        sizes[i] *= std::max(curve.EvaluateInLoop(SpeedTime(buffer, i, scale, offset), r), 0.0f);
    }
}

void RotationBySpeedModule::Update(ParticleBuffer& buffer, uint32_t first, uint32_t end)
{
    if (!buffer.UsesRotationalSpeed())
        return;
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    for (uint32_t i = first; i < end; ++i)
    {
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomRotationBySpeed);
        // Unlike the sizes, the value is added and not clamped at 0, so a negative curve turns the
        // particle the other way.
        buffer.rotationalSpeed[i] += curve.EvaluateInLoop(SpeedTime(buffer, i, scale, offset), r);
    }
}

template <class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
}

void SizeBySpeedModule::CheckConsistency()
{
    // Equal ends would make Update divide by zero: 5 and 5 become 4.999 and 5.
    range.x = std::min(range.x, range.y - 0.001f);
}

template <class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

void RotationBySpeedModule::CheckConsistency()
{
    range.y = std::max(range.y, range.x + 0.001f);
}

template <class TransferFunction>
void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

INSTANTIATE_TEMPLATE_TRANSFER(SizeModule)
INSTANTIATE_TEMPLATE_TRANSFER(SizeBySpeedModule)
INSTANTIATE_TEMPLATE_TRANSFER(RotationBySpeedModule)
