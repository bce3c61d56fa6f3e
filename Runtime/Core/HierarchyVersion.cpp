#include "Runtime/Core/HierarchyVersion.h"

#include <atomic>

namespace
{
// Objects loaded on the loading thread link their transforms there.
std::atomic<uint32_t> g_HierarchyVersion{1};
}

uint32_t GetHierarchyVersion()
{
    return g_HierarchyVersion.load(std::memory_order_relaxed);
}

void BumpHierarchyVersion()
{
    g_HierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}
