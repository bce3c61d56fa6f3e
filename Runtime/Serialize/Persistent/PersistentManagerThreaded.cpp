/*
 * Carries objects from the thread that reads them to the one that registers and wakes them. A read
 * appends a pending entry, lets the file fill in its object, runs ThreadAwake and only then marks
 * the entry finished. WaitUntilIntegrated opens a gate through which IntegrateThreadedObjects
 * takes finished entries from the front within a time budget; alternatively the whole list moves
 * into queues that are woken together. The pending list, its map and the count of running wakes
 * change under the integration lock, while the main lock covers whole reads.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <unordered_set>

#include "Platform/System/PlatformClock.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Serialize/Persistent/ActiveFileScope.h"
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"
#include "Runtime/Serialize/Persistent/IntegrationWakeHook.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// Reads on the loading thread and their integration on the main thread.

namespace
{
// In seconds. Bounds each sleep of a waiting reader, which matters when MovePendingToQueues
// empties the list, since that releases no permit.
constexpr double kWaitForIntegrationSleep = 0.1;

std::atomic<IntegrationWakeHook> s_WakeHook{nullptr};
std::atomic<void*> s_WakeHookData{nullptr};
} // namespace

void SetIntegrationWakeHook(IntegrationWakeHook hook, void* userData)
{
    // The hook is stored last, so a waiter that loads the new hook with acquire also sees the user
    // data stored before it.
    s_WakeHook.store(nullptr, std::memory_order_release);
    s_WakeHookData.store(userData, std::memory_order_release);
    s_WakeHook.store(hook, std::memory_order_release);
}

float GetIntegrationBudgetForPriority(int priority)
{
    switch (ThreadPriority(priority))
    {
        case ThreadPriority::Low: return 0.002f;
        case ThreadPriority::BelowNormal: return 0.004f;
        case ThreadPriority::Normal: return 0.010f;
        case ThreadPriority::High: return 0.050f;
    }
    return 0.004f;
}

// The returned pointer is used after the lock is gone. List nodes stay put when others come and
// go, and the integration leaves an entry alone until loadingFinished is set.
PersistentManager::PendingEntry* PersistentManager::AddPendingEntry(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    m_PendingList.push_back(PendingEntry{instanceID, nullptr, false});
    PendingList::iterator entry = std::prev(m_PendingList.end());
    m_PendingMap[instanceID] = entry;
    return &*entry;
}

// The caller holds the integration lock. With ID 12 pending twice, the map points at the second
// entry, so erasing the first must leave the map alone or lookups of 12 would fail.
void PersistentManager::ErasePending(PendingList::iterator it)
{
    PendingMap::iterator mapped = m_PendingMap.find(it->instanceID);
    // A later entry for the same ID owns the map slot.
    if (mapped != m_PendingMap.end() && mapped->second == it)
        m_PendingMap.erase(mapped);
    m_PendingList.erase(it);
}

void PersistentManager::ReadPendingObject(SerializedFile& file, int localID, int instanceID, bool persistent,
                                          LoadProgress* progress)
{
    PendingEntry* entry = AddPendingEntry(instanceID);
    // The entry holds the object as soon as it exists, so a reference back to it read during its own read
    // finds it instead of reading it a second time.
    file.ReadObject(localID, instanceID, kCreateObjectUnregistered, persistent, nullptr, nullptr, entry->object);
    Object* object = entry->object;
    if (progress != nullptr)
        progress->Step();
    // ThreadAwake has to end before the entry is marked finished, since the main thread may wake
    // the object right after. An entry whose object stayed null is marked too, or it would block
    // the front of the list.
    if (object != nullptr)
        object->ThreadAwake();
    Mutex::AutoLock lock(m_IntegrationLock);
    // Once the lock is released another thread may erase the entry, so nothing may touch it after
    // this.
    entry->loadingFinished = true;
}

Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    // A pending object is returned even while half read, which ends the recursion when two objects
    // refer to each other.
    if (Object* pending = FindThreadLoadedObject(instanceID))
        return pending;
    int32_t fileIndex = -1;
    int32_t localID = 0;
    if (!m_Remapper->InstanceIDToIdentifier(instanceID, fileIndex, localID) || fileIndex == -1)
        return nullptr;
    SerializedFile* file = GetStream(fileIndex).file;
    if (file == nullptr)
        return nullptr;
    // References met during the read are numbered by the file on top of this stack, so the
    // object's own file must stay there until the read ends.
    ActiveFileScope active(m_ActiveFiles, fileIndex);
    PendingEntry* entry = AddPendingEntry(instanceID);
    // An object reached by reference during a preallocated load is read as non-persistent, like
    // those the load reads directly.
    const bool persistent = !m_Remapper->IsInBatch(instanceID);
    file->ReadObject(localID, instanceID, kCreateObjectUnregistered, persistent, nullptr, nullptr, entry->object);
    Object* object = entry->object;
    if (object != nullptr)
        object->ThreadAwake();
    Mutex::AutoLock integration(m_IntegrationLock);
    entry->loadingFinished = true;
    return object;
}

void PersistentManager::ZeroLoadedOrPendingIDs(int* instanceIDs, int count)
{
    {
        // Pending entries are checked before the registry because integration moves objects that
        // way, registering them under this same lock. One that moves in between is still caught by
        // the second check.
        Mutex::AutoLock lock(m_IntegrationLock);
        std::unordered_set<int> pending;
        pending.reserve(m_PendingList.size());
        for (const PendingEntry& entry : m_PendingList)
            pending.insert(entry.instanceID);
        for (int i = 0; i < count; ++i)
            if (pending.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
    }
    LockObjectRegistry();
    ZeroLoadedInstanceIDs(instanceIDs, count);
    UnlockObjectRegistry();
}

void PersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    Mutex::AutoLock lock(m_MainLock);
    std::vector<int> ids(instanceIDs, instanceIDs + count);
    ZeroLoadedOrPendingIDs(ids.data(), count);
    for (int id : ids)
    {
        int32_t fileIndex = -1;
        int32_t localID = 0;
        SerializedFile* file = nullptr;
        if (id != 0 && m_Remapper->InstanceIDToIdentifier(id, fileIndex, localID) && fileIndex != -1)
            file = GetStream(fileIndex).file;
        // Every ID gives one progress step, whether it is skipped here, skipped as already read or
        // passed to ReadPendingObject.
        if (file == nullptr)
        {
            if (progress != nullptr)
                progress->Step();
            continue;
        }
        if (ReadSinceListed(id))
        {
            if (progress != nullptr)
                progress->Step();
            continue;
        }
        ActiveFileScope active(m_ActiveFiles, fileIndex);
        ReadPendingObject(*file, localID, id, true, progress);
    }
}

bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const int* localIDs, int* instanceIDs,
                                                   int count, bool preallocate, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    if (index == -1)
        return true;
    SerializedFile* file = GetStream(index).file;
    if (file == nullptr)
        return true;

    std::vector<int> ownLocalIDs;
    // With -1 the file supplies the list and localIDs may be null. Only this branch adds to the
    // total; for an explicit list the caller has to.
    if (count == -1)
    {
        file->CollectLoadableObjectIDs(ownLocalIDs);
        localIDs = ownLocalIDs.data();
        count = int(ownLocalIDs.size());
        if (progress != nullptr)
            progress->total += float(count);
    }
    std::vector<int> ids(size_t(std::max(count, 0)), 0);

    bool batch = false;
    if (preallocate)
    {
        int highest = 0;
        for (int i = 0; i < count; ++i)
            highest = std::max(highest, localIDs[i]);
        const int first = m_Remapper->BeginBatch(index, highest);
        batch = first != 0;
        if (!batch)
            ErrorString(FormatToString("The local identifiers of '%s' do not fit a range of instance IDs; its objects "
                                       "are loaded one by one.",
                                       path.c_str()));
        // IDs go up in twos: with first at 20000, local IDs 1 and 4 become 20002 and 20008. A 0
        // makes the read loop skip the object but still step the progress.
        for (int i = 0; batch && i < count; ++i)
            // A negative identifier would land on an ID below the range, which another object owns.
            ids[size_t(i)] = localIDs[i] >= 0 ? first + 2 * localIDs[i] : 0;
    }
    // Also the fallback when no range was available. Objects already loaded or pending become 0,
    // and instanceIDs receives those zeros.
    if (!batch)
    {
        for (int i = 0; i < count; ++i)
            ids[size_t(i)] = m_Remapper->IdentifierToInstanceID(index, localIDs[i]);
        ZeroLoadedOrPendingIDs(ids.data(), count);
    }

    {
        ActiveFileScope active(m_ActiveFiles, index);
        for (int i = 0; i < count; ++i)
        {
            if (ids[size_t(i)] == 0 || ReadSinceListed(ids[size_t(i)]))
            {
                if (progress != nullptr)
                    progress->Step();
                continue;
            }
            ReadPendingObject(*file, localIDs[i], ids[size_t(i)], !batch, progress);
        }
    }
    // Ends only after the last read, because ReadObjectThreaded asks IsInBatch about objects
    // pulled in by references.
    if (batch)
        m_Remapper->EndBatch();
    if (instanceIDs != nullptr)
        std::copy(ids.begin(), ids.end(), instanceIDs);
    return false;
}

bool PersistentManager::IsIntegrationAllowed()
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return m_IntegrationAllowed;
}

void PersistentManager::WaitUntilIntegrated()
{
    {
        Mutex::AutoLock lock(m_IntegrationLock);
        m_IntegrationAllowed = true;
    }
    // The gate must be open before the hook runs, or an integration it sets off would return at
    // once.
    if (IntegrationWakeHook hook = s_WakeHook.load(std::memory_order_acquire))
        hook(s_WakeHookData.load(std::memory_order_acquire));
    // The list and the wake count decide, not the semaphore: a permit left from an earlier drain
    // only costs an extra pass.
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_IntegrationLock);
            if (m_PendingList.empty() && m_WakesRunning == 0)
                break;
        }
        (void)m_PendingDrained.try_acquire_for(std::chrono::duration<double>(kWaitForIntegrationSleep));
    }
    // With the gate closed, objects read next stay pending until the next wait.
    Mutex::AutoLock lock(m_IntegrationLock);
    m_IntegrationAllowed = false;
}

// Entered with the integration lock held and left with it released. The entry must be a copy, as
// its list node is already gone.
void PersistentManager::FinishIntegration(const PendingEntry& entry)
{
    if (entry.object != nullptr)
    {
        LockObjectRegistry();
        RegisterLoadedObject(entry.object);
        UnlockObjectRegistry();
    }
    // Raised before unlocking, so a waiting reader cannot take an empty list for finished work.
    ++m_WakesRunning;
    m_IntegrationLock.Unlock();
    if (entry.object != nullptr)
    {
        ConsistencyRepairScope repairs;
        entry.object->CheckConsistency();
        entry.object->AwakeFromLoad(kDidLoadThreaded);
    }
    Mutex::AutoLock lock(m_IntegrationLock);
    // If a wake takes another object through TakeThreadLoadedObject, the count reaches 2; the
    // inner finish drops it to 1 and releases nothing, the outer one drops it to 0 and releases
    // the reader.
    if (--m_WakesRunning == 0 && m_PendingList.empty())
        m_PendingDrained.release();
}

void PersistentManager::IntegrateThreadedObjects(float budgetSeconds)
{
    if (!m_IntegrationAllowed || !m_IntegrationLock.TryLock())
        return;
    // Tested again under the lock, since the gate may have closed after the first look.
    if (m_PendingList.empty() || !m_IntegrationAllowed)
    {
        m_IntegrationLock.Unlock();
        return;
    }
    const double start = GetTimeSinceStartup();
    const double budget = budgetSeconds;
    for (;;)
    {
        const PendingEntry entry = m_PendingList.front();
        // An unfinished front entry ends the pass instead of being skipped, which keeps the wakes
        // in the order the reads began.
        if (!entry.loadingFinished)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationLock.Unlock();
            return;
        }
        ErasePending(m_PendingList.begin());
        FinishIntegration(entry);
        if (!m_IntegrationAllowed || !m_IntegrationLock.TryLock())
            return;
        // Tested after an object is done, so one is integrated whatever the budget. With 0.010 and
        // objects of 4 ms each, 4 and 8 ms go on and 12 ms stops after the third.
        if (m_PendingList.empty() || GetTimeSinceStartup() - start > budget)
        {
            m_IntegrationLock.Unlock();
            return;
        }
    }
}

// Integrates one object out of turn on the calling thread. Null means it was not pending, not
// finished, or never created.
Object* PersistentManager::TakeThreadLoadedObject(int instanceID)
{
    m_IntegrationLock.Lock();
    PendingMap::iterator found = m_PendingMap.find(instanceID);
    if (found == m_PendingMap.end())
    {
        m_IntegrationLock.Unlock();
        return nullptr;
    }
    if (!found->second->loadingFinished)
    {
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        m_IntegrationLock.Unlock();
        return nullptr;
    }
    const PendingEntry entry = *found->second;
    ErasePending(found->second);
    FinishIntegration(entry);
    return entry.object;
}

// Null covers both an ID that is not pending and one whose object does not exist yet;
// IsThreadLoadedOrPending tells them apart.
Object* PersistentManager::FindThreadLoadedObject(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    PendingMap::iterator found = m_PendingMap.find(instanceID);
    return found != m_PendingMap.end() ? found->second->object : nullptr;
}

bool PersistentManager::IsThreadLoadedOrPending(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return m_PendingMap.count(instanceID) != 0;
}

bool PersistentManager::ReadSinceListed(int instanceID)
{
    // A reference followed while an earlier object was read (a script field asks for its target's instance)
    // reads its target on demand; reading that one again would make a second object under the same ID.
    return FindLoadedObjectLocked(instanceID) != nullptr || IsThreadLoadedOrPending(instanceID);
}

bool PersistentManager::HasIntegrationToDo()
{
    return m_IntegrationAllowed.load(std::memory_order_acquire) && HasPendingIntegration();
}

// Looks at the list alone, so it can be false while the last wake still runs and
// WaitUntilIntegrated keeps waiting.
bool PersistentManager::HasPendingIntegration()
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return !m_PendingList.empty();
}

// Takes entries finished or not, so no read may be under way: clearing the list frees the node a
// reader still writes to.
void PersistentManager::MovePendingToQueues(LoadedObjectQueues& queues)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    queues.Reserve(m_PendingList.size());
    for (const PendingEntry& entry : m_PendingList)
        if (entry.object != nullptr)
            queues.Add(entry.object);
    m_PendingMap.clear();
    m_PendingList.clear();
}

void PersistentManager::RegisterLoadedObjectQueues(LoadedObjectQueues& queues)
{
    queues.RegisterAllInIDMap();
}

void PersistentManager::AwakeLoadedObjectQueues(LoadedObjectQueues& queues)
{
    queues.AwakeAllSortedByID(kDidLoadThreaded);
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    LoadedObjectQueues queues;
    MovePendingToQueues(queues);
    // Every object is findable before the first awake, so an awake can reach the others of its load.
    RegisterLoadedObjectQueues(queues);
    // The whole load is checked before the first wake, whereas FinishIntegration checks and wakes
    // one object at a time.
    queues.CheckConsistencyAll();
    AwakeLoadedObjectQueues(queues);
}
