#pragma once

#include "Platform/ScriptRuntime/Metadata.h"

#include <cstddef>
#include <cstring>

namespace ScriptRuntime
{

// Script objects kept for the life of the process in permanent memory, which the collector scans. Growing leaves
// the old block behind, so no reader needs a lock; the caller serialises Add.
template <class T>
struct PermanentList
{
    T** entries = nullptr;
    size_t count = 0;
    size_t capacity = 0;

    void Add(T* item, size_t firstCapacity)
    {
        if (count == capacity)
        {
            const size_t grown = capacity ? capacity * 2 : firstCapacity;
            auto** block = static_cast<T**>(AllocatePermanent(grown * sizeof(T*)));
            if (count)
                std::memcpy(block, entries, count * sizeof(T*));
            entries = block;
            capacity = grown;
        }
        entries[count++] = item;
    }
};

}
