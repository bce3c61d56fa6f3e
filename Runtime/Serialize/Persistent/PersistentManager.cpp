/*
 * Opens serialized files on demand and turns paths, instance IDs and file-relative references into
 * one another and into live objects. A path becomes a file index, GetStream opens the slot at that
 * index, and BuildFileIDMaps ties the file's own numbering of its externals to the global indices.
 * Object reads find their place through m_Remapper, keep the file on m_ActiveFiles for the length
 * of the read, then check and awake the result. m_MainLock guards the slots, the maps and the
 * remapper; helpers such as GetStream and FindLoadedFile take no lock themselves and rely on their
 * caller holding it.
 */
#include "Runtime/Serialize/Persistent/PersistentManager.h"

#include <algorithm>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/DataFileVerifier.h"
#include "Runtime/Serialize/Persistent/ActiveFileScope.h"
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/WordUtilities.h"

namespace
{
constexpr int kFileCacheBlockSize = 7168;
constexpr int kPersistentRangeStart = 10000;

PersistentManager* s_PersistentManager = nullptr;

} // namespace

void LoadProgress::Step()
{
    // Progress stops at total. With total 10, scale 0.5 and done 4, the step stores 5 * 0.5 / 10 =
    // 0.25; a total of 0 stores 1 instead of dividing by zero.
    done = done + 1.0f < total ? done + 1.0f : total;
    if (progressOut != nullptr)
        progressOut->store(total == 0.0f ? 1.0f : done * scale / total, std::memory_order_release);
}

PersistentManager::PersistentManager(int cacheBlockCount)
    : m_Remapper(OrrinNew<InstanceIDRemapper>(kMemSerialization)),
      m_CacheBlockCount(cacheBlockCount),
      m_IntegrationAllowed(false),
      m_PendingListPool("Remapper pool", kPersistentPoolBlockSize, kPersistentPoolBubbleSize, kMemPoolAlloc),
      m_PendingMapPool("RemapperMap pool", kPersistentPoolBlockSize, kPersistentPoolBubbleSize, kMemPoolAlloc),
      m_PendingList(PendingList::allocator_type(&m_PendingListPool)),
      m_PendingMap(std::less<int32_t>(), PendingMap::allocator_type(&m_PendingMapPool))
{
}

// The inner block releases m_MainLock before m_IntegrationLock is taken, so the destructor holds
// just one of the two at a time.
PersistentManager::~PersistentManager()
{
    {
        Mutex::AutoLock lock(m_MainLock);
        for (size_t i = 0; i < m_Streams.size(); ++i)
            CloseSlot(int(i));
        OrrinDelete(m_Remapper, kMemSerialization);
        m_Remapper = nullptr;
    }
    Mutex::AutoLock lock(m_IntegrationLock);
    m_PendingMap.clear();
    m_PendingList.clear();
}

void PersistentManager::AppendFileIndexSlot()
{
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// Path remaps and resolution.

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    // m_PathRemaps stays sorted in this case-insensitive order, which the binary searches here and
    // in ResolveFilePath depend on; inserting at the lower_bound position preserves it. An empty
    // replacement removes the entry.
    auto less = [](const std::pair<std::string, std::string>& entry, const std::string& key) {
        return CompareStringIgnoreCase(entry.first, key) < 0;
    };
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path, less);
    const bool present = it != m_PathRemaps.end() && CompareStringIgnoreCase(it->first, path) == 0;
    if (replacement.empty())
    {
        if (present)
            m_PathRemaps.erase(it);
        return;
    }
    if (!present)
        m_PathRemaps.insert(it, std::make_pair(path, replacement));
}

std::string PersistentManager::ResolveFilePath(const std::string& path) const
{
    auto less = [](const std::pair<std::string, std::string>& entry, const std::string& key) {
        return CompareStringIgnoreCase(entry.first, key) < 0;
    };
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path, less);
    if (it != m_PathRemaps.end() && CompareStringIgnoreCase(it->first, path) == 0)
        return it->second;
    return MakeAbsolutePath(path);
}

// Slots and file-ID maps.

int PersistentManager::FindInMap(const FileIDMap& map, int32_t key)
{
    auto it = std::lower_bound(map.begin(), map.end(), key,
                               [](const std::pair<int32_t, int32_t>& entry, int32_t k) { return entry.first < k; });
    return it != map.end() && it->first == key ? it->second : -1;
}

// Overwrites the value of a key already present, so an external listed twice ends up with the
// later of its numbers in m_GlobalToLocal.
void PersistentManager::SetInMap(FileIDMap& map, int32_t key, int32_t value)
{
    auto it = std::lower_bound(map.begin(), map.end(), key,
                               [](const std::pair<int32_t, int32_t>& entry, int32_t k) { return entry.first < k; });
    if (it != map.end() && it->first == key)
        it->second = value;
    else
        map.insert(it, std::make_pair(key, value));
}

// The slot's file must be open. Externals are numbered from 1 in file order, and 0 is the file
// itself: if the externals resolve to global indices 5 and 8, m_LocalToGlobal holds 1 -> 5, 2 -> 8
// and 0 -> index, and m_GlobalToLocal holds the reverse.
void PersistentManager::BuildFileIDMaps(int index)
{
    SerializedFile* file = m_Streams[size_t(index)].file;
    // Registering the externals' paths may grow the tables, so nothing indexes them across the calls.
    const int count = file->GetExternalCount();
    for (int i = 0; i < count; ++i)
    {
        const int global = PathToFileIndex(file->GetExternal(i), true);
        SetInMap(m_GlobalToLocal[size_t(index)], global, i + 1);
        SetInMap(m_LocalToGlobal[size_t(index)], i + 1, global);
    }
    // Set after the loop, so that a file which names itself among its externals still has its own
    // index mapped to 0.
    SetInMap(m_GlobalToLocal[size_t(index)], index, 0);
    SetInMap(m_LocalToGlobal[size_t(index)], 0, index);
}

void PersistentManager::ClearFileIDMaps(int index)
{
    FileIDMap().swap(m_GlobalToLocal[size_t(index)]);
    FileIDMap().swap(m_LocalToGlobal[size_t(index)]);
}

// The slot is emptied before anything is deleted, so a dying file cannot be reached through it.
// The file goes before the images it was initialized with. The reset also clears the refusal, so a
// caller that wants to keep one stores it afterwards.
void PersistentManager::CloseSlot(int index)
{
    StreamSlot& slot = m_Streams[size_t(index)];
    SerializedFile* file = slot.file;
    ResourceImageGroup images = slot.images;
    slot = StreamSlot();
    OrrinDelete(file, kMemSerialization);
    for (ResourceImage* image : images.images)
        OrrinDelete(image, kMemSerialization);
}

void PersistentManager::SetDataChecksums(const std::string& folder, const DataChecksumTable& table)
{
    m_DataVerifier.reset();
    m_DataVerifier = std::make_unique<DataFileVerifier>(folder, table);
}

std::string PersistentManager::FindDataFileNotAsBuilt()
{
    return m_DataVerifier ? m_DataVerifier->FindDifferentFile() : std::string();
}

// Returns an empty string when the file and its resource images may be used, otherwise the first
// problem found. The verifier is asked by the name relative to the base directory, the disk by the
// full path.
std::string PersistentManager::CheckAgainstBuild(const std::string& filePath) const
{
    const std::string name = PathFromBaseDirectory(filePath);
    if (m_DataVerifier)
    {
        const std::string problem = m_DataVerifier->Verify(name);
        if (!problem.empty())
            return problem;
    }
    for (int i = 0; i < ResourceImageGroup::kCount; ++i)
    {
        const std::string extension = GetResourceImageExtension(i);
        const std::string imageName = name + "." + extension;
        const bool listed = m_DataVerifier && m_DataVerifier->IsListed(imageName);
        // An image the build did not write may be absent; one that is there must be a file to read from.
        std::string problem =
            listed ? m_DataVerifier->Verify(imageName) : DataFileKindProblem(filePath + "." + extension);
        if (!listed && problem == kFileMissingRefusal)
            problem.clear();
        if (!problem.empty())
            return FormatToString("its resource file '%s.%s' cannot be used: %s", name.c_str(), extension.c_str(),
                                  problem.c_str());
    }
    return std::string();
}

// On false the slot holds a refusal text and no file, which stops GetStream from trying again. The
// build check runs before the SerializedFile is created, so a failed check leaves nothing to
// close.
bool PersistentManager::OpenFileIntoSlot(int index, const std::string& filePath, bool builtIn)
{
    const std::string damage = CheckAgainstBuild(filePath);
    if (!damage.empty())
    {
        m_Streams[size_t(index)].refusal = damage;
        ErrorString(FormatToString("%s: %s; the file is not loaded.", FileIndexToPathName(index).c_str(),
                                   damage.c_str()));
        return false;
    }
    StreamSlot& slot = m_Streams[size_t(index)];
    slot.file = OrrinNew<SerializedFile>(kMemSerialization);
    for (int i = 0; i < ResourceImageGroup::kCount; ++i)
    {
        const std::string imagePath = filePath + "." + GetResourceImageExtension(i);
        if (FileExists(imagePath))
            slot.images.images[i] =
                OrrinNew<ResourceImage>(kMemSerialization, imagePath, i == ResourceImageGroup::kCount - 1);
    }
    const uint32_t options = builtIn ? uint32_t(kBuiltinResourcesFileOption) : 0u;
    if (!slot.file->InitializeFromFile(filePath, slot.images, kFileCacheBlockSize, m_CacheBlockCount, options, 0))
    {
        // Copied before CloseSlot deletes the file that supplied the text, and stored in the slot
        // after it, because CloseSlot resets the refusal too.
        const std::string refusal = slot.file->GetLoadError().empty() ? "it could not be read" : slot.file->GetLoadError();
        CloseSlot(index);
        // Said once: the slot keeps the refusal and is not opened again.
        m_Streams[size_t(index)].refusal = refusal;
        ErrorString(FormatToString("%s: %s; the file is not loaded.", FileIndexToPathName(index).c_str(),
                                   refusal.c_str()));
        return false;
    }
    return true;
}

// Returns the slot with or without a file, so callers test its file pointer. A stored refusal ends
// further attempts until the slot is reset, whereas an empty path name or a file absent from disk
// stores nothing and is tried again on the next call.
PersistentManager::StreamSlot& PersistentManager::GetStream(int index)
{
    if (m_Streams[size_t(index)].file != nullptr || !m_Streams[size_t(index)].refusal.empty())
        return m_Streams[size_t(index)];
    const std::string path = FileIndexToPathName(index);
    if (path.empty())
        return m_Streams[size_t(index)];
    const std::string filePath = ResolveFilePath(path);
    if (!FileExists(filePath))
        return m_Streams[size_t(index)];
    if (OpenFileIntoSlot(index, filePath, IsBuiltinResourcePath(path)))
        BuildFileIDMaps(index);
    return m_Streams[size_t(index)];
}

SerializedFile* PersistentManager::FindLoadedFile(const std::string& path)
{
    const int index = InsertPathName(path, true);
    if (index == -1)
        return nullptr;
    return GetStream(index).file;
}

// Opens nothing: an open file has no refusal, a failed one gives its stored text, and one not yet
// tried is judged by the kind of file at its resolved path. An empty answer is therefore no proof
// that the file can be read, and OpenOrGetRefusal supplies a text of its own for that case.
std::string PersistentManager::GetFileRefusal(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return "it is not known to the player";
    const StreamSlot& slot = m_Streams[size_t(index)];
    if (slot.file != nullptr)
        return std::string();
    if (!slot.refusal.empty())
        return slot.refusal;
    return DataFileKindProblem(ResolveFilePath(path));
}

std::string PersistentManager::OpenOrGetRefusal(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    if (FindLoadedFile(path) != nullptr)
        return std::string();
    const std::string refusal = GetFileRefusal(path);
    return refusal.empty() ? "it could not be read" : refusal;
}

bool PersistentManager::IsFileOpen(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    return index != -1 && m_Streams[size_t(index)].file != nullptr;
}

// The names have a lock of their own, so IsStreamLoaded can answer while another thread holds
// m_MainLock.
void PersistentManager::AddLoadedStreamName(const std::string& name)
{
    Mutex::AutoLock lock(m_StreamNameLock);
    m_LoadedStreamNames.insert(name);
}

void PersistentManager::RemoveLoadedStreamName(const std::string& name)
{
    Mutex::AutoLock lock(m_StreamNameLock);
    m_LoadedStreamNames.erase(name);
}

// Registers name as the path but reads from filePath as given, with neither ResolveFilePath nor
// the build check, and without resource images. A file already open under the name is closed
// first, so it is gone even when the new load fails. Failure stores no refusal.
bool PersistentManager::LoadStream(const std::string& name, const std::string& filePath)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(name, true);
    if (index == -1)
        return false;
    if (m_Streams[size_t(index)].file != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        // The old file would otherwise be dropped without being destroyed, and its maps would mix with the
        // new file's.
        CloseSlot(index);
        ClearFileIDMaps(index);
        RemoveLoadedStreamName(name);
    }
    if (!FileExists(filePath))
        return false;
    StreamSlot& slot = m_Streams[size_t(index)];
    slot.file = OrrinNew<SerializedFile>(kMemSerialization);
    if (!slot.file->InitializeFromFile(filePath, slot.images, kFileCacheBlockSize, m_CacheBlockCount,
                                       kSerializedFileBaseOption, 0) ||
        !CheckExternalsOfOutsideFile(*slot.file, name))
    {
        CloseSlot(index);
        return false;
    }
    // This mark makes UnloadUnusedStreams pass over the file.
    slot.file->SetStreamLoaded(true);
    BuildFileIDMaps(index);
    AddLoadedStreamName(name);
    return true;
}

bool PersistentManager::LoadStreamFromMemory(const std::string& name, uint8_t** blocks, uint32_t size,
                                             uint32_t startOffset)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(name, true);
    if (index == -1)
        return false;
    if (m_Streams[size_t(index)].file != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        CloseSlot(index);
        ClearFileIDMaps(index);
        RemoveLoadedStreamName(name);
    }
    StreamSlot& slot = m_Streams[size_t(index)];
    slot.file = OrrinNew<SerializedFile>(kMemSerialization);
    uint32_t options = kSerializedFileBaseOption;
    if (IsBuiltinResourcePath(name))
        options |= kBuiltinResourcesFileOption;
    if (!slot.file->InitializeFromMemoryBlocks(ResolveFilePath(name), blocks, size, startOffset, options) ||
        !CheckExternalsOfOutsideFile(*slot.file, name))
    {
        CloseSlot(index);
        return false;
    }
    BuildFileIDMaps(index);
    AddLoadedStreamName(name);
    return true;
}

// The path keeps its file index and m_Remapper keeps the IDs of its objects, so earlier references
// stay meaningful if a file is loaded under the name again. RemoveInstanceIDsOfFile is the call
// that forgets those IDs.
void PersistentManager::UnloadStream(const std::string& name)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(name, false);
    if (index == -1 || m_Streams[size_t(index)].file == nullptr)
        return;
    CloseSlot(index);
    ClearFileIDMaps(index);
    RemoveLoadedStreamName(name);
}

bool PersistentManager::IsStreamLoaded(const std::string& name)
{
    Mutex::AutoLock lock(m_StreamNameLock);
    return m_LoadedStreamNames.count(name) != 0;
}

void PersistentManager::UnloadUnusedStreams()
{
    Mutex::AutoLock lock(m_MainLock);
    int unloaded = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Streams.size(); ++i)
    {
        SerializedFile* file = m_Streams[i].file;
        if (file == nullptr)
            continue;
        // GetStream can reopen the other files from their paths on next use; one read from memory
        // blocks or from a separately given filePath could not be found again that way.
        if (file->IsMemoryBacked() || file->IsStreamLoaded())
        {
            ++kept;
            continue;
        }
        CloseSlot(int(i));
        ClearFileIDMaps(int(i));
        ++unloaded;
    }
    // A memory report for the developer, not a line of the run's.
    LogPrintfDiagnostic("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                        unloaded, kept, 0);
}

// Objects and references.

bool PersistentManager::InstanceIDToPlace(int instanceID, int& fileIndex, int& localID)
{
    Mutex::AutoLock lock(m_MainLock);
    int32_t f = -1;
    int32_t l = 0;
    const bool found = m_Remapper->InstanceIDToIdentifier(instanceID, f, l);
    fileIndex = f;
    localID = l;
    return found && f != -1;
}

// Names a place without opening the file or checking that the object exists, so a nonzero ID does
// not promise that loading will succeed. An unknown path is registered.
int PersistentManager::LookupInstanceID(const std::string& path, int localID)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    if (index == -1)
        return 0;
    return m_Remapper->IdentifierToInstanceID(index, localID);
}

int PersistentManager::GetSerializedClassID(const std::string& path, int localID)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    if (index == -1)
        return -1;
    SerializedFile* file = GetStream(index).file;
    if (file == nullptr || !file->IsObjectAvailable(localID))
        return -1;
    return file->GetClassIDOfObject(localID);
}

// An object already read by threaded loading is taken from there first; when none comes back, it
// is read from its file here. Null means that the ID has no place, its file does not open or the
// read produced nothing.
Object* PersistentManager::LoadObjectByInstanceID(int instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    if (IsThreadLoadedOrPending(instanceID))
    {
        if (Object* object = TakeThreadLoadedObject(instanceID))
            return object;
    }
    int32_t fileIndex = -1;
    int32_t localID = 0;
    if (!m_Remapper->InstanceIDToIdentifier(instanceID, fileIndex, localID) || fileIndex == -1)
        return nullptr;
    SerializedFile* file = GetStream(fileIndex).file;
    if (file == nullptr)
        return nullptr;
    Object* object = nullptr;
    {
        // The scope ends with the read, so the consistency check and the awake run without this
        // file on the stack.
        ActiveFileScope active(m_ActiveFiles, fileIndex);
        file->ReadObject(localID, instanceID, kCreateObjectRegistered, true, nullptr, nullptr, object);
    }
    if (object == nullptr)
        return nullptr;
    // Taken before the check and the awake, so that a deletion during either shows as a changed
    // count. The pointer may then dangle, and the object is looked up again by ID, which gives
    // null if it is gone.
    const uint64_t deletionsBefore = ObjectDeletionCount.load(std::memory_order_relaxed);
    {
        ConsistencyRepairScope repairs;
        object->CheckConsistency();
        AwakeObjectFromLoad(object, nullptr, kDidLoadFromDisk);
    }
    // The repairs of its own check may have removed it.
    if (ObjectDeletionCount.load(std::memory_order_relaxed) != deletionsBefore)
        return FindLoadedObject(instanceID);
    return object;
}

bool PersistentManager::ReloadObjectFromDisk(Object* object)
{
    if (object == nullptr)
        return false;
    Mutex::AutoLock lock(m_MainLock);
    int32_t fileIndex = -1;
    int32_t localID = 0;
    if (!m_Remapper->InstanceIDToIdentifier(object->GetInstanceID(), fileIndex, localID))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = fileIndex != -1 ? GetStream(fileIndex).file : nullptr;
    if (file == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    // ReadObject gets the live object through slot, under the instance ID it already has, and may
    // change the pointer; the check and the awake therefore use slot.
    Object* slot = object;
    {
        ActiveFileScope active(m_ActiveFiles, fileIndex);
        file->ReadObject(localID, object->GetInstanceID(), kCreateObjectRegistered, true, nullptr, nullptr, slot);
    }
    if (slot != nullptr)
    {
        ConsistencyRepairScope repairs;
        slot->CheckConsistency();
        AwakeObjectFromLoad(slot, nullptr, kDidLoadFromDisk);
    }
    return true;
}

void PersistentManager::DetachObjectFromFile(int instanceID, bool destroy)
{
    Object* live = FindLoadedObject(instanceID);
    if (live != nullptr && !live->IsPersistent())
        return;
    Mutex::AutoLock lock(m_MainLock);
    // This has to come before RemoveInstanceID, which erases the mapping that leads to the file
    // and local ID. GetStream may open the file just to set the mark.
    if (destroy)
    {
        int32_t fileIndex = -1;
        int32_t localID = 0;
        if (m_Remapper->InstanceIDToIdentifier(instanceID, fileIndex, localID) && fileIndex != -1)
            if (SerializedFile* file = GetStream(fileIndex).file)
                file->MarkObjectDestroyed(localID);
    }
    m_Remapper->RemoveInstanceID(instanceID);
    if (live != nullptr)
        live->SetIsPersistent(false);
}

// Creates no object, though it may open the file: unless threaded loading has the ID, the file
// must contain the object and its class must be registered and not abstract.
bool PersistentManager::IsObjectAvailable(int instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    if (IsThreadLoadedOrPending(instanceID))
        return true;
    int32_t fileIndex = -1;
    int32_t localID = 0;
    if (!m_Remapper->InstanceIDToIdentifier(instanceID, fileIndex, localID) || fileIndex == -1)
        return false;
    SerializedFile* file = GetStream(fileIndex).file;
    if (file == nullptr || !file->IsObjectAvailable(localID))
        return false;
    const ClassRecord* record = ClassRegistry::FindClass(file->GetClassIDOfObject(localID));
    return record != nullptr && !record->isAbstract;
}

void PersistentManager::CollectLoadedInstanceIDsOfFile(const std::string& path, std::set<int>& ids)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index != -1)
        m_Remapper->CollectLoadedInstanceIDsOfFile(index, ids);
}

bool PersistentManager::RemoveInstanceIDsOfFile(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return false;
    std::vector<int> removed;
    m_Remapper->RemoveFile(index, removed);
    return true;
}

// Path ID 0 is the null reference and file ID 0 the file itself, so just the externals need the
// table. If m_LocalToGlobal of file 3 holds 2 -> 8, the pair (2, 15) read in file 3 names local ID
// 15 of file 8.
int PersistentManager::FileReferenceToInstanceIDInFile(int fileIndex, int fileID, int pathID)
{
    if (pathID == 0)
        return 0;
    int target = fileIndex;
    if (fileID != 0)
    {
        if (fileIndex < 0 || size_t(fileIndex) >= m_LocalToGlobal.size())
            return 0;
        target = FindInMap(m_LocalToGlobal[size_t(fileIndex)], fileID);
        if (target == -1)
            return 0;
    }
    return m_Remapper->IdentifierToInstanceID(target, pathID);
}

int PersistentManager::FileReferenceToInstanceID(int fileID, int pathID)
{
    // Only a read pushes an active file; without one there is no numbering to read the pair in.
    if (m_ActiveFiles.empty())
        return 0;
    return FileReferenceToInstanceIDInFile(m_ActiveFiles.back(), fileID, pathID);
}

// The inverse of FileReferenceToInstanceID, numbered against the file on top of the stack. On
// false the pair stays (0, 0), the null reference.
bool PersistentManager::InstanceIDToFileReference(int instanceID, int& fileID, int& pathID)
{
    fileID = 0;
    pathID = 0;
    int32_t global = -1;
    int32_t localID = 0;
    if (instanceID == 0 || m_ActiveFiles.empty() || !m_Remapper->InstanceIDToIdentifier(instanceID, global, localID) ||
        global == -1)
        return false;
    const int active = m_ActiveFiles.back();
    int local = FindInMap(m_GlobalToLocal[size_t(active)], global);
    if (local == -1)
    {
        SerializedFile* file = m_Streams[size_t(active)].file;
        if (file == nullptr)
            return false;
        // A target that the active file does not list yet becomes its next external. With two
        // listed before, the count is now 3, and 3 is the new file ID. Both maps get the pair, so
        // the reference can be read back.
        file->AddExternalReference(FileIndexToFileIdentifier(global));
        local = file->GetExternalCount();
        SetInMap(m_GlobalToLocal[size_t(active)], global, local);
        SetInMap(m_LocalToGlobal[size_t(active)], local, global);
    }
    fileID = local;
    pathID = localID;
    return true;
}

void PersistentManager::SetupInstanceIDRanges()
{
    Mutex::AutoLock lock(m_MainLock);
    // Moves the range below the loader's up to at least kPersistentRangeStart, so the next new
    // place named outside the loading thread gets 10002 or higher. The loader's counter is not
    // touched.
    m_Remapper->RaiseLastInstanceID(kPersistentRangeStart);
    Object::StartPersistentInstanceIDRange();
}

// The process-wide manager.

void InitPersistentManager()
{
    if (s_PersistentManager != nullptr)
        return;
    // Allocation and construction are separate steps, so DeletePersistentManager undoes them
    // separately: an explicit destructor call, then LabeledFree with the same label.
    void* memory = LabeledMalloc(sizeof(PathNamePersistentManager), 16, kMemManager, 0, __FILE__, __LINE__);
    s_PersistentManager = new (memory) PathNamePersistentManager(2);
    SetPersistentObjectStore(s_PersistentManager);
}

void CreatePathNamePersistentManager()
{
    InitPersistentManager();
}

PersistentManager* GetPersistentManager()
{
    return s_PersistentManager;
}

void DeletePersistentManager()
{
    if (s_PersistentManager == nullptr)
        return;
    if (GetPersistentObjectStore() == s_PersistentManager)
        SetPersistentObjectStore(nullptr);
    PersistentManager* manager = s_PersistentManager;
    // Cleared before the destructor runs, so GetPersistentManager gives null during teardown
    // instead of a half-destroyed manager.
    s_PersistentManager = nullptr;
    manager->~PersistentManager();
    LabeledFree(manager, kMemManager);
}

void DestroyPersistentManager()
{
    DeletePersistentManager();
}
