/*
 * Resolves the sub-emitter references and drives birth emission from living parent particles. The
 * lookups skip references that resolve to nothing and pack the rest, so an output index is not a
 * field index. Update works on the emission settings already held in the runtime, and keeps one
 * accumulator per slot and particle in the buffer between steps.
 */
#include "Runtime/Particles/SubModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

int SubModule::GetEmitters(int kind, ParticleSystem* out[2]) const
{
    out[0] = out[1] = nullptr;
    if (kind < 0 || kind > 2)
        return 0;
    int count = 0;
    // A kind owns two neighbouring fields: kind 1 reads slots 2 and 3. If only slot 3 resolves, it
    // lands in out[0].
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
    // Count advances only on a resolved reference, so the entries after the last one keep the null
    // set above.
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

void SubModule::Update(ParticleSystem& system, ParticleSystemRuntime& runtime, ParticleBuffer& buffer, uint32_t from,
                       uint32_t to, float dt) const
{
    // The slot indexes both the emission infos and the buffer's accumulators, so the smaller count
    // bounds the loop.
    const int32_t slots = std::min(runtime.subEmitterInfoCounts[kSubEmitterBirth], buffer.GetNumEmitAccumulators());
    for (int32_t s = 0; s < slots; ++s)
    {
        SubEmitterEmissionInfo& info = runtime.subEmitterInfos[kSubEmitterBirth][s];
        const float window = info.cycleLength;
        for (uint32_t j = from; j < to; ++j)
        {
            // The particle's age at the start of this step (one born inside it counts from 0), from the moment
            // the child would start emitting.
            const float t = std::max(buffer.startLifetime[j] - buffer.lifetime[j] - dt, 0.0f) - info.startDelay;
            // With start lifetime 5, 4.5 left, dt 0.1 and a start delay of 0.3, t is 0.1 and the
            // child emits if the window is longer than that. The window's end is exclusive.
            if (t < 0.0f || t >= window)
                continue;
            ParticleEmissionState state;
            // The accumulator is loaded for this one call and stored back after it, so what the
            // trigger leaves carries over to the particle's next step.
            state.accumulator = buffer.emitAccumulator[s][j];
            system.TriggerSubEmitter(state, info, buffer, kSubEmitterBirth, s, j, t, dt, window);
            buffer.emitAccumulator[s][j] = state.accumulator;
        }
    }
}

template <class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    // Listed in slot order, because the loop pairs name and field by index; reordering them would
    // load references into the wrong kind.
    static const char* const kNames[kSlots] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                               "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    TransferBase(transfer);
    for (int slot = 0; slot < kSlots; ++slot)
        transfer.Transfer(subEmitters[slot], kNames[slot]);
}

INSTANTIATE_TEMPLATE_TRANSFER(SubModule)
