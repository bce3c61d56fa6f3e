/*
 * Two growable collections keep their elements in one script array: Queue writes at a tail and
 * reads at a head that both wrap round, while Stack works at the end of its used part. Each
 * presents its elements as positions from 0 in removal order through EnumerationNext and
 * EnumerationAt, and hands itself with m_Size to shared helpers for searching and copying. Adding,
 * removing and clearing raise m_Version, so that an enumeration can tell the collection changed
 * under it. DefineScriptClass binds the same members to their script names.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/CollectionEnumerator.h"

// System.Collections.Generic.Queue`1 (a ring buffer, enumerated from the head) and Stack`1 (enumerated from
// the top). Removing from an empty one raises System.InvalidOperationException.

namespace System::Collections::Generic
{

// Invariant: the m_Size live elements start at m_Head and run forward with wrapping, and with an
// array present m_Tail equals (m_Head + m_Size) % Capacity().
template <class T>
class Queue : public Object, public Collections::ICollection, public Generic::IEnumerable<T>
{
    SCRIPT_GENERIC_CLASS(Queue, "System.Collections.Generic", "Queue", ScriptRuntime::GetCorlibImage, Object)
public:
    using Enumerator = CollectionEnumerator<Queue, T>;
    using Iterator = CheckedIterator<Queue, T>;

    Queue() = default;
    explicit Queue(int32_t capacity)
    {
        if (capacity < 0)
            ScriptRuntime::RaiseArgumentOutOfRangeException("capacity", "Non-negative number required.");
        if (capacity > 0)
            m_Array = ScriptRuntime::ArrayOf<T>::New(capacity);
    }

    int32_t get_Count() const { return m_Size; }
    void Enqueue(T value)
    {
        // The count decides whether the ring is full, because m_Head == m_Tail holds both when
        // full and when empty. A null array counts as capacity 0, so the first element allocates 4
        // slots, then 8, 16 and so on.
        if (m_Size == Capacity())
            Reallocate(Capacity() == 0 ? 4 : Capacity() * 2);
        m_Array->Data()[m_Tail] = value;
        // With capacity 4, slot 3 is followed by slot 0.
        m_Tail = (m_Tail + 1) % Capacity();
        ++m_Size;
        ++m_Version;
    }
    T Dequeue()
    {
        // Peek raises on an empty queue before anything changes, which also keeps the modulo below
        // from dividing by zero.
        T value = Peek();
        // The slot is cleared so the array does not keep a removed object reachable for the
        // collector.
        m_Array->Data()[m_Head] = T();
        m_Head = (m_Head + 1) % Capacity();
        --m_Size;
        ++m_Version;
        return value;
    }
    T Peek()
    {
        if (m_Size == 0)
            ScriptRuntime::RaiseInvalidOperationException("Queue empty.");
        return m_Array->Data()[m_Head];
    }
    bool Contains(T value) { return ScriptRuntime::PositionsContain(this, m_Size, value); }
    void Clear()
    {
        // The live slots are found through m_Head and m_Size, so they must be cleared before those
        // are reset. The array itself stays, and so does the capacity.
        for (int32_t i = 0; i < m_Size; ++i)
            EnumerationAt(i) = T();
        m_Head = m_Tail = m_Size = 0;
        ++m_Version;
    }
    ScriptRuntime::ArrayOf<T>* ToArray() { return ScriptRuntime::PositionsToArray<T>(this, m_Size); }
    void CopyTo(Array* array, int32_t index) { ScriptRuntime::CopyPositionsTo<T>(this, m_Size, array, index); }
    void TrimExcess()
    {
        // Memory is given back when less than nine tenths is used: with capacity 10, 8 elements
        // shrink to 8 slots but 9 stay as they are. An empty queue with a larger array drops it
        // altogether.
        if (m_Size < Capacity() * 9 / 10)
            Reallocate(m_Size);
    }

    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    // Position -1 lies before the head: EnumerationNext increments before it tests, so the first
    // step reaches 0.
    Iterator begin() { return Iterator(this, -1); }
    Iterator end() { return Iterator(this, Iterator::kEnd); }
    int32_t EnumerationVersion() const { return m_Version; }
    bool EnumerationNext(int32_t& position) { return ++position < m_Size; }
    // The position-th element from the head.
    T& EnumerationAt(int32_t position) { return m_Array->Data()[(m_Head + position) % Capacity()]; }

    // The builder's type depends on T, so its member templates need the template keyword in these
    // calls.
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<Queue>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::ICollection>();
        builder.template Implements<Generic::IEnumerable<T>>();
        builder.template Field<&Queue::m_Array>("_array", kFieldPrivate);
        builder.template Field<&Queue::m_Head>("_head", kFieldPrivate);
        builder.template Field<&Queue::m_Tail>("_tail", kFieldPrivate);
        builder.template Field<&Queue::m_Size>("_size", kFieldPrivate);
        builder.template Field<&Queue::m_Version>("_version", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Constructor<int32_t>();
        builder.template Method<&Queue::get_Count>("get_Count");
        builder.template Method<&Queue::Enqueue>("Enqueue");
        builder.template Method<&Queue::Dequeue>("Dequeue");
        builder.template Method<&Queue::Peek>("Peek");
        builder.template Method<&Queue::Contains>("Contains");
        builder.template Method<&Queue::Clear>("Clear");
        builder.template Method<&Queue::ToArray>("ToArray");
        builder.template Method<&Queue::CopyTo>("CopyTo");
        builder.template Method<&Queue::TrimExcess>("TrimExcess");
        builder.template Method<&Queue::GetEnumerator>("GetEnumerator");
    }

private:
    int32_t Capacity() const { return m_Array ? m_Array->get_Length() : 0; }
    // Unrolls the ring into a new array; capacity must be at least m_Size. With 4 slots, head 3
    // and 4 elements, slots 3, 0, 1, 2 become 0, 1, 2, 3 of the new array.
    void Reallocate(int32_t capacity)
    {
        ScriptRuntime::ArrayOf<T>* array = capacity > 0 ? ScriptRuntime::ArrayOf<T>::New(capacity) : nullptr;
        for (int32_t i = 0; i < m_Size; ++i)
            array->Data()[i] = EnumerationAt(i);
        // Replaced after the loop, since EnumerationAt reads the old array, its length and the old
        // head.
        m_Array = array;
        m_Head = 0;
        // An exactly full array wraps the tail to 0 (3 % 3), and capacity 0 must not reach the
        // modulo.
        m_Tail = capacity > 0 ? m_Size % capacity : 0;
    }

    // Null until an element or a positive capacity needs it.
    ScriptRuntime::ArrayOf<T>* m_Array = nullptr;
    int32_t m_Head = 0;
    // The slot the next Enqueue writes.
    int32_t m_Tail = 0;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

// Live elements fill slots 0 to m_Size - 1 with the top last, so no wrapping is needed.
template <class T>
class Stack : public Object, public Collections::ICollection, public Generic::IEnumerable<T>
{
    SCRIPT_GENERIC_CLASS(Stack, "System.Collections.Generic", "Stack", ScriptRuntime::GetCorlibImage, Object)
public:
    using Enumerator = CollectionEnumerator<Stack, T>;
    using Iterator = CheckedIterator<Stack, T>;

    Stack() = default;

    int32_t get_Count() const { return m_Size; }
    void Push(T value)
    {
        const int32_t capacity = m_Array ? m_Array->get_Length() : 0;
        if (m_Size == capacity)
        {
            auto* grown = ScriptRuntime::ArrayOf<T>::New(capacity == 0 ? 4 : capacity * 2);
            // On the first push there is no old array to copy from.
            if (m_Size > 0)
                std::copy(m_Array->Data(), m_Array->Data() + m_Size, grown->Data());
            m_Array = grown;
        }
        m_Array->Data()[m_Size++] = value;
        ++m_Version;
    }
    T Pop()
    {
        T value = Peek();
        // Clearing the vacated slot releases its reference; Peek has already raised if there was
        // none.
        m_Array->Data()[--m_Size] = T();
        ++m_Version;
        return value;
    }
    T Peek()
    {
        if (m_Size == 0)
            ScriptRuntime::RaiseInvalidOperationException("Stack empty.");
        return m_Array->Data()[m_Size - 1];
    }
    bool Contains(T value) { return ScriptRuntime::PositionsContain(this, m_Size, value); }
    void Clear()
    {
        // A stack never pushed to has a null array, which must not be dereferenced.
        if (m_Size > 0)
            std::fill(m_Array->Data(), m_Array->Data() + m_Size, T());
        m_Size = 0;
        ++m_Version;
    }
    // The elements from the top down.
    ScriptRuntime::ArrayOf<T>* ToArray() { return ScriptRuntime::PositionsToArray<T>(this, m_Size); }
    void CopyTo(Array* array, int32_t index) { ScriptRuntime::CopyPositionsTo<T>(this, m_Size, array, index); }

    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    Iterator begin() { return Iterator(this, -1); }
    Iterator end() { return Iterator(this, Iterator::kEnd); }
    int32_t EnumerationVersion() const { return m_Version; }
    bool EnumerationNext(int32_t& position) { return ++position < m_Size; }
    // Counts down from the top: with 3 elements, position 0 is slot 2 and position 2 is slot 0.
    T& EnumerationAt(int32_t position) { return m_Array->Data()[m_Size - 1 - position]; }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<Stack>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::ICollection>();
        builder.template Implements<Generic::IEnumerable<T>>();
        builder.template Field<&Stack::m_Array>("_array", kFieldPrivate);
        builder.template Field<&Stack::m_Size>("_size", kFieldPrivate);
        builder.template Field<&Stack::m_Version>("_version", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Method<&Stack::get_Count>("get_Count");
        builder.template Method<&Stack::Push>("Push");
        builder.template Method<&Stack::Pop>("Pop");
        builder.template Method<&Stack::Peek>("Peek");
        builder.template Method<&Stack::Contains>("Contains");
        builder.template Method<&Stack::Clear>("Clear");
        builder.template Method<&Stack::ToArray>("ToArray");
        builder.template Method<&Stack::CopyTo>("CopyTo");
        builder.template Method<&Stack::GetEnumerator>("GetEnumerator");
    }

private:
    ScriptRuntime::ArrayOf<T>* m_Array = nullptr;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

}
