#pragma once

#include "Platform/Physics/PhysicsKit.h"

// The kit's memory from the engine's memory manager, under the "Physics" label and 16-byte aligned, so that it
// shows in the engine's memory reports. One instance, set at the physics class initialisation and never taken
// back: the kit frees its blocks through it until the process ends.
class PhysicsKitAllocator : public PhysicsAllocator
{
public:
    void* Malloc(size_t size) override;
    void* Malloc(size_t size, int type) override;
    void* MallocDebug(size_t size, const char* file, int line) override;
    void* MallocDebug(size_t size, const char* file, int line, const char* className, int type) override;
    void* Realloc(void* memory, size_t size) override;
    void Free(void* memory) override;
    void Check(void*) override {}
};
