#include "Runtime/Particles/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

int SubModule::GetEmitters(int kind, ParticleSystem* out[2]) const
{
    out[0] = out[1] = nullptr;
    if (kind < 0 || kind > 2)
        return 0;
    int count = 0;
    for (int slot = kind * 2; slot < kind * 2 + 2; ++slot)
        if (ParticleSystem* system = subEmitters[slot].Get())
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitterPtrs(ParticleSystem* out[kSlots]) const
{
    int count = 0;
    for (int slot = 0; slot < kSlots; ++slot)
        out[slot] = nullptr;
    for (int slot = 0; slot < kSlots; ++slot)
        if (ParticleSystem* system = subEmitters[slot].Get())
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitterTypeCount(int kind) const
{
    ParticleSystem* systems[2];
    return GetEmitters(kind, systems);
}

template <class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[kSlots] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                               "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    TransferBase(transfer);
    for (int slot = 0; slot < kSlots; ++slot)
        transfer.Transfer(subEmitters[slot], kNames[slot]);
}

INSTANTIATE_TEMPLATE_TRANSFER(SubModule)
