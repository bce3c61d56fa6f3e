/*
 * Keeps a table of memory obtained elsewhere, under keys the caller builds, and answers lookups
 * and totals from it. One mutex guards the table, which the first tracked allocation creates;
 * until then lookups fail and the totals are 0. A record holds the file pointer as passed, so that
 * string must outlive it.
 */
#include "Runtime/Allocator/OutsideAllocationRegistry.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <functional>
#include <map>
#include <mutex>

namespace
{
using RecordMap = std::map<uintptr_t, OutsideAllocation, std::less<uintptr_t>,
                           StlAllocator<std::pair<const uintptr_t, OutsideAllocation>, kMemMemoryProfiler>>;

// Constant-initialised, so it exists before any static initialiser can track memory.
constinit std::mutex g_Mutex;
// A pointer, so that a static initialiser finds either null or a finished map, whatever order the
// initialisers run in.
RecordMap* g_Records = nullptr;
} // namespace

void TrackOutsideAllocation(uintptr_t key, size_t size, uintptr_t owner, const char* file, int line)
{
    if (file == nullptr)
        file = "";
    // Built under the lock, since it reads the existing record, but logged after it: the mutex is
    // not recursive, so logging that came back to this table would deadlock. Empty means the key
    // was new.
    std::string duplicate;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (g_Records == nullptr)
            g_Records = new RecordMap();
        auto it = g_Records->find(key);
        if (it != g_Records->end())
        {
            const OutsideAllocation& r = it->second;
            duplicate = FormatToString("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
                                       reinterpret_cast<void*>(key), r.file, r.line, static_cast<int>(r.size), file,
                                       line, static_cast<int>(size));
        }
        else
        {
            g_Records->emplace(key, OutsideAllocation{key, size, owner != 0 ? owner : key, file, line});
        }
    }
    if (!duplicate.empty())
        LogMessage(duplicate, 0, "", 1151, kLogError);
}

void UntrackOutsideAllocation(uintptr_t key)
{
    if (key == 0)
        return;
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Records)
        g_Records->erase(key);
}

bool FindOutsideAllocation(uintptr_t key, OutsideAllocation& out)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Records == nullptr)
        return false;
    auto it = g_Records->find(key);
    if (it == g_Records->end())
        return false;
    // Copied under the lock, so the answer stays valid if another thread then erases the record.
    out = it->second;
    return true;
}

size_t GetOutsideAllocationCount()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Records ? g_Records->size() : 0;
}

size_t GetOutsideAllocatedBytes()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    size_t total = 0;
    if (g_Records)
        for (const auto& entry : *g_Records)
            total += entry.second.size;
    return total;
}
