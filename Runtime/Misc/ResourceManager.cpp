/*
 * Answers path lookups from a multimap and loads recorded dependencies from a vector kept sorted
 * by instance ID. Both are filled by Transfer when data is read, or by AddResource and
 * AddDependencies. PreloadDependencies finds each record by binary search, so a change to the
 * vector has to end in SortDependencies.
 */
#include "Runtime/Misc/ResourceManager.h"

#include <algorithm>

#include "Runtime/Allocator/TempString.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/MultimapSerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

template <class TransferFunction>
void ResourceManager_Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

IMPLEMENT_OBJECT_CLASS(ResourceManager)

ResourceManager::ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

ResourceManager::~ResourceManager() = default;

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    TRANSFER(m_DependentAssets);
    // The binary search relies on ID order, which the stored data need not have. Writing and remap
    // passes skip the sort.
    if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        SortDependencies();
}

IMPLEMENT_TRANSFER_FUNCTIONS(ResourceManager)

void ResourceManager::SortDependencies()
{
    std::sort(m_DependentAssets.begin(), m_DependentAssets.end(),
              [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
                  return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
              });
}

ResourceManager::Range ResourceManager::FindPathRange(const std::string& path) const
{
    // An unknown path gives two equal iterators, so a caller's loop over the range does not run.
    return m_Container.equal_range(ToLowerCopy(path));
}

void ResourceManager::PreloadDependencies(int instanceID) const
{
    std::vector<int> visited;
    PreloadDependenciesRecursive(instanceID, visited);
}

void ResourceManager::PreloadDependenciesRecursive(int instanceID, std::vector<int>& visited) const
{
    if (std::find(visited.begin(), visited.end(), instanceID) != visited.end())
        return;
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManager_Dependency& record, int id) {
                                      return record.m_Object.GetInstanceID() < id;
                                  });
    // lower_bound stops at the first record whose ID is not smaller, which may belong to another
    // asset: with records 10 and 30, a search for 20 lands on 30. An asset without a record has
    // nothing to preload.
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    // Noted before the loop, so a cycle ends: if 10 needs 20 and 20 needs 10, the second visit to
    // 10 returns at the check above.
    visited.push_back(instanceID);
    // A dependency that fails to load is still searched for its own dependencies.
    for (const PPtr<Object>& dependency : found->m_Dependencies)
    {
        const int id = dependency.GetInstanceID();
        // Called to get the object loaded; the pointer is not kept.
        ResolveObjectPPtr(id);
        PreloadDependenciesRecursive(id, visited);
    }
}

void ResourceManager::AddResource(const std::string& path, int instanceID)
{
    m_Container.emplace(path, PPtr<Object>::FromInstanceID(instanceID));
}

void ResourceManager::AddDependencies(int instanceID, const std::vector<int>& dependencies)
{
    ResourceManager_Dependency record;
    record.m_Object = PPtr<Object>::FromInstanceID(instanceID);
    for (int dependency : dependencies)
        record.m_Dependencies.push_back(PPtr<Object>::FromInstanceID(dependency));
    m_DependentAssets.push_back(std::move(record));
    // Sorting after each append keeps lookups valid between calls, at the price of a full sort per
    // record.
    SortDependencies();
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(GetManagerPointerFromSlot(kResourceManagerSlot));
}
