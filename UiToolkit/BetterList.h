/*
 * Stores entries in one script array and tracks how many are in use, with an enumerator for
 * script-side loops. Add, Insert and AddSpace go through AllocateMore when the array is full,
 * which replaces `buffer`; a raw pointer into the old array no longer reaches the list after that.
 * Removal shifts the later entries down and blanks the freed slot, while Clear only resets the
 * count. Slots from `size` up to the capacity are therefore spare and may still hold old values.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>
#include <utility>

// The toolkit's growable list. Its storage and count are public: the geometry writers walk `buffer` up to `size`
// in their inner loops. It never shrinks by itself and Clear keeps the storage, so the lists refilled on every
// rebuild stop allocating once they have grown; ToArray hands out the storage itself, trimmed to the count.

namespace UiToolkit
{

template <class T>
class BetterList;

// Walks the used entries, reading the list's size and storage as they are at each step; it cannot be reset.
template <class T>
class BetterListEnumerator : public System::Object
{
    SCRIPT_GENERIC_CLASS(BetterListEnumerator, "", "BetterListEnumerator", UiToolkit::GetScriptImage, System::Object)
public:
    explicit BetterListEnumerator(BetterList<T>* list) : m_List(list) {}

    // The first call moves to entry 0 and each later one a step further. After the end or Dispose
    // it keeps returning false, and get_Current still gives the last entry reached.
    bool MoveNext();
    T get_Current() { return m_Current; }
    void Reset() { ScriptRuntime::RaiseNotSupportedException(); }
    void Dispose() { m_State = kFinished; }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<BetterListEnumerator>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Field<&BetterListEnumerator::m_List>("m_List", kFieldPrivate);
        builder.template Field<&BetterListEnumerator::m_Index>("m_Index", kFieldPrivate);
        builder.template Field<&BetterListEnumerator::m_Current>("m_Current", kFieldPrivate);
        builder.template Field<&BetterListEnumerator::m_State>("m_State", kFieldPrivate);
        builder.template Method<&BetterListEnumerator::MoveNext>("MoveNext");
        builder.template Method<&BetterListEnumerator::get_Current>("get_Current");
        builder.template Method<&BetterListEnumerator::Reset>("Reset");
        builder.template Method<&BetterListEnumerator::Dispose>("Dispose");
    }

private:
    static constexpr int32_t kNotStarted = 0;
    static constexpr int32_t kPositioned = 1;
    static constexpr int32_t kFinished = 2;

    BetterList<T>* m_List;
    int32_t m_Index = -1;
    T m_Current = T();
    int32_t m_State = kNotStarted;
};

template <class T>
class BetterList : public System::Object
{
    SCRIPT_GENERIC_CLASS(BetterList, "", "BetterList", UiToolkit::GetScriptImage, System::Object)
public:
    // Greater than 0: left belongs after right.
    using CompareFunc = System::Comparison<T>;

    BetterList() = default;

    // Bounded by the capacity, not by size.
    T& operator[](int32_t index)
    {
        ScriptRuntime::ArrayOf<T>* storage = ScriptRuntime::NullCheck(buffer);
        // The unsigned cast turns a negative index into a huge one, so a single comparison rejects
        // both ends. An index between size and the capacity passes and reaches a spare slot.
        if (uint32_t(index) >= uint32_t(storage->get_Length()))
            ScriptRuntime::RaiseIndexOutOfRangeException();
        return storage->Data()[index];
    }
    T get_Item(int32_t index) { return (*this)[index]; }
    void set_Item(int32_t index, T value) { (*this)[index] = value; }

    void Add(T item)
    {
        if (buffer == nullptr || size == buffer->get_Length())
            AllocateMore();
        buffer->Data()[size++] = item;
    }

    void Insert(int32_t index, T item)
    {
        // Room is made before the shift, which writes one slot past the last entry. The data
        // pointer is taken only afterwards, because growing replaces the array.
        if (buffer == nullptr || size == buffer->get_Length())
            AllocateMore();
        // An index outside the used entries appends instead of raising; with 3 entries, both -1
        // and 3 put the item at the end.
        if (index < 0 || index >= size)
        {
            Add(item);
            return;
        }
        T* data = buffer->Data();
        // Runs from the back so that no entry is overwritten before it has been moved.
        for (int32_t i = size; i > index; --i)
            data[i] = data[i - 1];
        data[index] = item;
        ++size;
    }

    // Makes room for count entries at the end and returns the first; the list grows as Add would grow it.
    T* AddSpace(int32_t count)
    {
        // One doubling may not be enough: 100 entries on a new list take the capacity through 32
        // and 64 to 128.
        while (buffer == nullptr || size + count > buffer->get_Length())
            AllocateMore();
        T* at = buffer->Data() + size;
        size += count;
        // The entries are not blanked and may hold values from before a Clear, so the caller has
        // to write all of them. The pointer is good only until the list grows again.
        return at;
    }

    bool Contains(T item) { return IndexOf(item) >= 0; }
    int32_t IndexOf(T item)
    {
        if (buffer == nullptr)
            return -1;
        for (int32_t i = 0; i < size; ++i)
            if (ScriptRuntime::ElementEquals(buffer->Data()[i], item))
                return i;
        return -1;
    }

    bool Remove(T item)
    {
        if (buffer == nullptr)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (DefaultEquals(buffer->Data()[i], item))
            {
                RemoveSlot(i);
                return true;
            }
        return false;
    }
    void RemoveAt(int32_t index)
    {
        if (buffer != nullptr && index >= 0 && index < size)
            RemoveSlot(index);
    }
    // An empty list gives T(), which looks the same as a stored default value; check size first
    // where that matters.
    T Pop()
    {
        if (buffer == nullptr || size == 0)
            return T();
        T item = buffer->Data()[--size];
        // Blanks the slot so that the spare storage keeps no reference to the popped item.
        buffer->Data()[size] = T();
        return item;
    }

    // The old entries stay in the storage, and what they refer to stays referenced until they are
    // overwritten or Release drops the array.
    void Clear() { size = 0; }
    void Release()
    {
        size = 0;
        buffer = nullptr;
    }
    // An empty list returns null, not an empty array. Otherwise the list goes on using the
    // returned array, so writes through either are seen by both until the list changes its
    // storage; the array is then exactly full, so the next Add does that.
    ScriptRuntime::ArrayOf<T>* ToArray()
    {
        Trim();
        return buffer;
    }

    // A bubble sort that starts each pass just before the in-order prefix; equal entries keep their order.
    template <class Compare>
    void SortBy(Compare compare)
    {
        int32_t start = 0;
        const int32_t last = size - 1;
        bool changed = true;
        while (changed)
        {
            changed = false;
            T* data = size > 0 ? buffer->Data() : nullptr;
            for (int32_t i = start; i < last; ++i)
            {
                if (compare(data[i], data[i + 1]) > 0)
                {
                    std::swap(data[i], data[i + 1]);
                    changed = true;
                }
                else if (!changed)
                    start = i == 0 ? 0 : i - 1;
            }
        }
    }
    void Sort(CompareFunc* comparer)
    {
        // The comparer is checked at each comparison, so a list of fewer than two entries never
        // looks at it.
        SortBy([comparer](T left, T right) { return ScriptRuntime::NullCheck(comparer)->Invoke(left, right); });
    }

    BetterListEnumerator<T>* GetEnumerator() { return ScriptRuntime::New<BetterListEnumerator<T>>(this); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<BetterList>& builder)
    {
        builder.template Field<&BetterList::buffer>("buffer");
        builder.template Field<&BetterList::size>("size");
        builder.template Method<&BetterList::get_Item>("get_Item");
        builder.template Method<&BetterList::set_Item>("set_Item");
        builder.template Method<&BetterList::Add>("Add");
        builder.template Method<&BetterList::Insert>("Insert");
        builder.template Method<&BetterList::Contains>("Contains");
        builder.template Method<&BetterList::IndexOf>("IndexOf");
        builder.template Method<&BetterList::Remove>("Remove");
        builder.template Method<&BetterList::RemoveAt>("RemoveAt");
        builder.template Method<&BetterList::Pop>("Pop");
        builder.template Method<&BetterList::Clear>("Clear");
        builder.template Method<&BetterList::Release>("Release");
        builder.template Method<&BetterList::ToArray>("ToArray");
        builder.template Method<&BetterList::Sort>("Sort");
        builder.template Method<&BetterList::GetEnumerator>("GetEnumerator");
    }

    ScriptRuntime::ArrayOf<T>* buffer = nullptr;
    int32_t size = 0;

private:
    static bool DefaultEquals(const T& entry, const T& item)
    {
        // For reference types a null entry matches only a null item and is settled here, before
        // ElementEquals is called on it.
        if constexpr (ScriptRuntime::kIsScriptReference<T>)
            if (entry == nullptr)
                return item == nullptr;
        return ScriptRuntime::ElementEquals(entry, item);
    }

    void AllocateMore()
    {
        // The floor of 32 matters after Trim has left a short array: 3 entries grow to 32, not 6,
        // while 40 grow to 80.
        const int32_t capacity = buffer != nullptr ? std::max(buffer->get_Length() * 2, 32) : 32;
        ScriptRuntime::ArrayOf<T>* grown = ScriptRuntime::ArrayOf<T>::New(capacity);
        if (buffer != nullptr && size > 0)
            std::copy(buffer->Data(), buffer->Data() + buffer->get_Length(), grown->Data());
        buffer = grown;
    }

    void Trim()
    {
        if (size <= 0)
        {
            buffer = nullptr;
            return;
        }
        if (size < buffer->get_Length())
        {
            ScriptRuntime::ArrayOf<T>* trimmed = ScriptRuntime::ArrayOf<T>::New(size);
            std::copy(buffer->Data(), buffer->Data() + size, trimmed->Data());
            buffer = trimmed;
        }
    }

    void RemoveSlot(int32_t index)
    {
        // With size already lowered, the loop stops after copying the old last entry. Removing
        // index 1 of 4 copies slots 2 and 3 down and then blanks slot 3.
        --size;
        T* data = buffer->Data();
        data[index] = T();
        for (int32_t i = index; i < size; ++i)
            data[i] = data[i + 1];
        data[size] = T();
    }
};

template <class T>
bool BetterListEnumerator<T>::MoveNext()
{
    if (m_State == kFinished)
        return false;
    if (m_State == kNotStarted)
    {
        // Only the first step checks the storage: Release during a walk also sets size to 0, so
        // the test below ends the walk before the missing array is touched.
        if (ScriptRuntime::NullCheck(m_List)->buffer == nullptr)
        {
            m_State = kFinished;
            return false;
        }
        m_Index = 0;
    }
    else
        ++m_Index;
    if (m_Index < m_List->size)
    {
        m_Current = m_List->buffer->Data()[m_Index];
        m_State = kPositioned;
        return true;
    }
    m_State = kFinished;
    return false;
}

}
