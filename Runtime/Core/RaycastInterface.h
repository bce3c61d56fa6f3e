#pragma once

#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector3.h"

// The nearest collider a ray met.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    // The collider's attached rigid body, or the collider itself without one.
    int bodyInstanceID = 0;
};

// The physics module's ray queries, as the rest of the engine reaches them (GetRaycastInterface). Only the
// single-ray query is declared so far; the physics module fills the slot when it exists.
class IRaycast
{
public:
    virtual ~IRaycast() {}

    // True when a collider on a layer of the mask lies within the distance along the ray (its direction
    // normalised); the hit is the nearest one.
    virtual bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) = 0;
};
