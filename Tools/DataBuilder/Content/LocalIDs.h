#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Local IDs of a data file's objects. An object with an explicit ID keeps it; every other takes the ID its key
// ("asset#object") derives, 1 + FNV-1a(key) mod 2^20, or, when another object holds that one, the next free ID
// after it (keys taken in sorted order). So an object's ID depends on its asset and object path only, not on
// the order of anything, and stays small enough for a file to be read in one preallocated batch.
constexpr uint32_t kDerivedLocalIDRange = 1u << 20;

struct LocalIDEntry
{
    std::string key;
    int32_t explicitID = 0;
    // "file:line:column" of the object, for messages.
    std::string where;
    int32_t localID = 0;
};

uint32_t DeriveLocalID(const std::string& key);

// Fills each entry's localID; false (with errors) when two objects give the same explicit ID.
bool AssignLocalIDs(const std::string& fileName, std::vector<LocalIDEntry>& entries, std::vector<std::string>& errors);
