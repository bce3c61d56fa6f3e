#include "Runtime/Particles/VelocityModules.h"

#include <algorithm>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

template <class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
}

template <class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(multiplier, "multiplier");
}

void ClampVelocityModule::Validate()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(std::max(curve->scalar, 0.0f));
}

template <class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}

INSTANTIATE_TEMPLATE_TRANSFER(VelocityModule)
INSTANTIATE_TEMPLATE_TRANSFER(ExternalForcesModule)
INSTANTIATE_TEMPLATE_TRANSFER(ClampVelocityModule)
