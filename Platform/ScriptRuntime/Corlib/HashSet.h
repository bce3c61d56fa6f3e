/*
 * Provides a script-visible set whose storage, hashing and removal come from HashCore,
 * instantiated without a value type. Single-element calls forward straight to the table. The bulk
 * operations read their argument through ForEachOf, which refuses null and copes with a set passed
 * to itself. Where membership in the other collection must be tested, it is first loaded into a
 * temporary set with this set's comparer, so both sides agree on equality.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/CollectionEnumerator.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/HashCore.h"

// System.Collections.Generic.HashSet`1 over the shared hash table: elements enumerate in insertion order
// (removed slots are reused by later additions).

namespace System::Collections::Generic
{

template <class T>
class HashSet : public Object,
                public Collections::IEnumerable,
                public Generic::IEnumerable<T>,
                public Detail::HashCore<T, void>
{
    SCRIPT_GENERIC_CLASS(HashSet, "System.Collections.Generic", "HashSet", ScriptRuntime::GetCorlibImage, Object)
    using Core = Detail::HashCore<T, void>;

public:
    using Enumerator = CollectionEnumerator<HashSet, T>;
    using Iterator = CheckedIterator<HashSet, T>;

    HashSet() = default;
    // The comparer goes in before any element, because the stored hashes come from it.
    explicit HashSet(Generic::IEqualityComparer<T>* comparer) { Core::SetComparer(comparer); }
    explicit HashSet(Generic::IEnumerable<T>* collection)
    {
        // Checked here so that the error names "collection"; ForEachOf would name "other".
        if (!collection)
            ScriptRuntime::RaiseArgumentNullException("collection");
        UnionWith(collection);
    }

    int32_t get_Count() const { return Core::Count(); }
    Generic::IEqualityComparer<T>* get_Comparer() { return Core::Comparer(); }
    // False when the set holds the value already.
    bool Add(T value)
    {
        bool added = false;
        // A value already present leaves the table and its version untouched.
        Core::FindOrAdd(value, added);
        return added;
    }
    bool Remove(T value) { return Core::RemoveKey(value); }
    // Entry indexes start at 0 and -1 means missing.
    bool Contains(T value) { return Core::FindEntry(value) >= 0; }
    void Clear() { Core::ClearAll(); }
    int32_t RemoveWhere(Predicate<T>* match)
    {
        if (!match)
            ScriptRuntime::RaiseArgumentNullException("match");
        int32_t removed = 0;
        // Removing during the scan works because RemoveKey only marks the slot free in place;
        // NextEntry skips free slots and no other entry moves.
        for (int32_t i = -1; Core::NextEntry(i);)
        {
            // A copy, since RemoveKey takes its key by reference and resets the entry that holds
            // it.
            T value = Core::KeyAt(i);
            // Counted only if the value was still there to remove after the predicate ran.
            if (match->Invoke(value) && Core::RemoveKey(value))
                ++removed;
        }
        return removed;
    }

    void UnionWith(Generic::IEnumerable<T>* other)
    {
        ForEachOf(other, [this](const T& value) { Add(value); });
    }
    void ExceptWith(Generic::IEnumerable<T>* other)
    {
        // Passing the set itself empties it, thanks to the copy made in ForEachOf.
        ForEachOf(other, [this](const T& value) { Remove(value); });
    }
    void IntersectWith(Generic::IEnumerable<T>* other)
    {
        // Two passes: common values are gathered in keep, then everything else is removed. {1, 2,
        // 3} with {2, 3, 4} gives keep = {2, 3}, so 1 goes. The survivors stay in their slots, and
        // duplicates in other do no harm.
        HashSet* keep = ScriptRuntime::New<HashSet>(Core::Comparer());
        ForEachOf(other, [&](const T& value) {
            if (Contains(value))
                keep->Add(value);
        });
        for (int32_t i = -1; Core::NextEntry(i);)
        {
            T value = Core::KeyAt(i);
            if (!keep->Contains(value))
                Core::RemoveKey(value);
        }
    }
    bool Overlaps(Generic::IEnumerable<T>* other)
    {
        bool found = false;
        // ForEachOf has no early exit, so other is read to its end; after the first hit only the
        // lookups are skipped.
        ForEachOf(other, [&](const T& value) { found = found || Contains(value); });
        return found;
    }
    bool IsSubsetOf(Generic::IEnumerable<T>* other)
    {
        HashSet* theirs = ScriptRuntime::New<HashSet>(Core::Comparer());
        // Runs before the scan, so a null argument raises even when this set is empty. An empty
        // set is otherwise a subset of anything.
        theirs->UnionWith(other);
        for (int32_t i = -1; Core::NextEntry(i);)
            if (!theirs->Contains(Core::KeyAt(i)))
                return false;
        return true;
    }
    bool SetEquals(Generic::IEnumerable<T>* other)
    {
        HashSet* theirs = ScriptRuntime::New<HashSet>(Core::Comparer());
        theirs->UnionWith(other);
        // Loading into a set removes duplicates before the counts are compared: {1, 2} equals the
        // sequence 2, 1, 1. With equal counts, being a subset means being equal.
        return theirs->get_Count() == get_Count() && IsSubsetOf(theirs);
    }

    void CopyTo(ScriptRuntime::ArrayOf<T>* array) { CopyTo(array, 0); }
    void CopyTo(ScriptRuntime::ArrayOf<T>* array, int32_t index)
    {
        // The position carries over from one callback to the next and the callback's own index is
        // ignored, so free slots are skipped and the output has no gaps.
        int32_t entry = -1;
        ScriptRuntime::CopyElementsTo<T>(array, index, get_Count(), [&](int32_t) {
            Core::NextEntry(entry);
            return Core::KeyAt(entry);
        });
    }

    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    // Starts before the first entry, as NextEntry advances before it looks.
    Iterator begin() { return Iterator(this, -1); }
    Iterator end() { return Iterator(this, Iterator::kEnd); }
    // The version rises on each addition, removal and clear, so a different number shows that the
    // contents were touched.
    int32_t EnumerationVersion() const { return Core::Version(); }
    bool EnumerationNext(int32_t& position) { return Core::NextEntry(position); }
    T& EnumerationAt(int32_t position) { return Core::KeyAt(position); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<HashSet>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::IEnumerable>();
        builder.template Implements<Generic::IEnumerable<T>>();
        builder.template Field<&HashSet::m_Buckets>("_buckets", kFieldPrivate);
        builder.template Field<&HashSet::m_Entries>("_slots", kFieldPrivate);
        builder.template Field<&HashSet::m_Comparer>("_comparer", kFieldPrivate);
        builder.template Field<&HashSet::m_Count>("_count", kFieldPrivate);
        builder.template Field<&HashSet::m_Version>("_version", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Constructor<Generic::IEqualityComparer<T>*>();
        builder.template Constructor<Generic::IEnumerable<T>*>();
        builder.template Method<&HashSet::get_Count>("get_Count");
        builder.template Method<&HashSet::get_Comparer>("get_Comparer");
        builder.template Method<&HashSet::Add>("Add");
        builder.template Method<&HashSet::Remove>("Remove");
        builder.template Method<&HashSet::Contains>("Contains");
        builder.template Method<&HashSet::Clear>("Clear");
        builder.template Method<&HashSet::RemoveWhere>("RemoveWhere");
        builder.template Method<&HashSet::UnionWith>("UnionWith");
        builder.template Method<&HashSet::ExceptWith>("ExceptWith");
        builder.template Method<&HashSet::IntersectWith>("IntersectWith");
        builder.template Method<&HashSet::Overlaps>("Overlaps");
        builder.template Method<&HashSet::IsSubsetOf>("IsSubsetOf");
        builder.template Method<&HashSet::SetEquals>("SetEquals");
        // Only the overload with an index is registered; the cast picks it.
        builder.template Method<static_cast<void (HashSet::*)(ScriptRuntime::ArrayOf<T>*, int32_t)>(&HashSet::CopyTo)>(
            "CopyTo");
        builder.template Method<&HashSet::GetEnumerator>("GetEnumerator");
    }

private:
    // Each element of another collection; a set's own elements are gathered first, as the visit may change it.
    template <class F>
    void ForEachOf(Generic::IEnumerable<T>* other, F visit)
    {
        if (!other)
            ScriptRuntime::RaiseArgumentNullException("other");
        // Compared as object addresses, since the argument arrives as an interface pointer.
        if (reinterpret_cast<Object*>(other) == static_cast<Object*>(this))
        {
            auto* copy = ScriptRuntime::ArrayOf<T>::New(get_Count());
            CopyTo(copy, 0);
            for (const T& value : *copy)
                visit(value);
            return;
        }
        // Another collection is read live, so its elements are not copied first.
        Generic::IEnumerator<T>* enumerator = other->GetEnumerator();
        while (enumerator->MoveNext())
            visit(enumerator->get_Current());
    }
};

}
