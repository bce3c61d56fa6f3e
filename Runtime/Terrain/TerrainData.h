#pragma once

#include <set>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace Orrin
{
class GameObject;
}

// What changed in a terrain asset, as "OnTerrainChanged" tells its users.
enum TerrainChangedFlags : int
{
    kTerrainNoChange = 0,
    kTerrainHeightmap = 1,
    kTerrainTreeInstances = 2,
    kTerrainDelayedHeightmapUpdate = 4,
    kTerrainFlushEverythingImmediately = 8,
    kTerrainRemoveDirtyDetailsImmediately = 16,
    kTerrainWillBeDestroyed = 256,
};

// What a terrain draws.
enum TerrainRenderFlags : int
{
    kTerrainRenderHeightmap = 1,
    kTerrainRenderTrees = 2,
    kTerrainRenderDetails = 4,
    kTerrainRenderAll = 7,
};

// The terrain asset: everything a terrain is made of except its place in the scene. It owns the splat, tree and
// detail databases and the heightmap, and keeps the game objects that use it, which it tells of every change.
class TerrainData : public NamedObject
{
    DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156)
    DECLARE_TRANSFER_FUNCTIONS()

    TerrainData(MemLabelId label, ObjectCreationMode mode);
    ~TerrainData() override;

    // The class's start-up record: registration, and the terrain manager made and destroyed with the class.
    static void AddClassRegistration();
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override { AwakeFromLoadThreaded(); }
    void AwakeFromLoadThreaded();
    void CheckConsistency() override;

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    // True when the game object was not a user yet (a null one counts as ID 0).
    bool AddUser(Orrin::GameObject* user);
    int RemoveUser(Orrin::GameObject* user);
    bool HasUser(Orrin::GameObject* user) const;
    const std::set<int>& GetUsers() const { return m_Users; }
    // "OnTerrainChanged" with the flags to every user's components, in ascending ID order; users that are gone
    // are skipped.
    void NotifyUsers(int flags);

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

// The terrain asset of the reference: the loaded object, else loaded from its file; null for 0 or another class.
TerrainData* ResolveTerrainData(int instanceID);
