#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"

// Standard-library allocator whose label is chosen when the container is made, so an owner files the memory of
// the arrays it holds under its own label. Copy assignment keeps the destination's label; moves and swaps take
// the source's with its memory, so a block is always freed under the label it was allocated with.
template <class T>
class LabelAllocator
{
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    LabelAllocator() noexcept = default;
    explicit LabelAllocator(MemLabelId label) noexcept : m_Label(label) {}
    template <class U>
    LabelAllocator(const LabelAllocator<U>& other) noexcept : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t n) { return LabeledAllocateArray<T>(n, m_Label, "DynamicArray"); }
    void deallocate(T* p, size_t) noexcept { LabeledFree(p, m_Label); }

    MemLabelId GetLabel() const noexcept { return m_Label; }

    template <class U>
    bool operator==(const LabelAllocator<U>& other) const noexcept
    {
        return m_Label == other.GetLabel();
    }

private:
    MemLabelId m_Label = kMemDynamicArray;
};

// A growable array under a label of the owner's choice ("DynamicArray" unless it names one).
template <class T>
using DynamicArray = std::vector<T, LabelAllocator<T>>;
