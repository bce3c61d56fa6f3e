#include "Runtime/Camera/LODGroupManager.h"

LODGroupManager& GetLODGroupManager()
{
    static LODGroupManager manager;
    return manager;
}

void LODGroupManager::ComputeLODs(const SceneCullParameters&, uint8_t*, float*) const {}
