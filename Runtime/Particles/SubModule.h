#pragma once

#include <cstdint>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;
class ParticleSystem;
struct ParticleSystemRuntime;

// The sub-emitters: systems that emit from this system's particles at birth, collision and death, two of
// each kind. A kind's slots count only the references that resolve, in field order.
class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kSlots = 6;

    SubModule() : ParticleSystemModule(false) {}

    // Birth, birth 1, collision, collision 1, death, death 1.
    PPtr<ParticleSystem> subEmitters[kSlots];

    // The resolved systems of one kind (0 birth, 1 collision, 2 death) packed from index 0; their number.
    int GetEmitters(int kind, ParticleSystem* out[2]) const;
    int GetSubEmittersBirth(ParticleSystem* out[2]) const { return GetEmitters(0, out); }
    int GetSubEmittersCollision(ParticleSystem* out[2]) const { return GetEmitters(1, out); }
    int GetSubEmittersDeath(ParticleSystem* out[2]) const { return GetEmitters(2, out); }
    // All resolved systems, birth first, the rest of the six slots null.
    int GetSubEmitterPtrs(ParticleSystem* out[kSlots]) const;
    // 0 for any other kind.
    int GetSubEmitterTypeCount(int kind) const;

    // The birth triggers of particles [from, to) over a step of dt: each parent particle is the clock of its
    // children, from the moment their start delay has passed until their emission window closes. The system
    // prepared the slots' emission settings in its runtime.
    void Update(ParticleSystem& system, ParticleSystemRuntime& runtime, ParticleBuffer& buffer, uint32_t from,
                uint32_t to, float dt) const;

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
