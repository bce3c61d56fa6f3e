#pragma once

#include <cstddef>
#include <cstdint>

// Memory the engine gets from outside the allocation manager (graphics objects of the backends), recorded for
// the memory statistics. The key is an opaque value the caller builds, for instance from an object id.
struct OutsideAllocation
{
    uintptr_t key;
    size_t size;
    // The owner passed in, or the key itself when none was given.
    uintptr_t owner;
    const char* file;
    int line;
};

// A key that is already recorded is logged as an error and the first record is kept.
void TrackOutsideAllocation(uintptr_t key, size_t size, uintptr_t owner, const char* file, int line);
// Key 0 and unknown keys are ignored.
void UntrackOutsideAllocation(uintptr_t key);

bool FindOutsideAllocation(uintptr_t key, OutsideAllocation& out);
size_t GetOutsideAllocationCount();
size_t GetOutsideAllocatedBytes();
