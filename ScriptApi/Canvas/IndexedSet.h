#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "ScriptApi/OrrinEngineImage.h"

// OrrinEngine.UI.Collections.IndexedSet`1: a list with a map from item to index. Adding a present item does
// nothing, and removal moves the last item into the freed slot, so lookups and removals are constant time but
// the order does not survive a removal; Sort restores one on demand.

namespace OrrinEngine::UI
{
namespace IndexedSetErrors
{
// Out of line so the header stays light; each raises the script exception.
[[noreturn]] void RaiseRandomInsertion();
[[noreturn]] void RaiseNotImplemented();
} // namespace IndexedSetErrors

template <class T>
class IndexedSet : public System::Object,
                   public System::Collections::Generic::IList<T>,
                   public System::Collections::Generic::ICollection<T>,
                   public System::Collections::Generic::IEnumerable<T>
{
    SCRIPT_GENERIC_CLASS(IndexedSet, "OrrinEngine.UI.Collections", "IndexedSet", OrrinEngine::GetScriptImage,
                         System::Object)
public:
    IndexedSet()
        : m_List(ScriptRuntime::New<System::Collections::Generic::List<T>>()),
          m_Dictionary(ScriptRuntime::New<System::Collections::Generic::Dictionary<T, int32_t>>())
    {
    }

    void Add(T item)
    {
        if (m_Dictionary->ContainsKey(item))
            return;
        m_List->Add(item);
        m_Dictionary->Add(item, m_List->get_Count() - 1);
    }

    bool Remove(T item)
    {
        int32_t index = -1;
        if (!m_Dictionary->TryGetValue(item, index))
            return false;
        RemoveAt(index);
        return true;
    }

    // Swaps the last item into the slot instead of shifting the rest down.
    void RemoveAt(int32_t index)
    {
        T item = m_List->get_Item(index);
        m_Dictionary->Remove(item);
        const int32_t last = m_List->get_Count() - 1;
        if (index != last)
        {
            T moved = m_List->get_Item(last);
            m_List->set_Item(index, moved);
            m_Dictionary->set_Item(moved, index);
        }
        m_List->RemoveAt(last);
    }

    bool Contains(T item) { return m_Dictionary->ContainsKey(item); }

    int32_t IndexOf(T item)
    {
        int32_t index = -1;
        return m_Dictionary->TryGetValue(item, index) ? index : -1;
    }

    T get_Item(int32_t index) { return m_List->get_Item(index); }
    // The old item is no longer contained; the new one maps to the index.
    void set_Item(int32_t index, T item)
    {
        T old = m_List->get_Item(index);
        m_Dictionary->Remove(old);
        m_List->set_Item(index, item);
        m_Dictionary->set_Item(item, index);
    }

    // Always refused: the set keeps no order across removals, so a position means nothing.
    void Insert(int32_t, T) { IndexedSetErrors::RaiseRandomInsertion(); }

    void Clear()
    {
        m_List->Clear();
        m_Dictionary->Clear();
    }

    void CopyTo(ScriptRuntime::ArrayOf<T>* array, int32_t arrayIndex) { m_List->CopyTo(array, arrayIndex); }
    int32_t get_Count() { return m_List->get_Count(); }
    bool get_IsReadOnly() { return false; }

    // Refused in both forms: callers walk the set by index.
    System::Collections::Generic::IEnumerator<T>* GetEnumerator() { IndexedSetErrors::RaiseNotImplemented(); }
    System::Collections::IEnumerator* ObjectGetEnumerator() { IndexedSetErrors::RaiseNotImplemented(); }

    // The index is looked at again after a removal: it now holds the former last item.
    void RemoveAll(System::Predicate<T>* match)
    {
        int32_t i = 0;
        while (i < m_List->get_Count())
        {
            T item = m_List->get_Item(i);
            if (match->Invoke(item))
                Remove(item);
            else
                ++i;
        }
    }

    void Sort(System::Comparison<T>* sortLayoutFunction)
    {
        m_List->Sort(sortLayoutFunction);
        for (int32_t i = 0; i < m_List->get_Count(); ++i)
            m_Dictionary->set_Item(m_List->get_Item(i), i);
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IndexedSet>& builder)
    {
        using namespace ScriptRuntime;
        using namespace System::Collections::Generic;
        builder.template Implements<IList<T>>();
        builder.template Implements<ICollection<T>>();
        builder.template Implements<IEnumerable<T>>();
        builder.template Field<&IndexedSet::m_List>("m_List", kFieldPrivate);
        builder.template Field<&IndexedSet::m_Dictionary>("m_Dictionary", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Method<&IndexedSet::Add>("Add");
        builder.template Method<&IndexedSet::Remove>("Remove");
        builder.template Method<&IndexedSet::RemoveAt>("RemoveAt");
        builder.template Method<&IndexedSet::Contains>("Contains");
        builder.template Method<&IndexedSet::IndexOf>("IndexOf");
        builder.template Method<&IndexedSet::get_Item>("get_Item");
        builder.template Method<&IndexedSet::set_Item>("set_Item");
        builder.template Method<&IndexedSet::Insert>("Insert");
        builder.template Method<&IndexedSet::Clear>("Clear");
        builder.template Method<&IndexedSet::CopyTo>("CopyTo");
        builder.template Method<&IndexedSet::get_Count>("get_Count");
        builder.template Method<&IndexedSet::get_IsReadOnly>("get_IsReadOnly");
        builder.template Method<&IndexedSet::GetEnumerator>("GetEnumerator");
        builder.template Method<&IndexedSet::ObjectGetEnumerator>("System.Collections.IEnumerable.GetEnumerator",
                                                                 kMethodPrivate);
        builder.template Method<&IndexedSet::RemoveAll>("RemoveAll");
        builder.template Method<&IndexedSet::Sort>("Sort");
    }

    System::Collections::Generic::List<T>* m_List = nullptr;
    System::Collections::Generic::Dictionary<T, int32_t>* m_Dictionary = nullptr;
};
} // namespace OrrinEngine::UI
