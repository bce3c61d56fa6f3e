#pragma once

#include "Runtime/Math/Matrix4x4.h"

// The base of the sixteen modules of a particle system: the enabled flag, stored first in every module block
// and followed by an alignment step. A module does its work through ordinary calls the system makes.
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledAtStart) : enabled(enabledAtStart) {}
    virtual ~ParticleSystemModule() = default;

    bool enabled;

protected:
    template <class TransferFunction>
    void TransferBase(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

struct ParticleSystemRuntime;

// From a module's space into the system's simulation space: the identity and false when both agree; else the
// system's local-to-world matrix (world simulation, local module) or its inverse (the other way round), and
// true. Directions use the 3 x 3 part only.
bool GetModuleToSimulationMatrix(bool simulateLocally, bool moduleInWorldSpace, const ParticleSystemRuntime& runtime,
                                 Matrix4x4f& matrix);
