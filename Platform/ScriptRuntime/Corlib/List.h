/*
 * Provides a growable array to C++ and to scripts: typed methods for C++ callers, and a
 * registration step that exposes them to the script runtime along with object-typed entries for
 * the non-generic list interface. The items fill the first m_Size slots of a script array, which
 * is replaced by a larger one when it runs out of room. Insertions other than Add end in
 * InsertItems, and RemoveAt, Remove and RemoveRange share one shifting step. Methods that change
 * the items raise m_Version, which ForEach compares and EnumerationVersion exposes, so that a walk
 * can notice a list altered under it.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/CollectionEnumerator.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

// System.Collections.Generic.List`1. Its declared fields are, in order, the literal DefaultCapacity, the items
// array `_items`, `_size` and `_version`, which the serializer relies on (the items field comes second).

namespace System::Collections::Generic
{

// The interfaces are empty bases, so a pointer to one of them holds the list's own address;
// InsertRange depends on this when it casts a collection back to Object.
template <class T>
class List : public Object, public Collections::IList, public Generic::IEnumerable<T>
{
    SCRIPT_GENERIC_CLASS(List, "System.Collections.Generic", "List", ScriptRuntime::GetCorlibImage, Object)
public:
    using Enumerator = CollectionEnumerator<List, T>;
    using Iterator = CheckedIterator<List, T>;
    // The capacity Grow picks for a list without an array. It is also registered as the
    // DefaultCapacity literal.
    static constexpr int32_t kDefaultCapacity = 4;

    List() = default;
    // A capacity of 0 allocates nothing and leaves m_Items null, the same state as the default
    // constructor.
    explicit List(int32_t capacity)
    {
        if (capacity < 0)
            ScriptRuntime::RaiseArgumentOutOfRangeException("capacity", "Non-negative number required.");
        if (capacity > 0)
            m_Items = ScriptRuntime::ArrayOf<T>::New(capacity);
    }
    explicit List(Generic::IEnumerable<T>* collection)
    {
        if (!collection)
            ScriptRuntime::RaiseArgumentNullException("collection");
        AddRange(collection);
    }

    int32_t get_Count() const { return m_Size; }
    // The capacity is the array's length and is not stored apart, so it cannot drift from the
    // array; a null array counts as 0.
    int32_t get_Capacity() const { return m_Items ? m_Items->get_Length() : 0; }
    // Reallocate copies m_Size items into the new array, so a capacity below the size has to be
    // refused first. Setting 0 on an empty list drops the array altogether.
    void set_Capacity(int32_t capacity)
    {
        if (capacity < m_Size)
            ScriptRuntime::RaiseArgumentOutOfRangeException("value", "capacity was less than the current size.");
        if (capacity != get_Capacity())
            Reallocate(capacity);
    }
    T get_Item(int32_t index) { return m_Items->Data()[CheckIndex(index)]; }
    void set_Item(int32_t index, T value)
    {
        m_Items->Data()[CheckIndex(index)] = value;
        ++m_Version;
    }
    // A write through this reference does not raise m_Version, unlike set_Item. The reference
    // points into the current array, so it must not be kept across a call that may reallocate: it
    // would go on pointing into the old array.
    T& operator[](int32_t index) { return m_Items->Data()[CheckIndex(index)]; }

    void Add(T value)
    {
        // With no array both sides are 0, so the first Add also takes this path and gets four
        // slots.
        if (m_Size == get_Capacity())
            Grow(m_Size + 1);
        m_Items->Data()[m_Size++] = value;
        ++m_Version;
    }
    void AddRange(Generic::IEnumerable<T>* collection) { InsertRange(m_Size, collection); }
    void AddRange(ScriptRuntime::ArrayOf<T>* array)
    {
        if (!array)
            ScriptRuntime::RaiseArgumentNullException("collection");
        InsertItems(m_Size, array->Data(), array->get_Length());
    }
    // Appending a list to itself would pass InsertItems values from the array it is changing, so
    // the items are first copied with GetRange. Another list is read directly, without an
    // intermediate copy.
    void AddRange(List* list)
    {
        if (!list)
            ScriptRuntime::RaiseArgumentNullException("collection");
        if (list == this)
            list = GetRange(0, m_Size);
        InsertItems(m_Size, list->Items(), list->m_Size);
    }
    // An index equal to the size is accepted and appends. The unsigned comparison also catches
    // negative indices, since -1 becomes 4294967295. InsertItems gets the address of the by-value
    // parameter, which lies outside the list's array even when the caller passed one of its items.
    void Insert(int32_t index, T value)
    {
        if (uint32_t(index) > uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException("index", "Index must be within the bounds of the List.");
        InsertItems(index, &value, 1);
    }
    void InsertRange(int32_t index, Generic::IEnumerable<T>* collection)
    {
        if (!collection)
            ScriptRuntime::RaiseArgumentNullException("collection");
        if (uint32_t(index) > uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException("index", "Index must be within the bounds of the List.");
        auto* object = reinterpret_cast<Object*>(collection);
        // The class must match exactly for the shortcut; a collection of any other class goes
        // through its enumerator below.
        if (object->GetClass() == GetScriptClass())
        {
            auto* list = reinterpret_cast<List*>(object);
            // A list inserted into itself is copied first, as its items move.
            ScriptRuntime::ArrayOf<T>* copy = list->ToArray();
            InsertItems(index, copy->Data(), copy->get_Length());
            return;
        }
        // The items are gathered in a separate list before this one changes. An enumerator that
        // throws midway leaves this list as it was, one that reads from this list sees no
        // half-done insertion, and the items behind the index are shifted once instead of once per
        // element.
        List* gathered = ScriptRuntime::New<List>();
        Generic::IEnumerator<T>* enumerator = collection->GetEnumerator();
        while (enumerator->MoveNext())
            gathered->Add(enumerator->get_Current());
        InsertItems(index, gathered->Items(), gathered->m_Size);
    }
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        RemoveRange(index, 1);
    }
    // Removing 2 items at index 1 from a list of 5 moves slots 3 and 4 down to 1 and 2, resets
    // slots 3 and 4, and leaves a size of 3. The capacity stays as it is. A count of 0 returns
    // early and does not raise m_Version.
    void RemoveRange(int32_t index, int32_t count)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        if (count == 0)
            return;
        T* items = m_Items->Data();
        std::move(items + index + count, items + m_Size, items + index);
        // The vacated slots are reset so that the array does not go on referring to removed
        // objects.
        std::fill(items + m_Size - count, items + m_Size, T());
        m_Size -= count;
        ++m_Version;
    }
    // Takes out the first equal element only; later duplicates stay.
    bool Remove(T value)
    {
        const int32_t index = IndexOf(value);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    // Removes every element the predicate accepts; returns how many.
    int32_t RemoveAll(Predicate<T>* match)
    {
        RequireMatch(match);
        T* items = Items();
        // Compacts in one pass: kept is the next slot to write and never passes i, so no unread
        // item is overwritten. Removing the even numbers from 1, 2, 3, 4 writes 1 and 3 to slots 0
        // and 1, then resets slots 2 and 3. The order of the remaining items is preserved.
        int32_t kept = 0;
        for (int32_t i = 0; i < m_Size; ++i)
        {
            T value = items[i];
            if (!match->Invoke(value))
                items[kept++] = value;
        }
        const int32_t removed = m_Size - kept;
        // Only when something went: g++ cannot see that kept <= m_Size and warns on the fill otherwise.
        if (removed > 0)
        {
            std::fill(items + kept, items + m_Size, T());
            ++m_Version;
        }
        m_Size = kept;
        return removed;
    }
    // Keeps the array, so the list can be refilled without allocating. The version rises even when
    // the list was already empty.
    void Clear()
    {
        if (m_Size > 0)
            std::fill(Items(), Items() + m_Size, T());
        m_Size = 0;
        ++m_Version;
    }

    int32_t IndexOf(T value) { return IndexOf(value, 0, m_Size); }
    int32_t IndexOf(T value, int32_t index) { return IndexOf(value, index, m_Size - index); }
    int32_t IndexOf(T value, int32_t index, int32_t count)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        for (int32_t i = index; i < index + count; ++i)
            if (ScriptRuntime::ElementEquals(Items()[i], value))
                return i;
        return -1;
    }
    int32_t LastIndexOf(T value)
    {
        for (int32_t i = m_Size - 1; i >= 0; --i)
            if (ScriptRuntime::ElementEquals(Items()[i], value))
                return i;
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }

    bool Exists(Predicate<T>* match) { return FindIndex(match) >= 0; }
    // Stops at the first rejected element; an empty list gives true.
    bool TrueForAll(Predicate<T>* match)
    {
        RequireMatch(match);
        for (int32_t i = 0; i < m_Size; ++i)
            if (!match->Invoke(Items()[i]))
                return false;
        return true;
    }
    // The first element the predicate accepts, or the default value.
    T Find(Predicate<T>* match)
    {
        const int32_t index = FindIndex(match);
        return index < 0 ? T() : Items()[index];
    }
    // The default value is also the result when nothing matches, so a caller that may store
    // default values needs FindLastIndex to tell the two cases apart.
    T FindLast(Predicate<T>* match)
    {
        const int32_t index = FindLastIndex(match);
        return index < 0 ? T() : Items()[index];
    }
    List* FindAll(Predicate<T>* match)
    {
        RequireMatch(match);
        List* found = ScriptRuntime::New<List>();
        for (int32_t i = 0; i < m_Size; ++i)
            if (match->Invoke(Items()[i]))
                found->Add(Items()[i]);
        return found;
    }
    int32_t FindIndex(Predicate<T>* match) { return FindIndex(0, m_Size, match); }
    // A start beyond the end yields a negative count here, but the start is checked first, so the
    // exception names startIndex and not count.
    int32_t FindIndex(int32_t startIndex, Predicate<T>* match) { return FindIndex(startIndex, m_Size - startIndex, match); }
    int32_t FindIndex(int32_t startIndex, int32_t count, Predicate<T>* match)
    {
        if (uint32_t(startIndex) > uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException("startIndex", "Index was out of range.");
        // Written as a subtraction so that startIndex + count cannot overflow. With 5 items and a
        // start of 3, a count of 2 passes (3 > 3 is false) and a count of 3 raises (3 > 2). A
        // start equal to the size is valid with a count of 0 and finds nothing.
        if (count < 0 || startIndex > m_Size - count)
            ScriptRuntime::RaiseArgumentOutOfRangeException("count", "Count must be positive and count must refer to a location within the collection.");
        RequireMatch(match);
        for (int32_t i = startIndex; i < startIndex + count; ++i)
            if (match->Invoke(Items()[i]))
                return i;
        return -1;
    }
    int32_t FindLastIndex(Predicate<T>* match)
    {
        RequireMatch(match);
        for (int32_t i = m_Size - 1; i >= 0; --i)
            if (match->Invoke(Items()[i]))
                return i;
        return -1;
    }
    void ForEach(Action<T>* action)
    {
        if (!action)
            ScriptRuntime::RaiseArgumentNullException("action");
        // The version is compared after each call, the last one included, so an action that adds,
        // removes or replaces an item through the list raises right after it returns, before
        // another item is visited.
        const int32_t version = m_Version;
        for (int32_t i = 0; i < m_Size; ++i)
        {
            action->Invoke(Items()[i]);
            if (version != m_Version)
                ScriptRuntime::RaiseCollectionModified();
        }
    }

    // The new list is created with room for exactly count items, so InsertItems does not have to
    // grow it. It has its own array, and later changes to either list do not show in the other;
    // for reference types both hold the same objects.
    List* GetRange(int32_t index, int32_t count)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        List* range = ScriptRuntime::New<List>(count);
        range->InsertItems(0, Items() + index, count);
        return range;
    }
    void Reverse() { Reverse(0, m_Size); }
    void Reverse(int32_t index, int32_t count)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        std::reverse(Items() + index, Items() + index + count);
        // Raised even for a range of 0 or 1 items, where nothing moves.
        ++m_Version;
    }

    void Sort()
    {
        ScriptRuntime::SortDefault(Items(), m_Size);
        ++m_Version;
    }
    // The delegate is wrapped in a lambda, so delegates and comparers share the SortWith routine.
    void Sort(Comparison<T>* comparison)
    {
        if (!comparison)
            ScriptRuntime::RaiseArgumentNullException("comparison");
        ScriptRuntime::SortWith(Items(), m_Size, [comparison](T a, T b) { return comparison->Invoke(a, b); });
        ++m_Version;
    }
    // A null comparer sorts by the default order.
    void Sort(Generic::IComparer<T>* comparer) { Sort(0, m_Size, comparer); }
    void Sort(int32_t index, int32_t count, Generic::IComparer<T>* comparer)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        if (!comparer)
            ScriptRuntime::SortDefault(Items() + index, count);
        else
            ScriptRuntime::SortWith(Items() + index, count, [comparer](T a, T b) { return comparer->Compare(a, b); });
        ++m_Version;
    }
    int32_t BinarySearch(T value) { return BinarySearch(0, m_Size, value, nullptr); }
    int32_t BinarySearch(T value, Generic::IComparer<T>* comparer) { return BinarySearch(0, m_Size, value, comparer); }
    // The range must already be sorted by the same order that is passed here, since a binary
    // search discards half of the remaining range on each comparison.
    int32_t BinarySearch(int32_t index, int32_t count, T value, Generic::IComparer<T>* comparer)
    {
        ScriptRuntime::CheckRange(index, count, m_Size);
        if (!comparer)
            return ScriptRuntime::BinarySearchWith(Items(), index, count, value,
                                                   [](const T& a, const T& b) { return ScriptRuntime::DefaultCompare(a, b); });
        return ScriptRuntime::BinarySearchWith(Items(), index, count, value,
                                               [comparer](T a, T b) { return comparer->Compare(a, b); });
    }

    // Always a new array of exactly m_Size elements, without the spare slots, so the caller may
    // change it freely.
    ScriptRuntime::ArrayOf<T>* ToArray()
    {
        auto* array = ScriptRuntime::ArrayOf<T>::New(m_Size);
        std::copy(Items(), Items() + m_Size, array->Data());
        return array;
    }
    void CopyTo(ScriptRuntime::ArrayOf<T>* array) { CopyTo(array, 0); }
    void CopyTo(ScriptRuntime::ArrayOf<T>* array, int32_t arrayIndex)
    {
        ScriptRuntime::CopyElementsTo<T>(array, arrayIndex, m_Size, [this](int32_t i) { return Items()[i]; });
    }
    void TrimExcess()
    {
        // Reallocates only when more than about a tenth is unused. With a capacity of 100, a size
        // of 89 shrinks the array and a size of 90 leaves it. An empty list with a capacity of 4
        // loses its array. The version stays the same, as the items keep their positions.
        if (m_Size < get_Capacity() * 9 / 10)
            Reallocate(m_Size);
    }

    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    // Position -1 lies before the first item because EnumerationNext increments before it
    // compares: a list of 2 yields positions 0 and 1, then false at 2.
    Iterator begin() { return Iterator(this, -1); }
    Iterator end() { return Iterator(this, Iterator::kEnd); }
    int32_t EnumerationVersion() const { return m_Version; }
    bool EnumerationNext(int32_t& position) { return ++position < m_Size; }
    // Reads the array afresh on each call, so a position stays usable after a reallocation.
    T& EnumerationAt(int32_t position) { return Items()[position]; }

    // The casts select one overload where a name has several. Some C++ overloads are not
    // registered here, such as AddRange from an array or a List, and the IndexOf and FindIndex
    // forms that take a count.
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<List>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::IList>();
        builder.template Implements<Generic::IEnumerable<T>>();
        builder.template Constant<int32_t>("DefaultCapacity", kDefaultCapacity, kFieldPrivate);
        builder.template Field<&List::m_Items>("_items", kFieldPrivate);
        builder.template Field<&List::m_Size>("_size", kFieldPrivate);
        builder.template Field<&List::m_Version>("_version", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Constructor<int32_t>();
        builder.template Constructor<Generic::IEnumerable<T>*>();
        builder.template Method<&List::get_Count>("get_Count");
        builder.template Method<&List::get_Capacity>("get_Capacity");
        builder.template Method<&List::set_Capacity>("set_Capacity");
        builder.template Method<&List::get_Item>("get_Item");
        builder.template Method<&List::set_Item>("set_Item");
        builder.template Method<&List::Add>("Add");
        builder.template Method<static_cast<void (List::*)(Generic::IEnumerable<T>*)>(&List::AddRange)>("AddRange");
        builder.template Method<&List::Insert>("Insert");
        builder.template Method<&List::InsertRange>("InsertRange");
        builder.template Method<&List::RemoveAt>("RemoveAt");
        builder.template Method<&List::RemoveRange>("RemoveRange");
        builder.template Method<&List::Remove>("Remove");
        builder.template Method<&List::RemoveAll>("RemoveAll");
        builder.template Method<&List::Clear>("Clear");
        builder.template Method<static_cast<int32_t (List::*)(T)>(&List::IndexOf)>("IndexOf");
        builder.template Method<static_cast<int32_t (List::*)(T, int32_t)>(&List::IndexOf)>("IndexOf");
        builder.template Method<&List::LastIndexOf>("LastIndexOf");
        builder.template Method<&List::Contains>("Contains");
        builder.template Method<&List::Exists>("Exists");
        builder.template Method<&List::TrueForAll>("TrueForAll");
        builder.template Method<&List::Find>("Find");
        builder.template Method<&List::FindLast>("FindLast");
        builder.template Method<&List::FindAll>("FindAll");
        builder.template Method<static_cast<int32_t (List::*)(Predicate<T>*)>(&List::FindIndex)>("FindIndex");
        builder.template Method<static_cast<int32_t (List::*)(int32_t, Predicate<T>*)>(&List::FindIndex)>("FindIndex");
        builder.template Method<&List::FindLastIndex>("FindLastIndex");
        builder.template Method<&List::ForEach>("ForEach");
        builder.template Method<&List::GetRange>("GetRange");
        builder.template Method<static_cast<void (List::*)()>(&List::Reverse)>("Reverse");
        builder.template Method<static_cast<void (List::*)(int32_t, int32_t)>(&List::Reverse)>("Reverse");
        builder.template Method<static_cast<void (List::*)()>(&List::Sort)>("Sort");
        builder.template Method<static_cast<void (List::*)(Comparison<T>*)>(&List::Sort)>("Sort");
        builder.template Method<static_cast<void (List::*)(Generic::IComparer<T>*)>(&List::Sort)>("Sort");
        builder.template Method<static_cast<void (List::*)(int32_t, int32_t, Generic::IComparer<T>*)>(&List::Sort)>("Sort");
        builder.template Method<static_cast<int32_t (List::*)(T)>(&List::BinarySearch)>("BinarySearch");
        builder.template Method<static_cast<int32_t (List::*)(T, Generic::IComparer<T>*)>(&List::BinarySearch)>("BinarySearch");
        builder.template Method<&List::ToArray>("ToArray");
        builder.template Method<static_cast<void (List::*)(ScriptRuntime::ArrayOf<T>*, int32_t)>(&List::CopyTo)>("CopyTo");
        builder.template Method<&List::TrimExcess>("TrimExcess");
        builder.template Method<&List::GetEnumerator>("GetEnumerator");
        DefineNonGenericList(builder);
    }

private:
    // Registers entries under their full interface names, as their Object parameters differ from
    // the typed methods of the same short name. Methods that do not involve T, such as Clear and
    // RemoveAt, are registered once in DefineScriptClass.
    static void DefineNonGenericList(ScriptRuntime::ClassBuilder<List>& builder)
    {
        using namespace ScriptRuntime;
        builder.template InstanceFunction<&List::ObjectGetItem>("System.Collections.IList.get_Item", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectSetItem>("System.Collections.IList.set_Item", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectAdd>("System.Collections.IList.Add", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectContains>("System.Collections.IList.Contains", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectIndexOf>("System.Collections.IList.IndexOf", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectInsert>("System.Collections.IList.Insert", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectRemove>("System.Collections.IList.Remove", kMethodPrivate);
        builder.template InstanceFunction<&List::IsFalse>("System.Collections.IList.get_IsReadOnly", kMethodPrivate);
        builder.template InstanceFunction<&List::IsFalse>("System.Collections.IList.get_IsFixedSize", kMethodPrivate);
        builder.template InstanceFunction<&List::ObjectCopyTo>("System.Collections.ICollection.CopyTo", kMethodPrivate);
    }
    static Object* ObjectGetItem(List* self, int32_t index) { return ScriptRuntime::ToObject(self->get_Item(index)); }
    static void ObjectSetItem(List* self, int32_t index, Object* value)
    {
        self->set_Item(index, ScriptRuntime::FromObject<T>(value));
    }
    static int32_t ObjectAdd(List* self, Object* value)
    {
        self->Add(ScriptRuntime::FromObject<T>(value));
        // Add appends, so the new item's index is the size after the call minus one.
        return self->m_Size - 1;
    }
    // An object that cannot be a T cannot be in the list, so the answer is false without
    // converting it. ObjectIndexOf and ObjectRemove apply the same test, giving -1 and doing
    // nothing.
    static bool ObjectContains(List* self, Object* value)
    {
        return ScriptRuntime::IsCompatibleObject<T>(value) && self->Contains(ScriptRuntime::FromObject<T>(value));
    }
    static int32_t ObjectIndexOf(List* self, Object* value)
    {
        return ScriptRuntime::IsCompatibleObject<T>(value) ? self->IndexOf(ScriptRuntime::FromObject<T>(value)) : -1;
    }
    static void ObjectInsert(List* self, int32_t index, Object* value)
    {
        self->Insert(index, ScriptRuntime::FromObject<T>(value));
    }
    static void ObjectRemove(List* self, Object* value)
    {
        if (ScriptRuntime::IsCompatibleObject<T>(value))
            self->Remove(ScriptRuntime::FromObject<T>(value));
    }
    static bool IsFalse(List*) { return false; }
    static void ObjectCopyTo(List* self, Array* array, int32_t index)
    {
        ScriptRuntime::CopyElementsTo<T>(array, index, self->m_Size, [self](int32_t i) { return self->Items()[i]; });
    }

    // Null for a list without an array. The loops and copies built on it then cover zero items, so
    // they do not dereference it.
    T* Items() { return m_Items ? m_Items->Data() : nullptr; }
    int32_t CheckIndex(int32_t index) const
    {
        // One unsigned comparison covers both ends: -1 becomes 4294967295 and fails like an index
        // that is too large. An index equal to the size fails too, unlike in Insert.
        if (uint32_t(index) >= uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        return index;
    }
    static void RequireMatch(Predicate<T>* match)
    {
        if (!match)
            ScriptRuntime::RaiseArgumentNullException("match");
    }
    // The capacity must be at least m_Size. Since a capacity of 0 yields a null array, the copy
    // has to be skipped for an empty list.
    void Reallocate(int32_t capacity)
    {
        ScriptRuntime::ArrayOf<T>* items = capacity > 0 ? ScriptRuntime::ArrayOf<T>::New(capacity) : nullptr;
        if (m_Size > 0)
            std::copy(Items(), Items() + m_Size, items->Data());
        m_Items = items;
    }
    // Doubling keeps the number of copies low over many Adds: capacities run 0, 4, 8, 16. A large
    // insertion may need more than that; a minimum of 10 with a capacity of 4 gives 10, not 8.
    void Grow(int32_t minimum)
    {
        int32_t capacity = get_Capacity() == 0 ? kDefaultCapacity : get_Capacity() * 2;
        if (capacity < minimum)
            capacity = minimum;
        Reallocate(capacity);
    }
    // The values must not live in this list's items (callers copy a list inserted into itself).
    void InsertItems(int32_t index, const T* values, int32_t count)
    {
        // Callers have checked that the index lies between 0 and m_Size. An empty insertion leaves
        // the version alone.
        if (count <= 0)
            return;
        // Tested by subtraction before the sizes are added, as the sum itself could overflow.
        if (m_Size > INT32_MAX - count)
            ScriptRuntime::Throw(ScriptRuntime::New<OutOfMemoryException>());
        if (m_Size + count > get_Capacity())
            Grow(m_Size + count);
        // Fetched after Grow, which may have replaced the array. Inserting 2 values at index 1 of
        // 3 items moves slots 1 and 2 to 3 and 4, then fills 1 and 2. The move runs from the back
        // because the ranges can overlap and a forward one would overwrite items not yet moved.
        T* items = Items();
        std::move_backward(items + index, items + m_Size, items + m_Size + count);
        std::copy(values, values + count, items + index);
        m_Size += count;
        ++m_Version;
    }

    // Null until the first item or a positive capacity calls for an array. Slots from m_Size on
    // are spare room.
    ScriptRuntime::ArrayOf<T>* m_Items = nullptr;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

// The lists most files use, compiled once in Collections.cpp (see SCRIPT_SEQUENCE_INSTANCES).
#define SCRIPT_LIST_INSTANCES(Prefix, T)                                                                        \
    Prefix class CollectionEnumerator<List<T>, T>;                                                              \
    Prefix class List<T>;
// An extern template declaration stops each including file from instantiating these lists itself,
// so a matching definition must exist in one source file. Lists of other element types are
// instantiated where they are used.
SCRIPT_LIST_INSTANCES(extern template, int32_t)
SCRIPT_LIST_INSTANCES(extern template, float)
SCRIPT_LIST_INSTANCES(extern template, String*)
SCRIPT_LIST_INSTANCES(extern template, Object*)

}
