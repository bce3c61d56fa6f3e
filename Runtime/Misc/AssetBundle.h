#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// One asset of a bundle: the asset and the range of the preload table it needs loaded first.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The table of contents of an asset bundle, stored in the bundle's first file: its assets by lower-case name,
// what each needs preloaded, its main asset, and the hashes it was built against. Never saved with a scene.
// What a bundle loaded from the disk cache keeps: the cache version and its cached files.
struct AssetBundleCachedFiles
{
    int32_t version = 0;
    std::vector<std::string> files;
};

// References stay unresolved, since the bundle's objects may be unloaded while it lives.
class AssetBundle : public NamedObject
{
    DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142)
    DECLARE_TRANSFER_FUNCTIONS()

    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    AssetBundle(MemLabelId label, ObjectCreationMode mode);
    ~AssetBundle() override;

    // Its tables do not keep the bundle's assets loaded.
    bool IsSharedAssetData() const override { return true; }

    // Entries under the name folded to lower case (ASCII only), in stored order.
    Range GetPathRange(const std::string& name) const;
    // The first entry's asset whose script class derives from the type's, or that game object's component of
    // the type; its preload range is loaded first. Entries before the match are loaded on the way.
    Object* Load(const std::string& name, ScriptingObjectPtr systemType);
    ScriptingObjectPtr LoadForScript(const std::string& name, ScriptingObjectPtr systemType);
    // The preload range is loaded only while the main asset itself is not.
    Object* GetMainAsset();
    // Ranges outside the table (a damaged file) are cut to it.
    void PreloadRange(const AssetInfo& info);

    // The serialized files the bundle was opened from; what Unload closes. Empty: already unloaded.
    void SetFiles(const std::vector<std::string>& files) { m_Files = files; }
    const std::vector<std::string>& GetFiles() const { return m_Files; }
    // A bundle loaded from the disk cache: its version and files; they are also the files Unload closes.
    void SetCachedFiles(int32_t version, const std::vector<std::string>& files);
    // Null unless loaded from the disk cache.
    const AssetBundleCachedFiles* GetCachedFiles() const { return m_CachedFiles.get(); }
    // Closes the bundle's files and destroys the bundle, with the loading thread suspended; with unloadAll every
    // object loaded from them goes too, otherwise those stay as objects of no file.
    static void Unload(AssetBundle& bundle, bool unloadAllLoadedObjects);
    // What holds the memory the bundle's files are read from (a download's container stream): released once
    // the files are closed, when the bundle unloads or is destroyed.
    using DataHolderRelease = void (*)(void* holder);
    void SetDataHolder(void* holder, DataHolderRelease release)
    {
        m_DataHolder = holder;
        m_DataHolderRelease = release;
    }
    void* GetDataHolder() const { return m_DataHolder; }
    // Deletes the loaded objects of the file in ascending ID order, then forgets its objects.
    static void DestroyObjectsOfFile(const std::string& path);

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;
    uint32_t m_RuntimeCompatibility;

private:
    static void UnloadSuspended(AssetBundle& bundle, bool unloadAllLoadedObjects);
    static void CloseFiles(const std::vector<std::string>& files, void* holder, DataHolderRelease release);

    std::vector<std::string> m_Files;
    std::unique_ptr<AssetBundleCachedFiles> m_CachedFiles;
    void* m_DataHolder = nullptr;
    DataHolderRelease m_DataHolderRelease = nullptr;
};
