#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Serialize/Persistent/PoolAllocator.h"

// The two-way table between instance IDs and the places of persistent objects, (serialized-file index,
// local ID). The first naming of a place hands out its instance ID, loaded or not, so a reference read from
// a file gets its final ID before its target exists. A file read in one bulk may borrow a contiguous range
// of IDs instead (the preallocated batch), which the maps never hold. No lock: the persistent manager calls
// it under its main lock only.
//
// The loading thread hands out IDs from a range of its own (from kLoaderFirstInstanceID up), every other
// thread from below it: each thread's sequence of namings is fixed by what it does, while the order in which
// the two threads take the lock is not, so one shared counter would number a replayed run differently.
class InstanceIDRemapper
{
public:
    using Place = std::pair<int32_t, int32_t>;

    static constexpr int32_t kLoaderFirstInstanceID = 1 << 30;

    InstanceIDRemapper();
    InstanceIDRemapper(const InstanceIDRemapper&) = delete;
    InstanceIDRemapper& operator=(const InstanceIDRemapper&) = delete;

    // (-1, 0) and false when the ID has no place.
    bool InstanceIDToIdentifier(int instanceID, int32_t& fileIndex, int32_t& localID) const;
    // Hands out the next ID for a new place; 0 for file index -1.
    int IdentifierToInstanceID(int32_t fileIndex, int32_t localID);
    // Forgets every place of the file, appending the IDs that had them in local-ID order.
    void RemoveFile(int32_t fileIndex, std::vector<int>& removedIDs);
    void RemoveInstanceID(int instanceID);
    // The IDs of the file's places whose objects are alive in the object registry.
    void CollectLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int>& ids) const;

    // Lends file f the IDs last + 2 ... last + 2 + 2 * highestLocalID for one bulk read; answers the first,
    // or 0 (no batch) when the range would not fit in 32 bits. Local IDs outside the range map to 0.
    int BeginBatch(int32_t fileIndex, int32_t highestLocalID);
    void EndBatch();
    bool HasBatch() const { return m_BatchFileIndex != -1; }
    bool IsInBatch(int instanceID) const
    {
        return HasBatch() && instanceID >= m_BatchFirst && instanceID <= m_BatchLast;
    }
    int GetBatchFirst() const { return m_BatchFirst; }
    int GetBatchLast() const { return m_BatchLast; }

    // The last ID handed out by the calling thread's range.
    int GetLastInstanceID() const { return CurrentThreadIsLoader() ? m_LastLoaderInstanceID : m_LastInstanceID; }
    // Never lowers it (the range below the loader's).
    void RaiseLastInstanceID(int minimum);
    // Marks the calling thread as the loading thread (or not) for the rest of its life.
    static void SetCurrentThreadIsLoader(bool loader);
    static bool CurrentThreadIsLoader();
    size_t GetPlaceCount() const { return m_PlaceMap.size(); }

private:
    using PlaceMap = std::map<Place, int32_t, std::less<Place>, PoolAllocator<std::pair<const Place, int32_t>>>;
    using IDMap = std::map<int32_t, Place, std::less<int32_t>, PoolAllocator<std::pair<const int32_t, Place>>>;

    FixedBlockPool m_NodePool;
    PlaceMap m_PlaceMap;
    IDMap m_IDMap;
    int32_t m_LastInstanceID;
    int32_t m_LastLoaderInstanceID;
    int32_t m_BatchFirst;
    int32_t m_BatchLast;
    int32_t m_BatchFileIndex;
};
