/*
 * Loads an asset bundle from its folder in the disk cache as a queued operation. Perform reads the
 * folder's list of names, optionally verifies a checksum, registers the files with the persistent
 * manager and finds or makes the bundle object. FinishOnMainThread then gives a newly made bundle
 * its instance ID and wakes it, publishes that ID and marks the operation done. Failures are left
 * as text in m_Error, and m_Bundle carries the object from one stage to the other, so Perform has
 * to come first.
 */
#include "Runtime/Web/AsyncCachedOrrinWebStream.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Web/AssetBundleLoading.h"
#include "Runtime/Web/Caching.h"
#include "Runtime/Web/FileStreamDiskCache.h"
#include "Runtime/Web/WebFileFormat.h"

#include <atomic>
#include <vector>

namespace
{
constexpr int32_t kCachedCRCBufferSize = 65536;
// The threaded-load bit alone: the bundle object is new, not read from its file.
constexpr AwakeFromLoadMode kAwakeFromLoadThreadedOnly = AwakeFromLoadMode(2);

// One running sum covers the contents of all files in list order, so the order of names matters as
// much as the bytes. A file that cannot be opened adds nothing.
uint32_t ComputeCachedFilesCRC(const std::string& folder, const std::vector<std::string>& names)
{
    uint32_t crc = CRC32Begin();
    std::vector<uint8_t> buffer(kCachedCRCBufferSize);
    for (const std::string& name : names)
    {
        File file;
        const std::string path = JoinPath(folder, name);
        if (!file.Open(path, FileModeRead))
            continue;
        const int32_t length = GetFileLength(path);
        int32_t done = 0;
        // A file of 150000 bytes is read as 65536, 65536 and 18928.
        while (done < length)
        {
            const int32_t read = file.Read(buffer.data(), std::min(kCachedCRCBufferSize, length - done));
            // A file that shrank under us ends the pass, so the sum cannot match and the folder goes.
            if (read <= 0)
                break;
            crc = CRC32Update(crc, buffer.data(), size_t(read));
            done += read;
        }
        file.Close();
    }
    return CRC32Finish(crc);
}
} // namespace

AsyncCachedOrrinWebStream::AsyncCachedOrrinWebStream(const std::string& url, int32_t version, uint32_t expectedCRC)
    : m_Url(url), m_Version(version), m_ExpectedCRC(expectedCRC)
{
}

AsyncCachedOrrinWebStream* AsyncCachedOrrinWebStream::Start(const std::string& url, int32_t version,
                                                            uint32_t expectedCRC)
{
    auto* operation = new AsyncCachedOrrinWebStream(url, version, expectedCRC);
    GetPreloadManager().Enqueue(operation);
    return operation;
}

void AsyncCachedOrrinWebStream::Perform()
{
    Load();
    // Progress reaches 1 after a failed load too; only m_Error tells the two apart.
    SetProgress(1.0f);
}

void AsyncCachedOrrinWebStream::Load()
{
    Caching& cache = GetCachingManager().GetCurrentCache();
    const std::string folder = GetCachePath(cache, GetCacheFolderName(m_Url, m_Version), false);
    if (folder.empty())
    {
        m_Error = "Cannot find cache folder for " + m_Url;
        return;
    }
    std::vector<std::string> names;
    // Names become paths below the folder: one that could leave it, or that the build uses, is no bundle's.
    bool readable = ReadBundleInfoFile(folder, nullptr, &names) && !names.empty();
    // One bad name refuses the whole folder, before any path is built from the list.
    for (const std::string& name : names)
        readable = readable && IsValidCacheEntryName(name) && !IsReservedDataFileName(name);
    if (!readable)
    {
        m_Error = "Could not read __info file.";
        return;
    }
    // The same time goes into the info file and the cache entry, so the two agree on when the
    // folder was last used.
    const int32_t now = GetCachingTime();
    WriteBundleInfoFile(folder, names, now);
    cache.TouchEntry(folder, now);
    // An expected value of 0 turns the check off. It runs before any file is registered, so on a
    // mismatch the folder can be deleted without pulling files from under the manager.
    if (m_ExpectedCRC != 0)
    {
        const uint32_t crc = ComputeCachedFilesCRC(folder, names);
        if (crc != m_ExpectedCRC)
        {
            DeletePathRecursive(folder);
            m_Error = FormatToString(
                "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached AssetBundle",
                m_ExpectedCRC, crc);
            return;
        }
    }
    if (GetPersistentManager() == nullptr)
    {
        m_Error = "Cannot load cached AssetBundle.";
        return;
    }
    PersistentManager& manager = *GetPersistentManager();
    // The lock spans the name checks and the loads, so another thread that takes it cannot
    // register a name between the two. Every way out has to release it.
    manager.Lock();
    for (const std::string& name : names)
    {
        if (manager.IsStreamLoaded(name) || manager.IsFileOpen(name))
        {
            manager.Unlock();
            m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                      "AssetBundle.";
            // Sets a name clash apart from the other load failures, which leave only a text.
            m_NameConflict = true;
            return;
        }
        if (!manager.LoadStream(name, JoinPath(folder, name)))
        {
            manager.Unlock();
            m_Error = "Cannot load cached AssetBundle.";
            return;
        }
    }
    manager.Unlock();
    // names[0] exists because an empty list was refused above.
    m_Bundle = FindOrCreateBundleObject(manager, names[0]);
    if (m_Bundle != nullptr)
        m_Bundle->SetCachedFiles(m_Version, names);
}

AssetBundle* AsyncCachedOrrinWebStream::FindOrCreateBundleObject(PersistentManager& manager,
                                                                 const std::string& firstName)
{
    // A preload table stored first puts the bundle object second.
    const int localID = manager.GetSerializedClassID(firstName, 1) == PreloadData::kClassID ? 2 : 1;
    // With a preload table as object 1 the bundle is sought at 2, otherwise at 1. If the class
    // does not fit or the object cannot be found, a new bundle is made instead.
    if (manager.GetSerializedClassID(firstName, localID) == AssetBundle::kClassID)
    {
        Object* object = FindObjectByIDFromAnyThread(manager.LookupInstanceID(firstName, localID));
        if (object != nullptr && object->IsDerivedFrom(AssetBundle::kClassID))
            return static_cast<AssetBundle*>(object);
    }
    // Made without an ID: it is registered on the main thread.
    return static_cast<AssetBundle*>(AssetBundle::Produce(kMemBaseObject, kCreateObjectUnregistered));
}

// FinishOnMainThread clears m_Bundle, so after a finished operation nothing is deleted here.
AsyncCachedOrrinWebStream::~AsyncCachedOrrinWebStream()
{
    // Performed but never finished on the main thread: a bundle made here has no ID, so nothing else owns it.
    if (m_Bundle != nullptr && m_Bundle->GetInstanceID() == 0)
        DeleteObjectWithoutUnregistering(m_Bundle);
}

void AsyncCachedOrrinWebStream::FinishOnMainThread()
{
    // Integration runs even when the load failed, since m_Bundle is looked at only afterwards.
    if (PersistentManager* manager = GetPersistentManager())
        manager->IntegrateAllThreadedObjects();
    if (m_Bundle != nullptr)
    {
        // ID 0 marks a bundle that was produced unregistered; one that already has an ID is
        // neither renumbered nor woken again here.
        if (m_Bundle->GetInstanceID() == 0)
        {
            m_Bundle->AssignNewInstanceID();
            m_Bundle->AwakeFromLoad(kAwakeFromLoadThreadedOnly);
        }
        // From here on the bundle is reached by its ID. Dropping the pointer ends this operation's
        // claim, which the destructor would otherwise act on.
        m_AssetBundleInstanceID = m_Bundle->GetInstanceID();
        m_Bundle = nullptr;
    }
    // Keeps the writes of the results ahead of the done mark for other threads that watch it.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    MarkDone();
}
