/*
 * Tints particle colours from a gradient, one module by normalized age and the other by speed.
 * Both prepare lookup tables once per call, then evaluate them for each particle and combine the
 * result with the colour already in the array. The array must therefore hold valid colours
 * beforehand, and it shares its indices with the buffer.
 */
#include "Runtime/Particles/ColorModule.h"

#include <algorithm>

#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
// The range node carries this meta flag in the type tree.
constexpr uint32_t kRangeMetaFlags = 0x200000;
} // namespace

void ColorModule::Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const
{
    OptimizedGradient tables[2];
    gradient.PrepareTables(tables);
    const bool random = gradient.UsesRandom();
    for (uint32_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(buffer.startLifetime[i], buffer.lifetime[i]);
        // Drawn from the particle's own seed, and skipped when the gradient has no use for it.
        const uint8_t r = random ? ParticleRandomByte(buffer.randomSeed[i], kRandomColorOverLifetime) : 0;
        colors[i] = TintColor(gradient.EvaluateFromTables(tables, t, r), colors[i]);
    }
}

template <class TransferFunction>
void ColorModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(gradient, "gradient");
}

void ColorBySpeedModule::Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const
{
    OptimizedGradient tables[2];
    gradient.PrepareTables(tables);
    const bool random = gradient.UsesRandom();
    // Turns the speed range into a scale and an offset, so the loop needs no division. A range of
    // 2 to 6 gives 0.25 and -0.5, and speed 4 maps to 0.5.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    for (uint32_t i = first; i < end; ++i)
    {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        float t = speed * scale + offset;
        // Speeds outside the range take the colour at the nearer end.
        t = t < 0.0f ? 0.0f : std::min(t, 1.0f);
        const uint8_t r = random ? ParticleRandomByte(buffer.randomSeed[i], kRandomColorBySpeed) : 0;
        colors[i] = TintColor(gradient.EvaluateFromTables(tables, t, r), colors[i]);
    }
}

void ColorBySpeedModule::Validate()
{
    // Update divides by the width of the range, so the low end is moved below the high one: (5, 5)
    // becomes (4.999, 5).
    if (range.x > range.y - 0.001f)
        range.x = range.y - 0.001f;
}

template <class TransferFunction>
void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(gradient, "gradient");
    transfer.Transfer(range, "range", kRangeMetaFlags);
}

INSTANTIATE_TEMPLATE_TRANSFER(ColorModule)
INSTANTIATE_TEMPLATE_TRANSFER(ColorBySpeedModule)
