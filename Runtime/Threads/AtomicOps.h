#pragma once

#include <cstdint>

// 32-bit atomics with full barriers, as every cross-thread counter of the engine uses them.

// Adds value and returns the new value.
inline int32_t AtomicAdd(int32_t* location, int32_t value)
{
    return __atomic_add_fetch(location, value, __ATOMIC_SEQ_CST);
}

inline int32_t AtomicIncrement(int32_t* location)
{
    return AtomicAdd(location, 1);
}

inline int32_t AtomicDecrement(int32_t* location)
{
    return AtomicAdd(location, -1);
}

// Stores newValue when *location equals expected; true when it did.
inline bool AtomicCompareExchange(int32_t* location, int32_t newValue, int32_t expected)
{
    return __atomic_compare_exchange_n(location, &expected, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

inline int32_t AtomicLoad(const int32_t* location)
{
    return __atomic_load_n(location, __ATOMIC_SEQ_CST);
}

inline void AtomicStore(int32_t* location, int32_t value)
{
    __atomic_store_n(location, value, __ATOMIC_SEQ_CST);
}

inline uint32_t AtomicLoad(const uint32_t* location)
{
    return __atomic_load_n(location, __ATOMIC_SEQ_CST);
}

inline void AtomicStore(uint32_t* location, uint32_t value)
{
    __atomic_store_n(location, value, __ATOMIC_SEQ_CST);
}

inline bool AtomicLoad(const bool* location)
{
    return __atomic_load_n(location, __ATOMIC_SEQ_CST);
}

inline void AtomicStore(bool* location, bool value)
{
    __atomic_store_n(location, value, __ATOMIC_SEQ_CST);
}

inline void FullMemoryBarrier()
{
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
}
