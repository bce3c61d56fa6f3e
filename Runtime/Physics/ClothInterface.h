#pragma once

#include <cstdint>

class Object;

// The cloth module as physics reaches it (GetClothInterface): the engine cloths behind the kit cloths of the
// scenes physics owns, and the renderers skinned cloths follow. The cloth module installs it at its registration;
// without it no kit cloth is made, and physics skips these calls.
class ICloth
{
public:
    virtual ~ICloth() {}
    // The kit cloth whose user data this is goes with its scene, released right after; its owner must not touch
    // it again.
    virtual void ForgetKitCloth(void* userData) = 0;
    // IPhysics::UpdateSkinnedCloth: the skinned cloth's targets from its renderer's skinned vertices.
    virtual void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) = 0;
    // The cloth pass's two ends: before the pool scenes step, the renderers that skinned cloths follow skin into
    // their own buffers; after every scene stepped, those buffers go to the renderers' vertex buffers.
    virtual void BeginSkinnedRendererPass() = 0;
    virtual void EndSkinnedRendererPass() = 0;
    // On a worker, once its scene stepped: the kit cloth's results back into the engine cloth of this user data.
    virtual void WriteBack(void* userData) = 0;
};

ICloth* GetClothInterface();
void SetClothInterface(ICloth* cloth);
