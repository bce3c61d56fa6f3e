/*
 * Numbers the places of persistent objects and answers lookups in both directions. New IDs climb
 * in steps of two from one of two counters, picked by a thread-local flag. m_PlaceMap and m_IDMap
 * mirror each other, so insertions and removals touch both. While a batch is lent, its IDs are
 * computed from the range bounds and bypass the maps, so they stop resolving after EndBatch.
 */
#include "Runtime/Serialize/Persistent/InstanceIDRemapper.h"

#include <limits>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
thread_local bool t_IsLoader = false;
}

void InstanceIDRemapper::SetCurrentThreadIsLoader(bool loader)
{
    t_IsLoader = loader;
}

bool InstanceIDRemapper::CurrentThreadIsLoader()
{
    return t_IsLoader;
}

// m_NodePool is declared ahead of both maps, so it exists before their allocators take its address
// and outlives their nodes. Starting the loader's counter at kLoaderFirstInstanceID - 2 makes its
// first ID exactly kLoaderFirstInstanceID.
InstanceIDRemapper::InstanceIDRemapper()
    : m_NodePool("Remapper pool", kPersistentPoolBlockSize, kPersistentPoolBubbleSize, kMemPoolAlloc),
      m_PlaceMap(std::less<Place>(), PlaceMap::allocator_type(&m_NodePool)),
      m_IDMap(std::less<int32_t>(), IDMap::allocator_type(&m_NodePool)),
      m_LastInstanceID(0),
      m_LastLoaderInstanceID(kLoaderFirstInstanceID - 2),
      m_BatchFirst(0),
      m_BatchLast(0),
      m_BatchFileIndex(-1)
{
}

bool InstanceIDRemapper::InstanceIDToIdentifier(int instanceID, int32_t& fileIndex, int32_t& localID) const
{
    if (IsInBatch(instanceID))
    {
        fileIndex = m_BatchFileIndex;
        localID = (instanceID - m_BatchFirst) / 2;
        return true;
    }
    IDMap::const_iterator found = m_IDMap.find(instanceID);
    if (found == m_IDMap.end())
    {
        fileIndex = -1;
        localID = 0;
        return false;
    }
    fileIndex = found->second.first;
    localID = found->second.second;
    return true;
}

int InstanceIDRemapper::IdentifierToInstanceID(int32_t fileIndex, int32_t localID)
{
    if (fileIndex == -1)
        return 0;
    if (HasBatch() && fileIndex == m_BatchFileIndex)
    {
        // Outside the lent range the ID would be one that belongs, or will belong, to another object.
        if (localID < 0 || localID > (m_BatchLast - m_BatchFirst) / 2)
            return 0;
        // With m_BatchFirst 102 and m_BatchLast 112, local ID 3 becomes 108, and
        // InstanceIDToIdentifier turns 108 back into (108 - 102) / 2 = 3.
        return m_BatchFirst + 2 * localID;
    }
    PlaceMap::iterator found = m_PlaceMap.find(Place(fileIndex, localID));
    if (found != m_PlaceMap.end())
        return found->second;
    const bool loader = CurrentThreadIsLoader();
    int32_t& last = loader ? m_LastLoaderInstanceID : m_LastInstanceID;
    const int64_t ceiling = loader ? int64_t(std::numeric_limits<int32_t>::max()) : int64_t(kLoaderFirstInstanceID);
    // The sum is taken in 64 bits so that it cannot overflow near the top of the loader's range.
    if (int64_t(last) + 2 >= ceiling)
    {
        ErrorString("The instance IDs of persistent objects are used up: a reference is left empty");
        return 0;
    }
    last += 2;
    m_PlaceMap.emplace(Place(fileIndex, localID), last);
    m_IDMap.emplace(last, Place(fileIndex, localID));
    return last;
}

void InstanceIDRemapper::RemoveFile(int32_t fileIndex, std::vector<int>& removedIDs)
{
    PlaceMap::iterator first = m_PlaceMap.lower_bound(Place(fileIndex, std::numeric_limits<int32_t>::min()));
    PlaceMap::iterator last = m_PlaceMap.upper_bound(Place(fileIndex, std::numeric_limits<int32_t>::max()));
    for (PlaceMap::iterator it = first; it != last; ++it)
    {
        // Erasing here leaves the nodes of m_PlaceMap alone, so the iterator stays valid; they go
        // together after the loop.
        m_IDMap.erase(it->second);
        removedIDs.push_back(it->second);
    }
    m_PlaceMap.erase(first, last);
}

void InstanceIDRemapper::RemoveInstanceID(int instanceID)
{
    IDMap::iterator found = m_IDMap.find(instanceID);
    if (found == m_IDMap.end())
        return;
    // The place is the key into the other map and lives in the node of found, so that node is
    // erased last.
    m_PlaceMap.erase(found->second);
    m_IDMap.erase(found);
}

void InstanceIDRemapper::CollectLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int>& ids) const
{
    PlaceMap::const_iterator it = m_PlaceMap.lower_bound(Place(fileIndex, std::numeric_limits<int32_t>::min()));
    for (; it != m_PlaceMap.end() && it->first.first == fileIndex; ++it)
        if (FindLoadedObject(it->second) != nullptr)
            ids.insert(it->second);
}

int InstanceIDRemapper::BeginBatch(int32_t fileIndex, int32_t highestLocalID)
{
    if (highestLocalID < 0)
        highestLocalID = 0;
    const bool loader = CurrentThreadIsLoader();
    int32_t& last = loader ? m_LastLoaderInstanceID : m_LastInstanceID;
    const int64_t ceiling = loader ? int64_t(std::numeric_limits<int32_t>::max()) : int64_t(kLoaderFirstInstanceID) - 2;
    if (int64_t(last) + 2 + 2 * int64_t(highestLocalID) > ceiling)
        return 0;
    m_BatchFirst = last + 2;
    // Moving the counter past the whole range keeps these IDs from being handed out again, even
    // after EndBatch. A last of 100 with highestLocalID 5 lends 102 to 112, and the next new place
    // gets 114.
    last = m_BatchFirst + 2 * highestLocalID;
    m_BatchLast = last;
    m_BatchFileIndex = fileIndex;
    return m_BatchFirst;
}

void InstanceIDRemapper::EndBatch()
{
    m_BatchFirst = 0;
    m_BatchLast = 0;
    m_BatchFileIndex = -1;
}

void InstanceIDRemapper::RaiseLastInstanceID(int minimum)
{
    if (m_LastInstanceID < minimum)
        m_LastInstanceID = minimum;
}
