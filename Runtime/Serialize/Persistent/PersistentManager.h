#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <semaphore>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Serialize/Persistent/PoolAllocator.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Threads/Mutex.h"

class DataChecksumTable;
class DataFileVerifier;
class InstanceIDRemapper;
class LoadedObjectQueues;
class Object;
class SerializedFile;

// Progress of a bulk read, kept by its caller: each object handled is one step towards total.
struct LoadProgress
{
    // Read by other threads while the reading thread writes it.
    std::atomic<float>* progressOut = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;

    void Step();
};

// The refusal of a file that is not there at all.
constexpr const char* kFileMissingRefusal = "the file is missing";

// The one owner of the serialized data files objects are read from. Every file path gets a serialized-file
// index for the whole run; at most one SerializedFile is open per index, opened the first time an object in
// it is needed. For every open file it keeps the translation between the file's own file IDs (0 itself,
// 1 to n its externals) and global indices, and through its instance-ID remapper the translation between
// instance IDs and places (file index, local ID).
//
// Locks: the main lock guards the tables, the remapper and every read; the integration lock the objects
// read on the loading thread that wait for the main thread; the stream-name lock the names of the loaded
// streams. Order: main, then integration, then the object registry; main, then stream-name.
class PersistentManager : public PersistentObjectStore
{
public:
    struct StreamSlot
    {
        SerializedFile* file = nullptr;
        ResourceImageGroup images;
        // Why the file was refused when it was opened on demand; it is not opened again (and so not reported
        // again) until it is loaded as a stream or its slot is cleared.
        std::string refusal;
    };

    explicit PersistentManager(int cacheBlockCount);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // The path table; run under the caller's lock.
    virtual int PathToFileIndex(const ExternalFileReference& reference, bool create) = 0;
    // -1 for an unknown path unless create is set.
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string FileIndexToPathName(int index) = 0;
    virtual ExternalFileReference FileIndexToFileIdentifier(int index) = 0;

    void Lock() { m_MainLock.Lock(); }
    void Unlock() { m_MainLock.Unlock(); }

    // Files and streams.
    // Start-up only. An empty replacement removes the path's remap; a second remap of a path is ignored.
    void SetPathRemap(const std::string& path, const std::string& replacement);
    std::string ResolveFilePath(const std::string& path) const;
    // Start-up only: the data folder's list of what the build wrote, whose files are summed from here on. A file
    // it names is opened only when its bytes match, and so is its streamed resource; files it does not name are
    // opened unchecked.
    void SetDataChecksums(const std::string& folder, const DataChecksumTable& table);
    // Once start-up has opened what it opens: the first listed file that differs from what the build wrote.
    std::string FindDataFileNotAsBuilt();
    // Opens the slot's file on demand; the caller holds the main lock. The reference stays valid until the
    // next path is registered.
    StreamSlot& GetStream(int index);
    // Registers the path and opens its file on demand; the caller holds the main lock.
    SerializedFile* FindLoadedFile(const std::string& path);
    bool IsFileOpen(const std::string& path);
    // Why the file could not be opened ("missing", or its reader's cause); empty when it is open or untried.
    std::string GetFileRefusal(const std::string& path);
    // Opens the file unless it is open: empty when it is, else why it is not (kFileMissingRefusal for none).
    std::string OpenOrGetRefusal(const std::string& path);
    // An asset-bundle file kept on disk, or a file held in the caller's memory blocks (which must outlive
    // the stream). Both come from outside the data folder: their externals may only name built-in or bundle
    // files. A name that already has an open file has it closed first.
    bool LoadStream(const std::string& name, const std::string& filePath);
    bool LoadStreamFromMemory(const std::string& name, uint8_t** blocks, uint32_t size, uint32_t startOffset);
    void UnloadStream(const std::string& name);
    // Takes only the stream-name lock, so any thread may ask while another holds the main lock.
    bool IsStreamLoaded(const std::string& name);
    // Closes every open file that is neither memory-backed nor a loaded stream.
    void UnloadUnusedStreams();
    int GetFileIndexCount() const { return int(m_Streams.size()); }

    // Objects and references.
    int LookupInstanceID(const std::string& path, int localID);
    int GetSerializedClassID(const std::string& path, int localID);
    Object* LoadObjectByInstanceID(int instanceID) override;
    bool ReloadObjectFromDisk(Object* object);
    void DetachObjectFromFile(int instanceID, bool destroy) override;
    bool IsObjectAvailable(int instanceID);
    bool IsInstanceIDLoadable(int instanceID) override { return IsObjectAvailable(instanceID); }
    void CollectLoadedInstanceIDsOfFile(const std::string& path, std::set<int>& ids);
    bool RemoveInstanceIDsOfFile(const std::string& path);
    // In the numbering of the file on top of the active-file stack (the one being read or written).
    int FileReferenceToInstanceID(int fileID, int pathID) override;
    int FileReferenceToInstanceIDInFile(int fileIndex, int fileID, int pathID);
    bool InstanceIDToFileReference(int instanceID, int& fileID, int& pathID) override;
    // After the global managers: persistent IDs from above 10000, run-time IDs from -10000 down.
    void SetupInstanceIDRanges();
    // Instance ID to place; false for run-time objects.
    bool InstanceIDToPlace(int instanceID, int& fileIndex, int& localID);
    InstanceIDRemapper& GetRemapper() { return *m_Remapper; }

    // Reads on the loading thread and integration on the main thread.
    Object* ReadObjectThreaded(int instanceID) override;
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    // Reads the objects of a file (count -1: every loadable one) into pending entries; with preallocate the
    // objects take a contiguous range of IDs that the remapper forgets afterwards (a level's scene objects).
    // instanceIDs, when given, receives the IDs. True when the file could not be opened.
    bool LoadFileCompletelyThreaded(const std::string& path, const int* localIDs, int* instanceIDs, int count,
                                    bool preallocate, LoadProgress* progress);
    // Loading thread: lets the main thread integrate and returns once nothing is pending.
    void WaitUntilIntegrated();
    void MovePendingToQueues(LoadedObjectQueues& queues);
    // Main thread, each frame: integrates finished reads in the order they began, at least one, until the
    // budget in seconds is spent; never waits for the loading thread.
    void IntegrateThreadedObjects(float budgetSeconds);
    void IntegrateAllThreadedObjects();
    Object* TakeThreadLoadedObject(int instanceID);
    Object* FindThreadLoadedObject(int instanceID);
    bool IsThreadLoadedOrPending(int instanceID);
    bool HasPendingIntegration();
    // Objects the per-frame integration may wake now: a reader waits for them. Objects read for a level's
    // queues are pending too but wait for no step. Never blocks on the reading thread's lock when nothing
    // is allowed.
    bool HasIntegrationToDo();
    void AwakeLoadedObjectQueues(LoadedObjectQueues& queues);
    // Enters every queued object into the object registry, queue 0 to 7.
    static void RegisterLoadedObjectQueues(LoadedObjectQueues& queues);
    bool IsIntegrationAllowed();

protected:
    // Registering a path appends one slot and two empty maps.
    void AppendFileIndexSlot();

private:
    using FileIDMap = std::vector<std::pair<int32_t, int32_t>>;
    struct PendingEntry
    {
        int32_t instanceID;
        Object* object;
        bool loadingFinished;
    };
    using PendingList = std::list<PendingEntry, PoolAllocator<PendingEntry>>;
    using PendingMap = std::map<int32_t, PendingList::iterator, std::less<int32_t>,
                                PoolAllocator<std::pair<const int32_t, PendingList::iterator>>>;

    // Empty when the file and its resource images are what the build wrote (or the build named none of them).
    std::string CheckAgainstBuild(const std::string& filePath) const;
    bool OpenFileIntoSlot(int index, const std::string& filePath, bool builtIn);
    bool OpenMemoryFileIntoSlot(int index, const std::string& name, uint8_t** blocks, uint32_t size,
                                uint32_t startOffset);
    void CloseSlot(int index);
    void BuildFileIDMaps(int index);
    void ClearFileIDMaps(int index);
    static int FindInMap(const FileIDMap& map, int32_t key);
    static void SetInMap(FileIDMap& map, int32_t key, int32_t value);
    void AddLoadedStreamName(const std::string& name);
    void RemoveLoadedStreamName(const std::string& name);

    PendingEntry* AddPendingEntry(int instanceID);
    void ReadPendingObject(SerializedFile& file, int localID, int instanceID, bool persistent, LoadProgress* progress);
    // Read on demand, or pending, since a bulk read listed it.
    bool ReadSinceListed(int instanceID);
    void FinishIntegration(const PendingEntry& entry);
    void ZeroLoadedOrPendingIDs(int* instanceIDs, int count);
    void ErasePending(PendingList::iterator it);

    std::vector<StreamSlot> m_Streams;
    std::vector<FileIDMap> m_GlobalToLocal;
    std::vector<FileIDMap> m_LocalToGlobal;
    InstanceIDRemapper* m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemaps;
    std::unique_ptr<DataFileVerifier> m_DataVerifier;
    int m_CacheBlockCount;
    std::deque<int> m_ActiveFiles;
    std::set<std::string> m_LoadedStreamNames;
    Mutex m_MainLock;
    Mutex m_IntegrationLock;
    Mutex m_StreamNameLock;
    // Read without the lock by the per-frame integration, which must never wait.
    std::atomic<bool> m_IntegrationAllowed;
    FixedBlockPool m_PendingListPool;
    FixedBlockPool m_PendingMapPool;
    PendingList m_PendingList;
    PendingMap m_PendingMap;
    // Objects taken off the pending list whose wake (on the main thread, outside the lock) has not returned;
    // under m_IntegrationLock. The reader waits for these too: a wake names objects as it resolves references,
    // and the reader going on beside it would name them in an order that changes from run to run.
    int m_WakesRunning = 0;
    // Released whenever the pending list runs empty with no wake running, so a waiting reader does not sleep
    // past it.
    std::counting_semaphore<> m_PendingDrained{0};
};

// Maps paths with the ASCII letters folded to lower case; reports each path as it was first registered.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int cacheBlockCount);
    ~PathNamePersistentManager() override;

    int PathToFileIndex(const ExternalFileReference& reference, bool create) override;
    int InsertPathName(const std::string& path, bool create) override;
    std::string FileIndexToPathName(int index) override;
    ExternalFileReference FileIndexToFileIdentifier(int index) override;

private:
    std::map<std::string, int32_t> m_PathMap;
    std::vector<std::string> m_Paths;
};

// Creates the process-wide manager and installs it as the object registry's persistent store.
void InitPersistentManager();
void CreatePathNamePersistentManager();
// Null before creation and after deletion.
PersistentManager* GetPersistentManager();
void DeletePersistentManager();
void DestroyPersistentManager();

// The per-frame integration budget for a loading-thread priority, in seconds.
float GetIntegrationBudgetForPriority(int priority);
