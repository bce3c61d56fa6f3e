#pragma once

#include <cstdint>

class Object;

// The cloths (Runtime/Cloth) as the physics manager reaches them (GetClothInterface): the engine cloths behind the
// kit cloths of the scenes physics owns. The cloth classes' registration installs it; without it no kit cloth is
// made, and physics skips these calls.
class ICloth
{
public:
    virtual ~ICloth() {}
    // The kit cloth whose user data this is goes with its scene, released right after; its owner must not touch
    // it again.
    virtual void ForgetKitCloth(void* userData) = 0;
    // IPhysics::UpdateSkinnedCloth: the skinned cloth's targets from its renderer's skinned vertices.
    virtual void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) = 0;
};

ICloth* GetClothInterface();
void SetClothInterface(ICloth* cloth);
