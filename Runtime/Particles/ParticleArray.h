#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Allocator/MemoryManager.h"

// A growable array of plain values for particle attributes ("DynamicArray" memory). Growth reserves exactly the
// count asked for and shrinking never gives memory back, so a steady effect does not reallocate. The top bit of
// the capacity marks memory the array does not own (AssignExternal): it is never freed, and growing copies its
// contents into a block of its own.
template <class T>
class ParticleArray
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ParticleArray() = default;
    ~ParticleArray() { FreeOwned(); }
    ParticleArray(const ParticleArray&) = delete;
    ParticleArray& operator=(const ParticleArray&) = delete;

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    uint32_t size() const { return m_Count; }
    uint32_t capacity() const { return m_Capacity & ~kExternalBit; }
    bool owns_memory() const { return (m_Capacity & kExternalBit) == 0; }
    T& operator[](uint32_t i) { return m_Data[i]; }
    const T& operator[](uint32_t i) const { return m_Data[i]; }

    void reserve(uint32_t count)
    {
        if (count <= capacity() && owns_memory())
            return;
        if (count < m_Count)
            count = m_Count;
        T* block = static_cast<T*>(LabeledMalloc(size_t(count) * sizeof(T), 16, kMemDynamicArray));
        if (m_Count > 0)
            std::memcpy(static_cast<void*>(block), m_Data, size_t(m_Count) * sizeof(T));
        FreeOwned();
        m_Data = block;
        m_Capacity = count;
    }
    // New elements are not initialised.
    void resize_uninitialized(uint32_t count)
    {
        if (count > capacity() || (!owns_memory() && count > m_Count))
            reserve(count);
        m_Count = count;
    }
    void resize_initialized(uint32_t count, const T& value)
    {
        const uint32_t old = m_Count;
        resize_uninitialized(count);
        for (uint32_t i = old; i < count; ++i)
            m_Data[i] = value;
    }
    void push_back(const T& value)
    {
        if (m_Count == capacity() || !owns_memory())
            reserve(m_Count == 0 ? 1 : m_Count * 2);
        m_Data[m_Count++] = value;
    }
    void clear() { m_Count = 0; }
    // Points the array at caller memory holding count elements; the array never frees it.
    void AssignExternal(T* block, uint32_t count)
    {
        FreeOwned();
        m_Data = block;
        m_Count = count;
        m_Capacity = count | kExternalBit;
    }

private:
    static constexpr uint32_t kExternalBit = 0x80000000u;

    void FreeOwned()
    {
        if (owns_memory() && m_Data != nullptr)
            LabeledFree(m_Data, kMemDynamicArray);
        m_Data = nullptr;
        m_Capacity = 0;
    }

    T* m_Data = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};
