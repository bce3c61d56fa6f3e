#pragma once

#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector3.h"

// The nearest collider a ray met.
struct RaycastCompactHit
{
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    // The collider's attached rigid body, or the collider itself without one.
    int bodyInstanceID = 0;
};

struct RaycastSegment
{
    int32_t unused = 0;
    Vector3f start;
    Vector3f end;
};

struct RaycastSegmentHit
{
    // Of the segment in the batch.
    int32_t index = 0;
    RaycastCompactHit hit;
};

// The physics module's ray queries, as the rest of the engine reaches them (GetRaycastInterface); null without it.
class IRaycast
{
public:
    virtual ~IRaycast() {}

    // The nearest hit of every segment that meets a solid collider on a layer of the mask, triggers skipped;
    // answers the number of hits appended. Safe from job threads while the scene does not change.
    virtual int RaycastBatch(const RaycastSegment* segments, int count, std::vector<RaycastSegmentHit>& hits,
                             int layerMask, bool staticOnly) = 0;
    // True when a collider on a layer of the mask lies within the distance along the ray (its direction
    // normalised); the hit is the nearest one.
    virtual bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastCompactHit& hit) = 0;
};
