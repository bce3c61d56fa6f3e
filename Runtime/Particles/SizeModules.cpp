#include "Runtime/Particles/SizeModules.h"

#include <algorithm>

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

template <class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
}

void SizeBySpeedModule::Validate()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

template <class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

void RotationBySpeedModule::Validate()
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
