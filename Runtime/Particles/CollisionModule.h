#pragma once

#include <cstdint>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class Transform;

// Particles bouncing off planes given by transforms or off the physics world. Stored here, with what the raycast
// budget sharing reads (the type and the quality); the collision step comes with the drawing's module set.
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

    CollisionModule() : ParticleSystemModule(false) {}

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

    // dampen 0 to 1, bounce 0 to 2, lifetime loss 0 to 1, radius at least 0.01.
    void Validate();

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
