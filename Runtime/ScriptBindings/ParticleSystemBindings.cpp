#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"

// The particle module is not part of the engine yet, so no particle system component can exist: the calls
// answer as for a system that has finished. The module replaces these when it lands.

namespace
{
void ParticleSystem_SetEmissionAbsent(ScriptingObjectPtr, bool) {}
void ParticleSystem_ActAbsent(ScriptingObjectPtr) {}
bool ParticleSystem_IsAliveAbsent(ScriptingObjectPtr) { return false; }
}

void RegisterParticleSystemBindings()
{
    REGISTER_BINDING("ParticleSystem", "set_enableEmission", ParticleSystem_SetEmissionAbsent);
    REGISTER_BINDING("ParticleSystem", "Internal_Play", ParticleSystem_ActAbsent);
    REGISTER_BINDING("ParticleSystem", "Internal_Stop", ParticleSystem_ActAbsent);
    REGISTER_BINDING("ParticleSystem", "Internal_IsAlive", ParticleSystem_IsAliveAbsent);
}
