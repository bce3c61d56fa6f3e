#pragma once

// A value threads load and store without a lock, for fields of records that every script unit sees (the metadata
// records, the internal-call slots). <atomic> would bring <string>, <system_error> and the thread-wait machinery
// into each of those units. It is what std::atomic compiles to for a word: the compiler's atomic built-ins, in the
// order given (a std::memory_order or a built-in __ATOMIC_ constant; the values agree), sequentially consistent
// by default.

namespace ScriptRuntime
{

template <class T>
class AtomicWord
{
    static_assert(sizeof(T) <= sizeof(void*), "one machine word, always lock-free");

public:
    constexpr AtomicWord(T value = T()) noexcept : m_Value(value) {}
    AtomicWord(const AtomicWord&) = delete;
    AtomicWord& operator=(const AtomicWord&) = delete;

    template <class Order = int>
    T load(Order order = Order(__ATOMIC_SEQ_CST)) const noexcept
    {
        return __atomic_load_n(&m_Value, static_cast<int>(order));
    }
    template <class Order = int>
    void store(T value, Order order = Order(__ATOMIC_SEQ_CST)) noexcept
    {
        __atomic_store_n(&m_Value, value, static_cast<int>(order));
    }

private:
    T m_Value;
};

}
