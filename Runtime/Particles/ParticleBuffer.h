#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleArray.h"

class ParticleSystem;

// One particle collision with a collider, in world space, for "OnParticleCollision".
struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    // The collider's rigid body, or the collider itself without one.
    int32_t bodyInstanceID;
};

// The collision events of a buffer in two arrays: the collision module fills one during the frame's steps,
// and at the frame's end the other, swapped in, is delivered.
class CollisionEventStore
{
public:
    void Add(const ParticleCollisionEvent& event) { m_Events[m_Index].push_back(event); }
    // The array being filled by the body hit (the record's last id), ascending.
    void Sort();
    // The other array becomes the one filled, emptied and its memory released.
    void Swap();
    // "OnParticleCollision" between the system's game object and each game object hit, once per body, for the
    // array not being filled.
    void DeliverMessages(ParticleSystem& system);
    void Clear();
    const std::vector<ParticleCollisionEvent>& GetFilling() const { return m_Events[m_Index]; }

private:
    std::vector<ParticleCollisionEvent> m_Events[2];
    int m_Index = 0;
};

// The particle record scripts exchange (ParticleSystem.Particle), 84 bytes, copied by value.
struct ScriptParticle
{
    Vector3f position;
    Vector3f velocity;
    Vector3f animatedVelocity;
    Vector3f axisOfRotation;
    float rotation;
    float angularVelocity;
    float size;
    ColorRGBA32 color;
    uint32_t randomSeed;
    float lifetime;
    float startLifetime;
    float emitAccumulator[2];
};
static_assert(sizeof(ScriptParticle) == 84);

// The particles of one system as a structure of arrays, one array per attribute, all of the particle count.
// The rotation axis, the rotational speed and the emit accumulators of the birth sub-emitters are stored only
// once something asks for them.
class ParticleBuffer
{
public:
    static constexpr int kMaxEmitAccumulators = 2;

    ParticleArray<Vector3f> position;
    ParticleArray<Vector3f> velocity;
    ParticleArray<Vector3f> animatedVelocity;
    ParticleArray<Vector3f> axisOfRotation;
    ParticleArray<float> rotation;
    ParticleArray<float> rotationalSpeed;
    ParticleArray<float> size;
    ParticleArray<ColorRGBA32> color;
    ParticleArray<uint32_t> randomSeed;
    ParticleArray<float> lifetime;
    ParticleArray<float> startLifetime;
    ParticleArray<float> emitAccumulator[kMaxEmitAccumulators];
    CollisionEventStore collisionEvents;

    uint32_t GetCount() const { return position.size(); }
    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return m_UsesRotationalSpeed; }
    bool UsesCollisionEvents() const { return m_UsesCollisionEvents; }
    int GetNumEmitAccumulators() const { return m_NumEmitAccumulators; }

    // Every stored array to n particles; new slots are not initialised.
    void Resize(uint32_t n);
    // Room in every stored array for n particles, the count unchanged.
    void Reserve(uint32_t n);
    // Switched on, the array covers every particle: axes (0, 1, 0), rotational speeds 0.
    void SetUsesAxisOfRotation();
    void SetUsesRotationalSpeed();
    // Switched off, the store is emptied.
    void SetUsesCollisionEvents(bool on)
    {
        if (on == m_UsesCollisionEvents)
            return;
        m_UsesCollisionEvents = on;
        if (!on)
            collisionEvents.Clear();
    }
    // Raising the number zero-fills each added accumulator; lowering keeps their storage.
    void SetNumEmitAccumulators(int n);

    // Appends one particle from a script record; its animated velocity and accumulators start at 0.
    void AddParticle(const ScriptParticle& record);
    // Particle i takes every field of record i (callers switch the axis and accumulators on first).
    void CopyFromScript(const ScriptParticle* records, uint32_t n);
    // The reverse; a record's angular velocity is written only while rotational speed is stored.
    void CopyToScript(ScriptParticle* records, uint32_t n) const;
    // Particle i takes every attribute of particle j.
    void CopyParticle(uint32_t i, uint32_t j);
    void Swap(uint32_t i, uint32_t j);
    // All of source's particles into this buffer (already sized) from index at; the axes and the accumulators
    // only when asked and only what both buffers store.
    void CopyRange(const ParticleBuffer& source, uint32_t at, bool copyAxis, bool copyAccumulators);
    // Points every array at caller memory holding n particles, attribute after attribute (positions,
    // velocities, animated velocities, rotations, rotational speeds when stored, sizes, colours, seeds,
    // lifetimes, start lifetimes, axes when stored, one block per emit accumulator). Returns the bytes used.
    static size_t ExternalBlockSize(const ParticleBuffer& layout, uint32_t n);
    void AssignExternal(void* block, uint32_t n);

private:
    // Every field of the record, the optional ones where stored.
    void CopyRecord(uint32_t i, const ScriptParticle& record);
    // Calls f on each array this buffer stores (the optional ones only where stored).
    template <class F>
    void ForEachStoredArray(F f);

    bool m_UsesAxisOfRotation = false;
    bool m_UsesRotationalSpeed = false;
    bool m_UsesCollisionEvents = false;
    int m_NumEmitAccumulators = 0;
};
