#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class CollisionPlaneCache;
class ParticleBuffer;
class ParticleSystem;
class Transform;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

// Particles bouncing off planes given by transforms or off the physics world (through the raycast interface,
// with a voxel cache of planes at the lower qualities), losing lifetime, firing collision sub-emitters and
// recording events for "OnParticleCollision".
class CollisionModule : public ParticleSystemModule
{
public:
    enum Type
    {
        kPlanes = 0,
        kWorld = 1,
    };
    enum Quality
    {
        kHigh = 0,
        kMedium = 1,
        kLow = 2,
    };
    static constexpr int kMaxPlanes = 6;

    CollisionModule();
    ~CollisionModule() override;

    int32_t type = kPlanes;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitField collidesWith;
    int32_t quality = kHigh;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

    // dampen 0 to 1, bounce 0 to 2, lifetime loss 0 to 1, radius at least 0.01; after every transfer.
    void CheckConsistency();

    // The plane transforms as planes in simulation space, into the runtime; main thread, before the jobs.
    void AllocateAndCache(const ParticleSystemSettings& settings, ParticleSystemRuntime& runtime) const;
    // Frees the frame's plane array.
    static void FreeCache(ParticleSystemRuntime& runtime);
    // The collision step over particles [first, count) of the buffer, after integration.
    void Update(ParticleSystem& system, ParticleBuffer& buffer, uint32_t first, float dt);
    CollisionPlaneCache& GetPlaneCache() { return *m_Cache; }

private:
    struct Record;
    // Both find the particles' collision planes; they answer whether any particle may collide.
    bool FindPlaneCollisions(const ParticleSystemRuntime& runtime, const ParticleBuffer& buffer, uint32_t first,
                             Record* records) const;
    bool FindWorldCollisions(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                             const ParticleBuffer& buffer, uint32_t first, uint32_t start, int32_t budget, float dt,
                             Record* records, int32_t& rays);
    // Moves, reflects, damps and bounces each particle whose record has a plane, fires its collision
    // sub-emitters, records its event and kills it when too slow or out of lifetime.
    void ApplyCollisions(ParticleSystem& system, ParticleBuffer& buffer, uint32_t first, float dt,
                         std::vector<Record>& records);

    std::unique_ptr<CollisionPlaneCache> m_Cache;

public:

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
