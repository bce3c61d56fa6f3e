#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/TerrainManager.h"

IMPLEMENT_OBJECT_CLASS(TerrainData)

namespace
{
// Around each database, so that the remapper sees it on every reference inside.
constexpr uint32_t kTerrainDatabaseMetaFlag = 1;
} // namespace

TerrainData::TerrainData(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode),
      m_SplatDatabase(this),
      m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    // Users drop what they hold of this asset while every part of it is still intact; the members then go in
    // the order heightmap, details, trees, splats.
    NotifyUsers(kTerrainWillBeDestroyed);
    m_Users.clear();
}

void TerrainData::AddClassRegistration()
{
    ClassRegistry::AddClassRegistration(kClassID, &TerrainData::RegisterClass, &TerrainData::InitializeClass,
                                        nullptr, &TerrainData::CleanupClass);
}

void TerrainData::InitializeClass()
{
    CreateTerrainManager();
}

void TerrainData::CleanupClass()
{
    DestroyTerrainManager();
}

template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kTerrainDatabaseMetaFlag);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kTerrainDatabaseMetaFlag);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kTerrainDatabaseMetaFlag);
    // Every patch read trusts the heightmap's sizes and the detail patches' tables: an asset whose sizes disagree
    // is refused here, once, and so is a detail patch.
    if (transfer.IsReading())
    {
        m_Heightmap.RefuseIfInconsistent();
        m_DetailDatabase.ValidatePatches();
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(TerrainData)

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool threaded = (int(mode) & 2) != 0;
    m_SplatDatabase.AwakeFromLoad(int(mode));
    m_DetailDatabase.MarkPrototypesDirty();
    if (threaded)
        m_DetailDatabase.UpdatePrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    NotifyUsers(kTerrainFlushEverythingImmediately);
    m_Heightmap.RecreateColliders();
    if (threaded)
        m_SplatDatabase.UploadBaseMap();
    else
        m_SplatDatabase.RebuildBaseMapIfDirty();
}

void TerrainData::AwakeFromLoadThreaded()
{
    m_SplatDatabase.RebuildBaseMap(false);
    m_DetailDatabase.MarkPrototypesDirty();
    m_DetailDatabase.PackPreloadedAtlas();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
}

bool TerrainData::AddUser(Orrin::GameObject* user)
{
    return m_Users.insert(user != nullptr ? user->GetInstanceID() : 0).second;
}

int TerrainData::RemoveUser(Orrin::GameObject* user)
{
    return int(m_Users.erase(user != nullptr ? user->GetInstanceID() : 0));
}

bool TerrainData::HasUser(Orrin::GameObject* user) const
{
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::NotifyUsers(int flags)
{
    // A handler may add or remove users: walk a copy.
    const std::vector<int> users(m_Users.begin(), m_Users.end());
    for (int id : users)
    {
        Object* object = ResolveObjectPPtr(id);
        if (object == nullptr || !object->IsDerivedFrom(Orrin::GameObject::kClassID))
            continue;
        MessagePayload payload = MessagePayload::Int(flags);
        static_cast<Orrin::GameObject*>(object)->SendEngineMessage(kOnTerrainChanged, payload);
    }
}

TerrainData* ResolveTerrainData(int instanceID)
{
    Object* object = ResolveObjectPPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(TerrainData::kClassID) ? static_cast<TerrainData*>(object)
                                                                             : nullptr;
}
