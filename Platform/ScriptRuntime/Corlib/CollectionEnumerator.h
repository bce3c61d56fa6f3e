/*
 * Walks a collection by position, for scripts through an enumerator object and for C++ through a
 * range-loop iterator. Both remember the collection's version at the start and compare it before
 * they move, so a collection must change its version with each modification that should end a
 * walk. Reading the current element makes no such check. The function templates at the end reach
 * the elements through EnumerationAt alone, at positions from 0 to count - 1.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"

#include <cstddef>
#include <iterator>

// The enumerator object of the generic collections, and the checked iterator their C++ range loops use. Both
// fail with System.InvalidOperationException once the collection changed under them. A collection C offers:
//   int32_t EnumerationVersion() const;
//   bool EnumerationNext(int32_t& position); // moves to the next element; position starts at -1
//   T& EnumerationAt(int32_t position);

namespace System::Collections::Generic
{

template <class C, class T>
class CollectionEnumerator : public Object,
                             public Collections::IEnumerator,
                             public Generic::IEnumerator<T>,
                             public IDisposable
{
    SCRIPT_GENERIC_CLASS(CollectionEnumerator, "System.Collections.Generic", "Enumerator",
                         ScriptRuntime::GetCorlibImage, Object)
public:
    // The collection must not be null, as its version is read at once. Position -1 stands before
    // the first element, so MoveNext comes before the first read.
    explicit CollectionEnumerator(C* collection)
        : m_Collection(collection), m_Position(-1), m_Version(collection->EnumerationVersion()), m_Current(),
          m_Valid(false)
    {
    }

    bool MoveNext()
    {
        // The check comes first, so a position from before a change is not handed to
        // EnumerationNext. A change made during the last element also raises here instead of
        // ending the loop quietly.
        if (m_Collection->EnumerationVersion() != m_Version)
            ScriptRuntime::RaiseCollectionModified();
        m_Valid = m_Collection->EnumerationNext(m_Position);
        // Past the end the current element becomes T(), so the last one is no longer held.
        m_Current = m_Valid ? m_Collection->EnumerationAt(m_Position) : T();
        return m_Valid;
    }
    // Makes no check: before the first MoveNext and after the end it gives T(), where
    // CurrentObject raises.
    T get_Current() { return m_Current; }
    Object* CurrentObject()
    {
        if (!m_Valid)
            ScriptRuntime::RaiseEnumerationNotPositioned();
        return ScriptRuntime::ToObject(m_Current);
    }
    void Reset()
    {
        // m_Version is not renewed, so Reset cannot revive an enumerator whose collection changed;
        // a new one is needed.
        if (m_Collection->EnumerationVersion() != m_Version)
            ScriptRuntime::RaiseCollectionModified();
        m_Position = -1;
        m_Valid = false;
        m_Current = T();
    }
    void Dispose() {}

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<CollectionEnumerator>& builder)
    {
        builder.template Implements<Collections::IEnumerator>();
        builder.template Implements<Generic::IEnumerator<T>>();
        builder.template Implements<IDisposable>();
        builder.template Field<&CollectionEnumerator::m_Collection>("list", ScriptRuntime::kFieldPrivate);
        builder.template Field<&CollectionEnumerator::m_Position>("index", ScriptRuntime::kFieldPrivate);
        builder.template Field<&CollectionEnumerator::m_Version>("version", ScriptRuntime::kFieldPrivate);
        builder.template Field<&CollectionEnumerator::m_Current>("current", ScriptRuntime::kFieldPrivate);
        builder.template Method<&CollectionEnumerator::MoveNext>("MoveNext");
        builder.template Method<&CollectionEnumerator::get_Current>("get_Current");
        // The object getter is registered under the full interface name, which keeps it apart from
        // the typed get_Current.
        builder.template Method<&CollectionEnumerator::CurrentObject>("System.Collections.IEnumerator.get_Current",
                                                                        ScriptRuntime::kMethodPrivate);
        builder.template Method<&CollectionEnumerator::Reset>("Reset");
        builder.template Method<&CollectionEnumerator::Dispose>("Dispose");
    }

private:
    C* m_Collection;
    int32_t m_Position;
    int32_t m_Version;
    T m_Current;
    bool m_Valid;
};

// A range-loop iterator over a collection: each step checks the collection's version.
template <class C, class T>
class CheckedIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    CheckedIterator() = default;
    CheckedIterator(C* owner, int32_t position) : m_Owner(owner), m_Position(position)
    {
        // The version is taken before the first step. With an owner, a negative position moves on
        // to the first element at once, so on an empty collection the iterator already equals
        // kEnd.
        m_Version = owner ? owner->EnumerationVersion() : 0;
        if (owner && position < 0)
            Advance();
    }

    T& operator*() const { return m_Owner->EnumerationAt(m_Position); }
    T* operator->() const { return &m_Owner->EnumerationAt(m_Position); }
    CheckedIterator& operator++()
    {
        if (m_Owner->EnumerationVersion() != m_Version)
            ScriptRuntime::RaiseCollectionModified();
        Advance();
        return *this;
    }
    CheckedIterator operator++(int)
    {
        CheckedIterator before = *this;
        ++*this;
        return before;
    }
    // Only positions count, so both sides must belong to the same collection.
    bool operator==(const CheckedIterator& other) const { return m_Position == other.m_Position; }
    bool operator!=(const CheckedIterator& other) const { return m_Position != other.m_Position; }

    // The end of an owner's range, whatever its position scheme.
    static constexpr int32_t kEnd = INT32_MAX;

private:
    void Advance()
    {
        // Whatever position the collection leaves at its end is replaced, so finished iterators
        // compare equal.
        if (!m_Owner->EnumerationNext(m_Position))
            m_Position = kEnd;
    }

    C* m_Owner = nullptr;
    int32_t m_Position = kEnd;
    int32_t m_Version = 0;
};

}

namespace ScriptRuntime
{
// What a collection whose first count positions are its elements in order shares (the queue and the stack).

template <class T, class C>
bool PositionsContain(C* collection, int32_t count, const T& value)
{
    for (int32_t i = 0; i < count; ++i)
        if (ElementEquals(collection->EnumerationAt(i), value))
            return true;
    return false;
}

template <class T, class C>
ArrayOf<T>* PositionsToArray(C* collection, int32_t count)
{
    auto* array = ArrayOf<T>::New(count);
    for (int32_t i = 0; i < count; ++i)
        array->Data()[i] = collection->EnumerationAt(i);
    return array;
}

template <class T, class C>
void CopyPositionsTo(C* collection, int32_t count, System::Array* array, int32_t index)
{
    // CopyElementsTo checks the target before the first element is written. The caller names T, as
    // no parameter reveals it.
    CopyElementsTo<T>(array, index, count, [collection](int32_t i) { return collection->EnumerationAt(i); });
}
}
