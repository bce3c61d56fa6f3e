#pragma once

#include <vector>

#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Threads/SemaphoreLock.h"

struct PhysicsRayHit;
struct RaycastHit;

// The ray queries other subsystems make without knowing the kit.
class PhysicsKitRaycast : public IRaycast
{
public:
    int RaycastBatch(const RaycastSegment* segments, int count, std::vector<RaycastSegmentHit>& hits, int layerMask,
                     bool staticOnly) override;
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastCompactHit& hit) override;

private:
    SemaphoreLock m_Lock;
};

// Fills the engine's physics and raycast interface slots with this module's, and empties them.
void InstallPhysicsInterfaces();
void RemovePhysicsInterfaces();

// A kit ray hit as the engine's hit record.
void ConvertRaycastHit(const PhysicsRayHit& kitHit, RaycastHit& hit);
