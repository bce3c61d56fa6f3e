/*
 * Sends Bullet's heap traffic through an allocator that can be set at run time, falling back to
 * malloc and free while none is set.
 */
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "Platform/Physics/PhysicsKit.h"

namespace
{
std::atomic<PhysicsAllocator*> s_KitAllocator{nullptr};

// The kit's raw blocks; its aligned ones are cut from these.
void* KitMalloc(size_t size)
{
    PhysicsAllocator* allocator = s_KitAllocator.load(std::memory_order_acquire);
    return allocator != nullptr ? allocator->Malloc(size) : std::malloc(size);
}

// Asks whichever allocator is set at that moment, so set it before Bullet takes its first block.
void KitFree(void* memory)
{
    PhysicsAllocator* allocator = s_KitAllocator.load(std::memory_order_acquire);
    if (allocator != nullptr)
        allocator->Free(memory);
    else
        std::free(memory);
}
} // namespace

void SetPhysicsKitAllocator(PhysicsAllocator* allocator)
{
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(&KitMalloc, &KitFree); });
    s_KitAllocator.store(allocator, std::memory_order_release);
}
