#pragma once

#include "ScriptApi/Core/Component.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// OrrinEngine.ParticleSystem: the script face of the engine's particle system. It keeps no state; the members
// over a system and its child systems are composed here, everything else is an internal call of the particle
// module.

namespace OrrinEngine
{

class ParticleSystem : public Component
{
    SCRIPT_CLASS(ParticleSystem)
public:
    ParticleSystem() {}

    // Switches the emission module on or off.
    void set_enableEmission(bool value);

    void Play() { Play(true); }
    void Play(bool withChildren);
    // Emission ends; live particles finish their lifetime.
    void Stop() { Stop(true); }
    void Stop(bool withChildren);
    // Playing, not fully stopped, or still holding live particles; with children, any of the systems is.
    bool IsAlive(bool withChildren);

    // The root, then depth first each child that carries a system; a child without one ends the descent along
    // its branch. Null for a null or destroyed root.
    static ScriptRuntime::ArrayOf<ParticleSystem*>* GetParticleSystems(ParticleSystem* root);

private:
    static void Internal_Play(ParticleSystem* self);
    static void Internal_Stop(ParticleSystem* self);
    static bool Internal_IsAlive(ParticleSystem* self);
};

}
