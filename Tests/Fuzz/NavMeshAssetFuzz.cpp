// libFuzzer target for the navigation mesh asset: the input is a NavMesh object's stored bytes, read as a data
// file's object would be, loaded (the runtime mesh, its query and height query built), handed to the navigation
// manager as a scene's mesh, and walked on by one crowd step of an agent sent across it. The first byte chooses
// the transfer flags.
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::RegisterClassesQuietly();
        CreateNavMeshManager();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const std::vector<uint8_t> blob(data + 1, data + size);
    auto* asset = CreateObjectFromCode<NavMesh>();
    ReadObjectFromBuffer(*asset, blob, flags);
    asset->AwakeFromLoad(kDidLoadFromDisk);
    NavMeshManager& manager = *GetNavMeshManager();
    manager.LoadNavMesh(asset->GetNavMesh(), asset->GetHeightQuery());
    if (dtAgentCrowd* crowd = manager.GetCrowd())
    {
        const dtNavMesh* mesh = asset->GetNavMesh();
        FuzzSupport::Check(mesh != nullptr && manager.GetCrowdQuery() != nullptr);
        // From the first polygon of the first tile to the first of the last.
        const float* from = nullptr;
        const float* to = nullptr;
        for (int i = 0; i < mesh->tileCapacity(); ++i)
        {
            const dtMeshTile* tile = mesh->tileSlot(i);
            if (tile->header == nullptr || tile->header->polyCount == 0 || tile->header->vertCount == 0)
                continue;
            const float* v = &tile->verts[size_t(tile->polys[0].verts[0]) * 3];
            from = from == nullptr ? v : from;
            to = v;
        }
        int member = -1;
        dtMemberParams params{0.5f, 2.0f, 8.0f, 3.5f, 50, DT_CROWD_AVOIDANCE | DT_CROWD_AUTO_TRAVERSE | DT_CROWD_AUTO_BRAKE,
                              4, 0xffffffffu};
        if (from != nullptr && crowd->AddMember(member, from, params))
        {
            dtPolyHandle ref = 0;
            float nearest[3];
            manager.GetCrowdQuery()->findNearestPoly(to, crowd->GetQueryExtents(), &crowd->GetFilter(member), &ref,
                                                     nearest);
            if (ref != 0)
                crowd->RequestMoveTarget(member, ref, nearest);
            crowd->Update(1.0f / 30.0f, &manager.GetProfiler());
            crowd->Update(1.0f / 30.0f, &manager.GetProfiler());
            crowd->RemoveMember(member);
        }
    }
    DestroyObjectImmediately(asset);
    FuzzSupport::Check(manager.GetCrowd() == nullptr);
    return 0;
}
