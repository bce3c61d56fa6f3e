/*
 * Turns the files of a finished web stream into a usable asset bundle object. The container's
 * names are screened first, then its files are registered with the persistent manager under its
 * lock, and last the bundle object is found or made and, on request, checked for compatibility.
 * The stream and the bundle are linked both ways: the bundle holds a reference to the stream, and
 * the stream remembers the bundle's instance ID, by which a repeated load finds it again. A
 * refused bundle is unloaded here, so callers get either a usable object or null.
 */
#include "Runtime/Web/AssetBundleLoading.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebStream.h"

#include <cstdio>

namespace
{
bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

void ReleaseBundleStream(void* holder)
{
    static_cast<WebStream*>(holder)->Release();
}
} // namespace

bool IsReservedDataFileName(const std::string& name)
{
    if (name == "mainData" || name == "resources.assets" || IsBuiltinResourcePath(name))
        return true;
    int number = 0;
    char tail = 0;
    // The extra %c makes the count 2 when anything follows the number. Rebuilding the name then
    // rules out other spellings of it: "level01" scans as 1, but "level1" differs from it.
    if (std::sscanf(name.c_str(), "level%d%c", &number, &tail) == 1 && name == "level" + std::to_string(number))
        return true;
    // The scan also returns 1 when the text after the number is not ".assets"; the comparison with
    // the rebuilt name settles that case.
    return std::sscanf(name.c_str(), "sharedassets%d.assets%c", &number, &tail) == 1 &&
           name == "sharedassets" + std::to_string(number) + ".assets";
}

bool IsAssetBundleFileList(const std::vector<std::string>& names)
{
    if (names.empty())
        return false;
    const std::string& first = names[0];
    // A "BuildPlayer-" name may stand first or second, while the other two prefixes count only for
    // the first file.
    return StartsWith(first, "BuildPlayer-") || (names.size() >= 2 && StartsWith(names[1], "BuildPlayer-")) ||
           StartsWith(first, "CustomAssetBundle") || StartsWith(first, "CAB");
}

AssetBundle* LoadAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool checkCompatibility)
{
    if (stream == nullptr || stream->GetFileStream() == nullptr)
        return nullptr;
    // The decode thread has ended (the caller waited for it), so the list is read without its lock.
    const std::vector<FileStreamEntry>& entries = stream->GetFileStream()->GetEntries();
    // The ID was stored by CreateOrLoadAssetBundleObject on an earlier load. The class is tested
    // before the cast because the ID alone says nothing about the object's type. An empty list
    // skips this and is refused below.
    if (!entries.empty())
        if (Object* owner = FindLoadedObject(stream->GetAssetBundleInstanceID()))
            if (owner->IsDerivedFrom(AssetBundle::kClassID))
                return static_cast<AssetBundle*>(owner);
    std::vector<std::string> names;
    for (const FileStreamEntry& entry : entries)
        names.push_back(entry.name);
    if (!IsAssetBundleFileList(names))
    {
        ErrorString("The orrin3d file is not a valid asset bundle.");
        return nullptr;
    }
    PersistentManager& manager = *GetPersistentManager();
    // Held from the first name check to the last registration, so the checks still hold when the
    // files go in. Each early return in between has to unlock first.
    manager.Lock();
    // All names are checked before any file is registered, so a refusal in this loop has nothing
    // to undo.
    for (const std::string& name : names)
    {
        if (IsReservedDataFileName(name))
        {
            manager.Unlock();
            ErrorString(FormatToString("The asset bundle '%s' can't be loaded because its file '%s' is named like a "
                                       "file of the game's own data",
                                       bundleName.c_str(), name.c_str()));
            return nullptr;
        }
        if (manager.IsStreamLoaded(name) || manager.IsFileOpen(name))
        {
            manager.Unlock();
            ErrorString(FormatToString("The asset bundle '%s' can't be loaded because another asset bundle with the "
                                       "same files are already loaded",
                                       bundleName.c_str()));
            return nullptr;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const FileStreamEntry& entry = entries[i];
        if (!manager.LoadStreamFromMemory(entry.name, entry.blocks, entry.end, entry.start))
        {
            // What was registered goes again, so a later try is not refused as already loaded.
            for (size_t j = 0; j < i; ++j)
                manager.UnloadStream(entries[j].name);
            manager.Unlock();
            ErrorString(FormatToString("The asset bundle '%s' can't be loaded because it was not built with the right "
                                       "version or build target.",
                                       bundleName.c_str()));
            return nullptr;
        }
    }
    manager.Unlock();
    AssetBundle* bundle = CreateOrLoadAssetBundleObject(bundleName, names[0], stream, checkCompatibility);
    // A null result needs no clean-up here: the refusal path has already given the bundle its
    // files and unloaded it.
    if (bundle != nullptr)
        bundle->SetFiles(names);
    return bundle;
}

AssetBundle* CreateOrLoadAssetBundleObject(const std::string& bundleName, const std::string& firstFileName,
                                           WebStream* stream, bool checkCompatibility)
{
    PersistentManager& manager = *GetPersistentManager();
    AssetBundle* bundle = nullptr;
    int localID = 0;
    // Local object 1 is tried before 2; localID stays 0 when neither is a bundle.
    if (manager.GetSerializedClassID(firstFileName, 1) == AssetBundle::kClassID)
        localID = 1;
    else if (manager.GetSerializedClassID(firstFileName, 2) == AssetBundle::kClassID)
        localID = 2;
    if (localID != 0)
    {
        // The file's local ID is first mapped to an instance ID, and that to an object. Its class
        // is tested again, because the object may be missing and the cast itself checks nothing.
        Object* object = ResolveObjectPPtr(manager.LookupInstanceID(firstFileName, localID));
        if (object != nullptr && object->IsDerivedFrom(AssetBundle::kClassID))
            bundle = static_cast<AssetBundle*>(object);
    }
    // Reached when no bundle is stored or it could not be resolved. The zero set below fails the
    // last test of CheckAssetBundleCompatibility, but with checkCompatibility false the empty
    // bundle is still returned.
    if (bundle == nullptr)
    {
        bundle = CreateObjectFromCode<AssetBundle>();
        bundle->Reset();
        bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // A container without a stored bundle object is one the run time cannot accept.
        bundle->m_RuntimeCompatibility = 0;
    }
    if (stream != nullptr)
    {
        // This reference belongs to the bundle and is given back through ReleaseBundleStream, so
        // the retain must stay paired with SetDataHolder.
        stream->Retain();
        bundle->SetDataHolder(stream, &ReleaseBundleStream);
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    }
    std::string error;
    if (checkCompatibility && !CheckAssetBundleCompatibility(*bundle, bundleName, error))
    {
        ErrorString(error);
        // The files are the bundle's from here, so the unload closes them too.
        std::vector<std::string> files;
        for (const FileStreamEntry& entry : stream != nullptr ? stream->GetFileStream()->GetEntries()
                                                               : std::vector<FileStreamEntry>())
            files.push_back(entry.name);
        // Without a stream, or with an empty one, the first file is the only name known to belong
        // to the bundle.
        if (files.empty())
            files.push_back(firstFileName);
        bundle->SetFiles(files);
        AssetBundle::Unload(*bundle, true);
        return nullptr;
    }
    return bundle;
}

// Tests scripts, then classes, then the run time, and stops at the first group that fails. Within
// a group every mismatch is logged before the refusal, so one attempt shows them all. On success
// error is left empty.
bool CheckAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error)
{
    error.clear();
    bool scriptsFailed = false;
    for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility)
    {
        ScriptAsset* script =
            FindScriptAsset(info.className.c_str(), info.nameSpace.c_str(), info.assemblyName.c_str());
        // A script that is not found here cannot conflict, so only one that exists with another
        // hash counts against the bundle.
        if (script == nullptr || script->GetPropertiesHash() == info.hash)
            continue;
        WarningString(FormatToString("AssetBundle loading failed because the %s script serialization hash does not "
                                     "match. Supported: %08x, loading: %08x\n",
                                     script->GetScriptFullClassName().c_str(), script->GetPropertiesHash(), info.hash));
        scriptsFailed = true;
    }
    if (scriptsFailed)
    {
        error = FormatToString("The asset bundle '%s' could not be loaded because it references scripts that are not "
                               "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                               bundleName.c_str());
        return false;
    }
    bool classesFailed = false;
    const BuildSettings* settings = GetBuildSettingsPtr();
    for (const auto& [classID, hash] : bundle.m_ClassCompatibility)
    {
        const uint32_t running = settings != nullptr ? settings->GetRuntimeClassHash(classID) : 0;
        // A running hash of 0 means there is nothing to compare with, so the class passes; without
        // build settings that holds for all classes.
        if (running == 0 || running == hash)
            continue;
        const char* name = ClassRegistry::GetClassName(classID);
        WarningString(FormatToString("AssetBundle loading failed because the %s class serialization hash does not "
                                     "match. Supported: %08x, loading: %08x\n",
                                     name != nullptr ? name : "", running, hash));
        classesFailed = true;
    }
    if (classesFailed)
    {
        error = FormatToString("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                               "incompatible version. Rebuild the AssetBundle to fix this error.",
                               bundleName.c_str());
        return false;
    }
    // Any value other than 0 is accepted; the number itself is not compared with anything.
    if (bundle.m_RuntimeCompatibility != 0)
        return true;
    error = FormatToString("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                           "version of the Orrin runtime. Rebuild the AssetBundle to fix this error.",
                           bundleName.c_str());
    return false;
}
