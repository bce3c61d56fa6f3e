/*
 * Numbers the objects of one data file. Explicit IDs are claimed first; each remaining entry then
 * gets a number derived from its key, or the next free one if that is taken.
 */
#include "Tools/DataBuilder/Content/LocalIDs.h"

#include <algorithm>
#include <unordered_map>

uint32_t DeriveLocalID(const std::string& key)
{
    // FNV-1a, 32 bits: fixed for good, since changing it would renumber all data.
    uint32_t hash = 2166136261u;
    for (unsigned char c : key)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    // The result runs from 1 to the range, leaving 0 to mean "no ID".
    return 1 + hash % kDerivedLocalIDRange;
}

bool AssignLocalIDs(const std::string& fileName, std::vector<LocalIDEntry>& entries, std::vector<std::string>& errors)
{
    std::unordered_map<int32_t, size_t> taken;
    bool ok = true;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        LocalIDEntry& entry = entries[i];
        if (entry.explicitID == 0)
            continue;
        auto inserted = taken.emplace(entry.explicitID, i);
        if (!inserted.second)
        {
            errors.push_back(entry.where + ": the id " + std::to_string(entry.explicitID) + " of '" + entry.key +
                             "' is the id of '" + entries[inserted.first->second].key + "' too, in '" + fileName + "'");
            ok = false;
        }
        entry.localID = entry.explicitID;
    }
    std::vector<size_t> derived;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].explicitID == 0)
            derived.push_back(i);
    // At least one number must stay free, or the search below might never end.
    if (derived.size() + taken.size() >= kDerivedLocalIDRange)
    {
        errors.push_back("'" + fileName + "' holds more objects than it can number");
        return false;
    }
    // Sorted by key, so that collisions between different keys resolve alike whatever order the
    // entries come in.
    std::sort(derived.begin(), derived.end(), [&](size_t a, size_t b) { return entries[a].key < entries[b].key; });
    for (size_t index : derived)
    {
        uint32_t id = DeriveLocalID(entries[index].key);
        // Wraps round at the end: with a range of 100, 57 moves to 58 and 100 to 1.
        while (taken.count(int32_t(id)) != 0)
            id = id % kDerivedLocalIDRange + 1;
        taken.emplace(int32_t(id), index);
        entries[index].localID = int32_t(id);
    }
    return ok;
}
