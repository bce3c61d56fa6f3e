#pragma once

#include <box2d/b2_world_callbacks.h>

// Which fixtures may touch: at least one dynamic body or a trigger, both colliders enabled, their layers
// colliding, and the pair not ignored.
class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};
