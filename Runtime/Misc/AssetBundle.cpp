/*
 * Reads and writes a bundle's table of contents, finds assets in it by name and takes the bundle
 * apart again. Loading goes from a name to a range of container entries, resolves each entry's
 * instance ID and, for the one chosen, pulls in its slice of the shared preload table. Unloading
 * works the other way: it first detaches the bundle from its files and memory holder, then
 * destroys or orphans the loaded objects, and closes the files last. Objects are passed around by
 * instance ID where they may vanish in between.
 */
#include "Runtime/Misc/AssetBundle.h"

#include <set>

#include "Runtime/Allocator/TempString.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Misc/MultimapSerializeTraits.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

template <class TransferFunction>
void AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction>
void AssetBundleScriptInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(className);
    TRANSFER(nameSpace);
    TRANSFER(assemblyName);
    TRANSFER(hash);
}

IMPLEMENT_OBJECT_CLASS(AssetBundle)

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_RuntimeCompatibility(1)
{
    SetHideFlags(kDontSave);
}

// After an unload m_DataHolder is already null, so the holder is not released a second time here.
AssetBundle::~AssetBundle()
{
    // Destroyed without an unload: its memory files must close before their memory goes.
    if (m_DataHolder != nullptr)
        CloseFiles(m_Files, m_DataHolder, m_DataHolderRelease);
}

// The list is kept twice on purpose: Unload empties m_Files, while the cached record stays
// readable until the bundle is destroyed.
void AssetBundle::SetCachedFiles(int32_t version, const std::vector<std::string>& files)
{
    m_CachedFiles = std::make_unique<AssetBundleCachedFiles>(AssetBundleCachedFiles{version, files});
    m_Files = files;
}

// Static, with all it needs passed in, because Unload calls it once the bundle is gone. Streams
// close before the release, since they may still read from the holder's memory; the holder is
// released even without a persistent manager.
void AssetBundle::CloseFiles(const std::vector<std::string>& files, void* holder, DataHolderRelease release)
{
    if (PersistentManager* manager = GetPersistentManager())
        for (const std::string& file : files)
            manager->UnloadStream(file);
    if (holder != nullptr && release != nullptr)
        release(holder);
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    // A stream that lacks the field marks the bundle incompatible.
    if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        m_RuntimeCompatibility = 0;
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    TRANSFER(m_ScriptCompatibility);
    TRANSFER(m_ClassCompatibility);
    // Replaces the 0 set above if the stream has the field. A bundle that was never read keeps the
    // constructor's 1.
    TRANSFER(m_RuntimeCompatibility);
}

IMPLEMENT_TRANSFER_FUNCTIONS(AssetBundle)

AssetBundle::Range AssetBundle::GetPathRange(const std::string& name) const
{
    // Only the argument is folded, so a stored key with an ASCII capital could not be found.
    return m_Container.equal_range(ToLowerCopy(name));
}

void AssetBundle::PreloadRange(const AssetInfo& info)
{
    // 64-bit sums keep a damaged index near the int32 limit from overflowing. In a table of 10,
    // index 8 with size 5 loads entries 8 and 9; index -2 with size 5 loads 0 to 2.
    const int64_t size = int64_t(m_PreloadTable.size());
    const int64_t begin = std::max<int64_t>(info.preloadIndex, 0);
    const int64_t end = std::min<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, size);
    for (int64_t i = begin; i < end; ++i)
        ResolveObjectPPtr(m_PreloadTable[size_t(i)].GetInstanceID());
}

Object* AssetBundle::Load(const std::string& name, ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    const Range range = GetPathRange(name);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        // An entry whose asset cannot be resolved is passed over, so a later one of the same name
        // can still match.
        Object* object = ResolveObjectPPtr(entry->second.asset.GetInstanceID());
        if (object == nullptr)
            continue;
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
        if (wrapper != nullptr && ScriptingIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        {
            // Only the chosen entry's range is loaded; entries passed over had just their asset
            // resolved.
            PreloadRange(entry->second);
            return object;
        }
        // A request for a component type can be met by a game object; the caller then gets the
        // component, not the game object.
        if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
        {
            ScriptingObjectPtr component = GetComponentByScriptTypeUnchecked(*gameObject, systemType);
            if (component != nullptr)
            {
                PreloadRange(entry->second);
                return ResolveObjectPPtr(ScriptingObjectGetInstanceID(component));
            }
        }
    }
    return nullptr;
}

ScriptingObjectPtr AssetBundle::LoadForScript(const std::string& name, ScriptingObjectPtr systemType)
{
    return GetOrCreateScriptingWrapper(Load(name, systemType));
}

Object* AssetBundle::GetMainAsset()
{
    const int id = m_MainAsset.asset.GetInstanceID();
    // The range goes before the asset here, unlike in Load, which needs the object first to test
    // its type.
    if (m_MainAsset.preloadSize > 0 && FindLoadedObject(id) == nullptr)
        PreloadRange(m_MainAsset);
    return ResolveObjectPPtr(id);
}

void AssetBundle::DestroyObjectsOfFile(const std::string& path)
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    std::set<int> ids;
    manager->CollectLoadedInstanceIDsOfFile(path, ids);
    // Each ID is looked up afresh, because destroying one object can take others of the set with
    // it.
    for (int id : ids)
        DestroySingleObject(FindLoadedObject(id));
    manager->RemoveInstanceIDsOfFile(path);
}

void AssetBundle::Unload(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    // No operation may read from the bundle's files while they go.
    PreloadManager& preload = GetPreloadManager();
    preload.SuspendLoading();
    // A separate function, so that its early return still comes back here and loading resumes.
    UnloadSuspended(bundle, unloadAllLoadedObjects);
    preload.ResumeLoading();
}

void AssetBundle::UnloadSuspended(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    // Copied and taken first: the bundle itself may be among the objects its files destroy.
    const std::vector<std::string> files = bundle.m_Files;
    if (files.empty())
    {
        ErrorString("Resource file has already been unloaded.");
        return;
    }
    // The empty list marks the bundle as unloaded, and the null holder below keeps the destructor
    // from closing the files early.
    bundle.m_Files.clear();
    void* holder = bundle.m_DataHolder;
    const DataHolderRelease release = bundle.m_DataHolderRelease;
    bundle.m_DataHolder = nullptr;
    // The last use of the bundle reference: the loop below may destroy the bundle, so later steps
    // use only local copies.
    const int bundleID = bundle.GetInstanceID();
    PersistentManager* manager = GetPersistentManager();
    for (const std::string& file : files)
    {
        if (unloadAllLoadedObjects)
            DestroyObjectsOfFile(file);
        else if (manager != nullptr)
        {
            // What was loaded stays, as objects of no file.
            std::set<int> ids;
            // The IDs must be collected before the manager forgets the file's objects.
            manager->CollectLoadedInstanceIDsOfFile(file, ids);
            manager->RemoveInstanceIDsOfFile(file);
            for (int id : ids)
                if (Object* object = FindLoadedObject(id))
                    object->SetIsPersistent(false);
        }
    }
    // Looked up by ID, as the loop may already have destroyed the bundle; if it did, nothing is
    // left to do here.
    if (Object* object = FindLoadedObject(bundleID))
        DestroyObjectNow(object);
    CloseFiles(files, holder, release);
}
