/*
 * Passes the kit's memory requests to the engine's labelled memory functions; the typed overloads
 * drop the type and class name, while the debug ones keep the caller's file and line.
 */
#include "Runtime/Physics/PhysicsKitAllocator.h"

#include "Runtime/Allocator/MemoryManager.h"

void* PhysicsKitAllocator::Malloc(size_t size)
{
    return LabeledMalloc(size, 16, kMemPhysics, 0, __FILE__, __LINE__);
}

void* PhysicsKitAllocator::Malloc(size_t size, int)
{
    return Malloc(size);
}

void* PhysicsKitAllocator::MallocDebug(size_t size, const char* file, int line)
{
    return LabeledMalloc(size, 16, kMemPhysics, 0, file, line);
}

void* PhysicsKitAllocator::MallocDebug(size_t size, const char* file, int line, const char*, int)
{
    return MallocDebug(size, file, line);
}

void* PhysicsKitAllocator::Realloc(void* memory, size_t size)
{
    return LabeledRealloc(memory, size, 16, kMemPhysics, 0, __FILE__, __LINE__);
}

// The label must stay the one the blocks were allocated under.
void PhysicsKitAllocator::Free(void* memory)
{
    LabeledFree(memory, kMemPhysics);
}
