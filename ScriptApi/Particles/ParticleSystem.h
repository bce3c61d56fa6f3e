#pragma once

#include <cstdint>

#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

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

#define ORRIN_ENUM_ParticleSystemSimulationSpace(ENTRY) \
    ENTRY(Local, 0)                                    \
    ENTRY(World, 1)
enum class ParticleSystemSimulationSpace : int32_t
{
    ORRIN_ENUM_ParticleSystemSimulationSpace(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ParticleSystemSimulationSpace);

class ParticleSystem : public Component
{
    SCRIPT_CLASS(ParticleSystem)
public:
    // One live particle, laid out as the engine's record so that arrays of them are copied whole.
    struct Particle
    {
        Vector3 m_Position;
        Vector3 m_Velocity;
        Vector3 m_AnimatedVelocity;
        Vector3 m_AxisOfRotation;
        // Radians, and radians per second.
        float m_Rotation = 0.0f;
        float m_AngularVelocity = 0.0f;
        float m_Size = 0.0f;
        Color32 m_Color;
        uint32_t m_RandomSeed = 0;
        float m_Lifetime = 0.0f;
        float m_StartLifetime = 0.0f;
        float m_EmitAccumulator0 = 0.0f;
        float m_EmitAccumulator1 = 0.0f;

        Vector3 get_position() const { return m_Position; }
        void set_position(Vector3 value) { m_Position = value; }
        Vector3 get_velocity() const { return m_Velocity; }
        void set_velocity(Vector3 value) { m_Velocity = value; }
        float get_lifetime() const { return m_Lifetime; }
        void set_lifetime(float value) { m_Lifetime = value; }
        float get_startLifetime() const { return m_StartLifetime; }
        void set_startLifetime(float value) { m_StartLifetime = value; }
        float get_size() const { return m_Size; }
        void set_size(float value) { m_Size = value; }
        Color32 get_color() const { return m_Color; }
        void set_color(Color32 value) { m_Color = value; }
        void set_randomSeed(uint32_t value) { m_RandomSeed = value; }
        // Degrees in, radians stored.
        void set_rotation(float degrees) { m_Rotation = degrees * 0.017453292f; }
        void set_angularVelocity(float degrees) { m_AngularVelocity = degrees * 0.017453292f; }
    };

    ParticleSystem() {}

    bool get_isPlaying();
    bool get_loop();
    // Seconds of one cycle.
    float get_duration();
    float get_startLifetime();
    ParticleSystemSimulationSpace get_simulationSpace();
    // Switches the emission module on or off.
    void set_enableEmission(bool value);
    void set_emissionRate(float value);
    void set_startSpeed(float value);
    void set_startSize(float value);

    // Replaces the live particles by the first size elements; a size below 0 or beyond the array is all of it.
    void SetParticles(ScriptRuntime::ArrayOf<Particle>* particles, int32_t size);
    // Copies as many live particles as the array holds and answers how many.
    int32_t GetParticles(ScriptRuntime::ArrayOf<Particle>* particles);
    // One particle of these values, living `lifetime` seconds, with random seed 5.
    void Emit(Vector3 position, Vector3 velocity, float size, float lifetime, Color32 color);

    void Play() { Play(true); }
    void Play(bool withChildren);
    // Emission ends; live particles finish their lifetime.
    void Stop() { Stop(true); }
    void Stop(bool withChildren);
    // Playing, not fully stopped, or still holding live particles; with children, any of the systems is.
    bool IsAlive(bool withChildren);
    // Advances t seconds, from a restart when asked, and leaves the systems paused.
    void Simulate(float t) { Simulate(t, true, true); }
    void Simulate(float t, bool withChildren, bool restart);

    // The root, then depth first each child that carries a system; a child without one ends the descent along
    // its branch. Null for a null or destroyed root.
    static ScriptRuntime::ArrayOf<ParticleSystem*>* GetParticleSystems(ParticleSystem* root);
    // Forgets the collision planes every system remembered: pooled colliders that moved leave them stale.
    static void ClearAllCollisionPlaneCaches();

private:
    static void Internal_Play(ParticleSystem* self);
    static void Internal_Stop(ParticleSystem* self);
    static bool Internal_IsAlive(ParticleSystem* self);
    static void Internal_Simulate(ParticleSystem* self, float t, bool restart);
    static void Internal_Emit(ParticleSystem* self, Particle& particle);
};
SCRIPT_STRUCT(ParticleSystem::Particle);

// The record of the older per-emitter particles.
struct Particle
{
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Size = 0.0f;
    float m_Rotation = 0.0f;
    float m_AngularVelocity = 0.0f;
    float m_Energy = 0.0f;
    float m_StartEnergy = 0.0f;
    Color m_Color;

    Vector3 get_position() const { return m_Position; }
    void set_position(Vector3 value) { m_Position = value; }
    Vector3 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector3 value) { m_Velocity = value; }
    float get_energy() const { return m_Energy; }
    void set_energy(float value) { m_Energy = value; }
    float get_startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float value) { m_StartEnergy = value; }
    float get_size() const { return m_Size; }
    void set_size(float value) { m_Size = value; }
    float get_rotation() const { return m_Rotation; }
    void set_rotation(float value) { m_Rotation = value; }
    float get_angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    Color get_color() const { return m_Color; }
    void set_color(Color value) { m_Color = value; }
};
SCRIPT_STRUCT(Particle);

}
