#pragma once

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Navigation/Core/NavMeshTypes.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class NavMesh;
class dtNavMesh;

// The scene's navigation (manager slot 21): which NavMesh asset it walks on. Loading it (re)starts the crowd on
// that mesh. Its class start-up creates the navigation manager and its shut-down destroys it.
class NavMeshSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196)
    DECLARE_TRANSFER_FUNCTIONS()

    NavMeshSettings(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}

    // Each answers nothing (null, false or 0) when the scene has no mesh.
    NavMesh* GetNavMeshAsset() const;
    dtNavMesh* GetNavMesh() const;
    bool SetOffMeshLinkUserId(dtPolyHandle ref, int instanceID);
    dtResult SetOffMeshLinkCost(dtPolyHandle ref, float cost);
    dtResult SetOffMeshLinkActive(dtPolyHandle ref, bool active);

    PPtr<NavMesh> m_NavMesh;
};

NavMeshSettings* GetNavMeshSettings();
