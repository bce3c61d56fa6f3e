#include "Runtime/Particles/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

void UVModule::Validate()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    const float whole = std::isfinite(cycles) ? std::trunc(std::min(cycles, 1.0e6f)) : 1.0f;
    cycles = whole < 2.0f ? 1.0f : whole;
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
