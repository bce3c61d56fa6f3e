#pragma once

#include <cstddef>
#include <new>
#include <vector>

// An allocator whose memory the collector scans, for the places where C++ code gathers script objects in a
// container: a vector of them on the stack or inside a script object keeps its elements alive, where a
// standard one (C heap) hides them from the collector. The container itself must live in scanned memory too
// (the stack, a script object, a coroutine frame): from the C heap its buffer would be unreachable.

namespace ScriptRuntime
{

void* AllocateMemory(size_t bytes, bool pointerFree);
void FreeMemory(void* memory);

template <class T>
class CollectorAllocator
{
public:
    using value_type = T;

    CollectorAllocator() = default;
    template <class U>
    CollectorAllocator(const CollectorAllocator<U>&)
    {
    }

    T* allocate(size_t count)
    {
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateMemory(count * sizeof(T), false));
    }
    void deallocate(T* memory, size_t) { FreeMemory(memory); }

    template <class U>
    bool operator==(const CollectorAllocator<U>&) const
    {
        return true;
    }
};

template <class T>
using ScannedVector = std::vector<T, CollectorAllocator<T>>;

}
