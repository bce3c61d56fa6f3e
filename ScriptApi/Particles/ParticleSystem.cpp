/*
 * Gives scripts the particle system component. The property accessors and the Internal_ functions
 * are thin calls into the engine, each named by its script signature. Play, Stop, Simulate and
 * IsAlive either act on this system alone or gather it and its descendants with GetParticleSystems
 * and repeat the internal call on them. Emit fills in one particle and passes it on. The closing
 * part registers the component, its enum, the nested particle struct and a separate top-level
 * Particle, and has to be kept in step with the methods above.
 */
#include "ScriptApi/Particles/ParticleSystem.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

// Name must be a string literal, because it is joined to the prefix by literal concatenation:
// "get_loop()" becomes "OrrinEngine.ParticleSystem::get_loop()". It spells out the script
// parameter types, and FunctionType has to describe the same arguments, preceded by the system
// itself for instance methods.
#define PARTICLE_SYSTEM_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.ParticleSystem::" Name)

namespace OrrinEngine
{

namespace
{
using ParticleSystemList = System::Collections::Generic::List<ParticleSystem*>;
// A destroyed system gives a null array, which raises NullReferenceException when walked.
using ParticleSystemArray = ScriptRuntime::Ref<ScriptRuntime::ArrayOf<ParticleSystem*>>;

// Walks the hierarchy depth first and appends to systems; the starting transform's own system is
// left to the caller. A child without a particle system ends its branch: with root > A (system) >
// B (none) > C (system), A is added but C is not reached.
void GetDirectParticleSystemChildrenRecursive(Transform* transform, ParticleSystemList* systems)
{
    // Read once, so the walk relies on the children of this transform staying the same until the
    // loop ends.
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = transform->GetChild(i);
        ScriptRuntime::Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>();
        // Tested with the engine's own conversion to bool instead of a plain null check, as in
        // GetParticleSystems. Skipping here also skips everything below the child.
        if (!Object::op_Implicit(system.Get()))
            continue;
        // Added before the recursion, so a parent precedes its descendants in the list.
        systems->Add(system.Get());
        GetDirectParticleSystemChildrenRecursive(child, systems);
    }
}
}

bool ParticleSystem::get_isPlaying()
{
    // For an instance method the signature has an empty parameter list, yet the native function
    // still receives this as its first argument. The accessors below follow the same pattern and
    // keep no copy of the value, so each call asks the engine.
    return PARTICLE_SYSTEM_CALL(bool (*)(ParticleSystem*), "get_isPlaying()")(this);
}

bool ParticleSystem::get_loop()
{
    return PARTICLE_SYSTEM_CALL(bool (*)(ParticleSystem*), "get_loop()")(this);
}

float ParticleSystem::get_duration()
{
    return PARTICLE_SYSTEM_CALL(float (*)(ParticleSystem*), "get_duration()")(this);
}

float ParticleSystem::get_startLifetime()
{
    return PARTICLE_SYSTEM_CALL(float (*)(ParticleSystem*), "get_startLifetime()")(this);
}

ParticleSystemSimulationSpace ParticleSystem::get_simulationSpace()
{
    return PARTICLE_SYSTEM_CALL(ParticleSystemSimulationSpace (*)(ParticleSystem*), "get_simulationSpace()")(this);
}

void ParticleSystem::set_enableEmission(bool value)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, bool), "set_enableEmission(System.Boolean)")(this, value);
}

void ParticleSystem::set_emissionRate(float value)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, float), "set_emissionRate(System.Single)")(this, value);
}

void ParticleSystem::set_startSpeed(float value)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, float), "set_startSpeed(System.Single)")(this, value);
}

void ParticleSystem::set_startSize(float value)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, float), "set_startSize(System.Single)")(this, value);
}

void ParticleSystem::SetParticles(ScriptRuntime::ArrayOf<Particle>* particles, int32_t size)
{
    // The slash in the signature marks Particle as nested in ParticleSystem, and [] marks an
    // array. Neither a null array nor size against the array's length is tested here; both
    // arguments go on as given.
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, ScriptRuntime::ArrayOf<Particle>*, int32_t),
                         "SetParticles(OrrinEngine.ParticleSystem/Particle[],System.Int32)")(this, particles, size);
}

int32_t ParticleSystem::GetParticles(ScriptRuntime::ArrayOf<Particle>* particles)
{
    // The array belongs to the caller and nothing is allocated here. The count returned is the
    // engine's result, unchanged.
    return PARTICLE_SYSTEM_CALL(int32_t (*)(ParticleSystem*, ScriptRuntime::ArrayOf<Particle>*),
                                "GetParticles(OrrinEngine.ParticleSystem/Particle[])")(this, particles);
}

void ParticleSystem::Emit(Vector3 position, Vector3 velocity, float size, float lifetime, Color32 color)
{
    Particle particle;
    particle.m_Position = position;
    particle.m_Velocity = velocity;
    particle.m_Size = size;
    particle.m_Lifetime = lifetime;
    // Both lifetimes get the same value, so the particle starts with its full life ahead.
    particle.m_StartLifetime = lifetime;
    particle.m_Color = color;
    // The seed is constant, so particles emitted through this method do not differ by it.
    particle.m_RandomSeed = 5;
    // Passed by reference to a local, which is gone once this method returns, so the reference is
    // good for the duration of the call only.
    Internal_Emit(this, particle);
}

void ParticleSystem::Internal_Play(ParticleSystem* self)
{
    // Static on the script side, so here the system is a declared parameter and appears in the
    // signature, unlike in the accessors above. This lets the methods below apply it to any system
    // in a gathered array, not just to this.
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*), "Internal_Play(OrrinEngine.ParticleSystem)")(self);
}

void ParticleSystem::ClearAllCollisionPlaneCaches()
{
    // Takes no system at all: the first pair of parentheses belongs to the signature, the last one
    // makes the call.
    PARTICLE_SYSTEM_CALL(void (*)(), "ClearAllCollisionPlaneCaches()")();
}

void ParticleSystem::Internal_Stop(ParticleSystem* self)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*), "Internal_Stop(OrrinEngine.ParticleSystem)")(self);
}

bool ParticleSystem::Internal_IsAlive(ParticleSystem* self)
{
    return PARTICLE_SYSTEM_CALL(bool (*)(ParticleSystem*), "Internal_IsAlive(OrrinEngine.ParticleSystem)")(self);
}

void ParticleSystem::Internal_Simulate(ParticleSystem* self, float t, bool restart)
{
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, float, bool),
                         "Internal_Simulate(OrrinEngine.ParticleSystem,System.Single,System.Boolean)")(self, t,
                                                                                                        restart);
}

void ParticleSystem::Internal_Emit(ParticleSystem* self, Particle& particle)
{
    // The & in the signature matches the Particle& of the function type; both have to say that the
    // particle goes by reference.
    PARTICLE_SYSTEM_CALL(void (*)(ParticleSystem*, Particle&),
                         "Internal_Emit(OrrinEngine.ParticleSystem,OrrinEngine.ParticleSystem/Particle&)")(self,
                                                                                                          particle);
}

// Collects root and the systems below it into a new array, root first. The result is null, not
// empty, when root fails the engine's test, so callers have to be ready for that.
ScriptRuntime::ArrayOf<ParticleSystem*>* ParticleSystem::GetParticleSystems(ParticleSystem* root)
{
    if (!op_Implicit(root))
        return nullptr;
    auto* systems = ScriptRuntime::New<ParticleSystemList>();
    systems->Add(root);
    // Starts from root's transform, whose own system was added just above; the helper looks only
    // at children, so root is not listed twice.
    GetDirectParticleSystemChildrenRecursive(root->get_transform().Get(), systems);
    return systems->ToArray();
}

void ParticleSystem::Play(bool withChildren)
{
    // The single-system path goes straight to the engine and builds no array; the hierarchy is not
    // looked at.
    if (!withChildren)
        return Internal_Play(this);
    // The array is complete before the first system is started, so the loop runs over a fixed set
    // even if the hierarchy changes meanwhile.
    ParticleSystemArray systems = GetParticleSystems(this);
    for (ParticleSystem* system : *systems)
        Internal_Play(system);
}

void ParticleSystem::Stop(bool withChildren)
{
    if (!withChildren)
        return Internal_Stop(this);
    // Gathered anew on each call instead of being remembered from Play, so systems attached since
    // then are stopped too.
    ParticleSystemArray systems = GetParticleSystems(this);
    for (ParticleSystem* system : *systems)
        Internal_Stop(system);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart)
{
    if (!withChildren)
        return Internal_Simulate(this, t, restart);
    ParticleSystemArray systems = GetParticleSystems(this);
    // Each system gets the full t, not a share of it: with t 2 and three systems, each one is
    // simulated by 2.
    for (ParticleSystem* system : *systems)
        Internal_Simulate(system, t, restart);
}

// With children, answers whether at least one system of the group is alive, so a finished root
// still counts as alive while a descendant is.
bool ParticleSystem::IsAlive(bool withChildren)
{
    if (!withChildren)
        return Internal_IsAlive(this);
    ParticleSystemArray systems = GetParticleSystems(this);
    // Stops at the first live system; false needs every one of them to have been asked.
    for (ParticleSystem* system : *systems)
        if (Internal_IsAlive(system))
            return true;
    return false;
}

}

// The entries come from the ORRIN_ENUM_ParticleSystemSimulationSpace table, so none are listed
// here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ParticleSystemSimulationSpace, "OrrinEngine", "ParticleSystemSimulationSpace",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_ParticleSystemSimulationSpace)

SCRIPT_DEFINE_CLASS(OrrinEngine::ParticleSystem, OrrinEngine::Component, "OrrinEngine", "ParticleSystem",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ParticleSystem;
    builder.Constructor<>();
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(get_duration);
    SCRIPT_METHOD(get_startLifetime);
    SCRIPT_METHOD(get_simulationSpace);
    // The four properties from here on are registered with a setter only, while the five before
    // them have only a getter.
    SCRIPT_METHOD(set_enableEmission);
    SCRIPT_METHOD(set_emissionRate);
    SCRIPT_METHOD(set_startSpeed);
    SCRIPT_METHOD(set_startSize);
    SCRIPT_METHOD(SetParticles);
    SCRIPT_METHOD(GetParticles);
    SCRIPT_METHOD(Emit);
    SCRIPT_METHOD(ClearAllCollisionPlaneCaches);
    // Play, Stop and Simulate are overloaded, so the cast is needed to choose which function's
    // address is taken. Both forms are registered under one script name and are told apart by
    // their parameters.
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play)>("Play");
    builder.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)>("Stop");
    builder.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop)>("Stop");
    SCRIPT_METHOD(IsAlive);
    builder.Method<static_cast<void (ParticleSystem::*)(float)>(&ParticleSystem::Simulate)>("Simulate");
    builder.Method<static_cast<void (ParticleSystem::*)(float, bool, bool)>(&ParticleSystem::Simulate)>("Simulate");
    SCRIPT_METHOD(GetParticleSystems);
    // The Internal_ functions are registered too, but as private: script code is meant to go
    // through Play, Stop, IsAlive, Simulate and Emit.
    SCRIPT_METHOD(Internal_Play, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_Stop, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_IsAlive, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_Simulate, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Internal_Emit, ScriptRuntime::kMethodPrivate);
}

// Registered under the nested name with a slash, the same spelling the SetParticles, GetParticles
// and Internal_Emit signatures use; a change to one has to be made in the others.
SCRIPT_DEFINE_STRUCT(OrrinEngine, ParticleSystem::Particle, "OrrinEngine", "ParticleSystem/Particle",
                     OrrinEngine::GetScriptImage)
{
    using Particle = OrrinEngine::ParticleSystem::Particle;
    builder.Field<&Particle::m_Position>("m_Position", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Velocity>("m_Velocity", ScriptRuntime::kFieldPrivate);
    // This field, the axis of rotation and the two emit accumulators are registered as private
    // data without accessor methods.
    builder.Field<&Particle::m_AnimatedVelocity>("m_AnimatedVelocity", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_AxisOfRotation>("m_AxisOfRotation", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Rotation>("m_Rotation", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_AngularVelocity>("m_AngularVelocity", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Size>("m_Size", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Color>("m_Color", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_RandomSeed>("m_RandomSeed", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Lifetime>("m_Lifetime", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_StartLifetime>("m_StartLifetime", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_EmitAccumulator0>("m_EmitAccumulator0", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_EmitAccumulator1>("m_EmitAccumulator1", ScriptRuntime::kFieldPrivate);
    builder.Method<&Particle::get_position>("get_position");
    builder.Method<&Particle::set_position>("set_position");
    builder.Method<&Particle::get_velocity>("get_velocity");
    builder.Method<&Particle::set_velocity>("set_velocity");
    builder.Method<&Particle::get_lifetime>("get_lifetime");
    builder.Method<&Particle::set_lifetime>("set_lifetime");
    builder.Method<&Particle::get_startLifetime>("get_startLifetime");
    builder.Method<&Particle::set_startLifetime>("set_startLifetime");
    builder.Method<&Particle::get_size>("get_size");
    builder.Method<&Particle::set_size>("set_size");
    builder.Method<&Particle::get_color>("get_color");
    builder.Method<&Particle::set_color>("set_color");
    // Seed, rotation and angular velocity get a setter but no getter in this table.
    builder.Method<&Particle::set_randomSeed>("set_randomSeed");
    builder.Method<&Particle::set_rotation>("set_rotation");
    builder.Method<&Particle::set_angularVelocity>("set_angularVelocity");
}

// A different type from the nested one despite the shared short name: it carries energy and start
// energy in place of lifetimes, and has no seed. The using line makes Particle mean this type in
// the block, so entries cannot be moved between the two tables unchecked.
SCRIPT_DEFINE_STRUCT(OrrinEngine, Particle, "OrrinEngine", "Particle", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Particle;
    builder.Field<&Particle::m_Position>("m_Position", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Velocity>("m_Velocity", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Size>("m_Size", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Rotation>("m_Rotation", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_AngularVelocity>("m_AngularVelocity", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Energy>("m_Energy", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_StartEnergy>("m_StartEnergy", ScriptRuntime::kFieldPrivate);
    builder.Field<&Particle::m_Color>("m_Color", ScriptRuntime::kFieldPrivate);
    builder.Method<&Particle::get_position>("get_position");
    builder.Method<&Particle::set_position>("set_position");
    builder.Method<&Particle::get_velocity>("get_velocity");
    builder.Method<&Particle::set_velocity>("set_velocity");
    builder.Method<&Particle::get_energy>("get_energy");
    builder.Method<&Particle::set_energy>("set_energy");
    builder.Method<&Particle::get_startEnergy>("get_startEnergy");
    builder.Method<&Particle::set_startEnergy>("set_startEnergy");
    builder.Method<&Particle::get_size>("get_size");
    builder.Method<&Particle::set_size>("set_size");
    // Rotation and angular velocity can be read as well as set here, unlike in the nested struct.
    builder.Method<&Particle::get_rotation>("get_rotation");
    builder.Method<&Particle::set_rotation>("set_rotation");
    builder.Method<&Particle::get_angularVelocity>("get_angularVelocity");
    builder.Method<&Particle::set_angularVelocity>("set_angularVelocity");
    builder.Method<&Particle::get_color>("get_color");
    builder.Method<&Particle::set_color>("set_color");
}
