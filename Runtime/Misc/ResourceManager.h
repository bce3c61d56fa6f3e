#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"

// One asset of the resource folders and the assets to load before it is used.
struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The path table behind Resources.Load: lower-case resource paths to the assets the build put in the data
// files, several assets per path allowed. Global manager of slot 12, read from "mainData", never changed
// while the game runs. The references stay unresolved: an asset may be unloaded at any time, and a cached
// pointer would outlive it.
class ResourceManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147)
    DECLARE_TRANSFER_FUNCTIONS()

    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemLabelId label, ObjectCreationMode mode);
    ~ResourceManager() override;

    // The container keeps no asset loaded: the unused-asset pass does not follow it.
    bool IsSharedAssetData() const override { return true; }

    // The entries stored under the path folded to lower case (ASCII only); equal keys in stored order.
    Range FindPathRange(const std::string& path) const;
    // Loads, depth first and each once, every asset recorded as needed by the object.
    void PreloadDependencies(int instanceID) const;

    // Building the table (the data builder). Keys are stored as given: a key with capitals is never found.
    void AddResource(const std::string& path, int instanceID);
    void AddDependencies(int instanceID, const std::vector<int>& dependencies);
    const Container& GetContainer() const { return m_Container; }

private:
    void SortDependencies();
    void PreloadDependenciesRecursive(int instanceID, std::vector<int>& visited) const;

    std::vector<ResourceManager_Dependency> m_DependentAssets;
    Container m_Container;
};

// The manager in slot 12; null before the global managers are loaded.
ResourceManager* GetResourceManager();
