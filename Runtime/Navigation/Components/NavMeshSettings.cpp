/*
 * Connects the scene's NavMesh asset to the navigation manager and gives off-mesh links access to
 * the mesh. Class start-up and shut-down create and destroy the manager; each load hands it the
 * asset's mesh and height query, and destruction unloads them. The link setters look the mesh up
 * through the asset on each call, so they hold no pointer that could outlive it.
 */
#include "Runtime/Navigation/Components/NavMeshSettings.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(NavMeshSettings)

NavMeshSettings::NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

void NavMeshSettings::InitializeClass()
{
    CreateNavMeshManager();
}

void NavMeshSettings::CleanupClass()
{
    DestroyNavMeshManager();
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_NavMesh);
}

IMPLEMENT_TRANSFER_FUNCTIONS(NavMeshSettings)

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (NavMesh* asset = m_NavMesh.Get())
    {
        // Create must come before the two getters below, whose results go straight to the manager.
        asset->Create();
        if (manager != nullptr)
            manager->LoadNavMesh(asset->GetNavMesh(), asset->GetHeightQuery());
        return;
    }
    if (manager != nullptr)
    {
        // Without an asset the old mesh is unloaded first, so the manager does not go on using the
        // previous scene's mesh.
        manager->UnloadNavMesh();
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

NavMesh* NavMeshSettings::GetNavMeshAsset() const
{
    return m_NavMesh.Get();
}

dtNavMesh* NavMeshSettings::GetNavMesh() const
{
    NavMesh* asset = m_NavMesh.Get();
    return asset != nullptr ? asset->GetNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshLinkUserId(dtPolyHandle ref, int instanceID)
{
    dtNavMesh* mesh = GetNavMesh();
    // False means no mesh or a refused ref; OffMeshLink uses this answer to decide whether its
    // baked connection exists.
    return mesh != nullptr && dtSucceeded(mesh->setOffMeshUserValue(ref, uint32_t(instanceID)));
}

dtResult NavMeshSettings::SetOffMeshLinkCost(dtPolyHandle ref, float cost)
{
    dtNavMesh* mesh = GetNavMesh();
    return mesh != nullptr ? mesh->setOffMeshCost(ref, cost) : 0;
}

dtResult NavMeshSettings::SetOffMeshLinkActive(dtPolyHandle ref, bool active)
{
    dtNavMesh* mesh = GetNavMesh();
    return mesh != nullptr ? mesh->setOffMeshActive(ref, active ? 1 : 0) : 0;
}

// The cast is unchecked and relies on this slot holding nothing but a NavMeshSettings.
NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerFromSlot(kNavMeshSettingsSlot));
}
