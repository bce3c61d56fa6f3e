#pragma once

#include <cstdint>

struct SceneCullParameters;

// Level-of-detail groups and the level each shows per cull. No LOD group component exists in this build yet, so
// the manager holds no groups and culling reads no masks.
class LODGroupManager
{
public:
    int GetLODGroupCount() const { return 0; }
    // One mask (bit i: level i shown) and fade per group, for the cull's reference position.
    void ComputeLODs(const SceneCullParameters& sceneCull, uint8_t* masks, float* fades) const;
};

LODGroupManager& GetLODGroupManager();
