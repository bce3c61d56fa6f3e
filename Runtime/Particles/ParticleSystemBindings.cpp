/*
 * Exposes particle systems to scripts as a set of internal calls. A call on an object resolves it
 * through Settled and forwards to one ParticleSystem method, so the behaviour lives in that class
 * and little more than argument handling happens here. The two particle array calls also pass
 * through Records, which turns a managed array into a raw pointer and a length, and they bound the
 * count so that native code stays inside the array. RegisterParticleSystemInternalCalls ties each
 * function to its script name and must run before scripts use them.
 */
#include "Runtime/Particles/ParticleSystemBindings.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of OrrinEngine.ParticleSystem. Every call waits for the frame's particle jobs before it reads or
// writes anything, so scripts only ever see settled particles.

namespace
{
ParticleSystem& Settled(ScriptingObjectPtr self)
{
    // The conversion comes first, so an object that cannot be converted raises its exception
    // before any wait for the jobs.
    ParticleSystem* system = ScriptingObjectToNativeOrThrow<ParticleSystem>(self);
    ParticleSystem::SyncJobs();
    return *system;
}

// Gives a pointer straight into the managed array's storage, without a copy, so records written
// through it land in the script's own array. The element size is that of ScriptParticle, so the
// managed struct must have the same layout. A null array raises an exception; an empty one gives
// length 0 and a null pointer, because it has no element 0 to take the address of.
ScriptParticle* Records(ScriptingArrayPtr array, int32_t& length)
{
    if (array == nullptr)
        RaiseNullReferenceExceptionEmpty();
    length = ScriptingArrayLength(array);
    return length > 0 ? static_cast<ScriptParticle*>(ScriptingArrayElementAddress(array, 0, sizeof(ScriptParticle)))
                      : nullptr;
}

bool ParticleSystem_get_isPlaying(ScriptingObjectPtr self)
{
    return Settled(self).IsPlaying();
}

bool ParticleSystem_get_loop(ScriptingObjectPtr self)
{
    return Settled(self).GetLoop();
}

float ParticleSystem_get_duration(ScriptingObjectPtr self)
{
    return Settled(self).GetLengthInSec();
}

void ParticleSystem_set_enableEmission(ScriptingObjectPtr self, bool value)
{
    Settled(self).SetEmissionEnabled(value);
}

void ParticleSystem_set_emissionRate(ScriptingObjectPtr self, float value)
{
    Settled(self).SetEmissionRate(value);
}

void ParticleSystem_set_startSpeed(ScriptingObjectPtr self, float value)
{
    Settled(self).SetStartSpeed(value);
}

void ParticleSystem_set_startSize(ScriptingObjectPtr self, float value)
{
    Settled(self).SetStartSize(value);
}

float ParticleSystem_get_startLifetime(ScriptingObjectPtr self)
{
    return Settled(self).GetStartLifetime();
}

int32_t ParticleSystem_get_simulationSpace(ScriptingObjectPtr self)
{
    return Settled(self).GetSimulationSpace();
}

void ParticleSystem_SetParticles(ScriptingObjectPtr self, ScriptingArrayPtr particles, int32_t size)
{
    ParticleSystem& system = Settled(self);
    int32_t length = 0;
    ScriptParticle* records = Records(particles, length);
    // A negative or too large size means the whole array: with 10 records, -1 and 25 both give 10,
    // while 4 gives 4.
    const int32_t count = size < 0 || size > length ? length : size;
    system.SetScriptParticles(records, uint32_t(count));
}

int32_t ParticleSystem_GetParticles(ScriptingObjectPtr self, ScriptingArrayPtr particles)
{
    ParticleSystem& system = Settled(self);
    int32_t length = 0;
    ScriptParticle* records = Records(particles, length);
    // Bounded by both sides: 30 live particles and an array of 100 give 30, an array of 8 gives 8.
    // The script needs the returned count to know how many records are valid.
    const int32_t count = std::min(length, int32_t(system.GetParticleCount()));
    system.GetScriptParticles(records, uint32_t(count));
    return count;
}

void ParticleSystem_Internal_Simulate(ScriptingObjectPtr self, float time, bool restart)
{
    Settled(self).Simulate(time, restart);
}

void ParticleSystem_Internal_Play(ScriptingObjectPtr self)
{
    Settled(self).Play(true);
}

void ParticleSystem_Internal_Stop(ScriptingObjectPtr self)
{
    Settled(self).Stop();
}

bool ParticleSystem_Internal_IsAlive(ScriptingObjectPtr self)
{
    return Settled(self).IsAlive();
}

void ParticleSystem_Internal_Emit(ScriptingObjectPtr self, ScriptParticle& particle)
{
    Settled(self).EmitScriptParticle(particle);
}
void ParticleSystem_ClearAllCollisionPlaneCaches()
{
    ParticleSystem::ClearAllCollisionPlaneCaches();
}
} // namespace

void RegisterParticleSystemInternalCalls()
{
    // The strings must match the managed class and method names exactly, and each function's
    // parameters must match the managed declaration.
    REGISTER_BINDING("ParticleSystem", "get_isPlaying", ParticleSystem_get_isPlaying);
    REGISTER_BINDING("ParticleSystem", "get_loop", ParticleSystem_get_loop);
    REGISTER_BINDING("ParticleSystem", "get_duration", ParticleSystem_get_duration);
    REGISTER_BINDING("ParticleSystem", "set_enableEmission", ParticleSystem_set_enableEmission);
    REGISTER_BINDING("ParticleSystem", "set_emissionRate", ParticleSystem_set_emissionRate);
    REGISTER_BINDING("ParticleSystem", "set_startSpeed", ParticleSystem_set_startSpeed);
    REGISTER_BINDING("ParticleSystem", "set_startSize", ParticleSystem_set_startSize);
    REGISTER_BINDING("ParticleSystem", "get_startLifetime", ParticleSystem_get_startLifetime);
    REGISTER_BINDING("ParticleSystem", "get_simulationSpace", ParticleSystem_get_simulationSpace);
    REGISTER_BINDING("ParticleSystem", "SetParticles", ParticleSystem_SetParticles);
    REGISTER_BINDING("ParticleSystem", "GetParticles", ParticleSystem_GetParticles);
    REGISTER_BINDING("ParticleSystem", "Internal_Simulate", ParticleSystem_Internal_Simulate);
    REGISTER_BINDING("ParticleSystem", "Internal_Play", ParticleSystem_Internal_Play);
    REGISTER_BINDING("ParticleSystem", "Internal_Stop", ParticleSystem_Internal_Stop);
    REGISTER_BINDING("ParticleSystem", "Internal_IsAlive", ParticleSystem_Internal_IsAlive);
    REGISTER_BINDING("ParticleSystem", "Internal_Emit", ParticleSystem_Internal_Emit);
    REGISTER_BINDING("ParticleSystem", "ClearAllCollisionPlaneCaches", ParticleSystem_ClearAllCollisionPlaneCaches);
}
