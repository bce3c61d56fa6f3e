/*
 * Gives each particle its place on a texture sheet, as a fraction of the whole sheet or of one
 * row, from its age, its random seed and the frame curve. Update writes one index per particle in
 * the range and relies on the limits that CheckConsistency sets, such as at least one tile each
 * way. Transfer reads and writes the settings.
 */
#include "Runtime/Particles/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr uint32_t kRandomSheetFrame = 0x13740583u;
constexpr uint32_t kRandomSheetRow = 0xAF502044u;

float Fraction(float x)
{
    return x - std::floor(x);
}
} // namespace

void UVModule::Update(const ParticleBuffer& buffer, float* sheetIndices, uint32_t first, uint32_t end)
{
    // In floats: a damaged system's tile counts can overflow an int product.
    const float rowHeight = float(tilesX) / (float(tilesX) * float(tilesY));
    // With tilesY = 4 and rowIndex = 2, rowHeight is 0.25 and the row starts at 0.25 * floor(4 *
    // 0.5) = 0.5.
    const float fixedRowStart = rowHeight * std::floor(float(tilesY) * (rowHeight * float(rowIndex)));
    for (uint32_t i = first; i < end; ++i)
    {
        const float t = (buffer.startLifetime[i] - buffer.lifetime[i]) / buffer.startLifetime[i];
        const float r = ParticleRandom01(buffer.randomSeed[i], kRandomSheetFrame);
        // Only the fraction is kept, so each cycle restarts at 0, and a product of exactly 1 wraps
        // to the first frame.
        const float f = Fraction(cycles * frameOverTime.Evaluate(t, r));
        if (animationType == 0)
            sheetIndices[i] = f;
        else if (animationType == 1)
        {
            float rowStart = fixedRowStart;
            // The row comes from the particle's own seed, so it stays the same from one update to
            // the next.
            if (randomRow)
                rowStart = rowHeight * std::floor(float(tilesY) * ParticleRandom01(buffer.randomSeed[i], kRandomSheetRow));
            // Runs from the row's start to its end: rowStart 0.5, rowHeight 0.25 and f = 0.5 give
            // 0.625.
            sheetIndices[i] = (1.0f - f) * rowStart + f * (rowStart + rowHeight);
        }
    }
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    // 2.7 cycles become 2, and 0.5, negative or non-finite values become 1.
    const float whole = std::isfinite(cycles) ? std::trunc(std::min(cycles, 1.0e6f)) : 1.0f;
    cycles = whole < 2.0f ? 1.0f : whole;
    // Must follow the tilesY limit: with tilesY below 1 the upper bound would lie under the lower
    // one, which std::clamp does not allow.
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.SetScalar(std::clamp(frameOverTime.scalar, 0.0f, 1.0f));
}

template <class TransferFunction>
void UVModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(frameOverTime, "frameOverTime");
    transfer.Transfer(tilesX, "tilesX");
    transfer.Transfer(tilesY, "tilesY");
    transfer.Transfer(animationType, "animationType");
    transfer.Transfer(rowIndex, "rowIndex");
    transfer.Transfer(cycles, "cycles");
    transfer.Transfer(randomRow, "randomRow");
    transfer.Align();
}

INSTANTIATE_TEMPLATE_TRANSFER(UVModule)
