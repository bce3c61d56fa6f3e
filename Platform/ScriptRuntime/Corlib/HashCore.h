#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"

// The hash table under Dictionary`2 and HashSet`1: entries in insertion order (removed ones are reused first),
// chained from a power-of-two bucket table. An entry holds its hash, its next link, the key and the value side
// by side, so a lookup reads one bucket and one entry; the entries are a script array of a registered struct, so
// the collector and the liveness walk see every key and value. A null comparer means the default equality of
// the key type.

namespace System::Collections::Generic
{

template <class K, class V>
struct HashEntry
{
    SCRIPT_GENERIC_STRUCT(HashEntry, "System.Collections.Generic", "Entry", ScriptRuntime::GetCorlibImage)
    int32_t hashCode; // -1 for a free entry
    int32_t next;
    K key;
    V value;
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<HashEntry>& builder)
    {
        builder.template Field<&HashEntry::hashCode>("hashCode");
        builder.template Field<&HashEntry::next>("next");
        builder.template Field<&HashEntry::key>("key");
        builder.template Field<&HashEntry::value>("value");
    }
};

template <class K>
struct SetEntry
{
    SCRIPT_GENERIC_STRUCT(SetEntry, "System.Collections.Generic", "Slot", ScriptRuntime::GetCorlibImage)
    int32_t hashCode;
    int32_t next;
    K key;
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<SetEntry>& builder)
    {
        builder.template Field<&SetEntry::hashCode>("hashCode");
        builder.template Field<&SetEntry::next>("next");
        builder.template Field<&SetEntry::key>("value");
    }
};

namespace Detail
{

template <class K, class V>
class HashCore
{
public:
    static constexpr bool kHasValues = !std::is_void_v<V>;
    using Entry = std::conditional_t<kHasValues, HashEntry<K, std::conditional_t<kHasValues, V, int32_t>>, SetEntry<K>>;

    int32_t Count() const { return m_Count - m_FreeCount; }
    int32_t Version() const { return m_Version; }
    Generic::IEqualityComparer<K>* Comparer() const { return m_Comparer; }

    // The entry of the key, or -1. Small enough to inline: the comparer's path is out of line.
    [[gnu::always_inline]] int32_t FindEntry(const K& key)
    {
        CheckKey(key);
        if (m_Comparer) [[unlikely]]
            return FindWithComparer(key);
        if (!m_Buckets)
            return -1;
        const Entry* entries = m_Entries->Data();
        const int32_t hash = ScriptRuntime::ElementHash(key) & 0x7FFFFFFF;
        for (int32_t i = m_Buckets->Data()[Bucket(hash)] - 1; i >= 0; i = entries[i].next)
            if (entries[i].hashCode == hash && ScriptRuntime::ElementEquals(entries[i].key, key))
                return i;
        return -1;
    }

    // The entry of the key, added when missing (`added` tells which).
    int32_t FindOrAdd(const K& key, bool& added)
    {
        int32_t existing = FindEntry(key);
        added = existing < 0;
        if (!added)
            return existing;
        const int32_t hash = Hash(key);
        int32_t index;
        if (m_FreeCount > 0)
        {
            index = m_FreeList;
            m_FreeList = m_Entries->Data()[index].next;
            --m_FreeCount;
        }
        else
        {
            if (!m_Entries || m_Count == m_Entries->get_Length())
                Resize(m_Count == 0 ? 4 : m_Count * 2);
            index = m_Count++;
        }
        Entry& entry = m_Entries->Data()[index];
        int32_t& head = m_Buckets->Data()[Bucket(hash)];
        entry.hashCode = hash;
        entry.next = head - 1;
        entry.key = key;
        head = index + 1;
        ++m_Version;
        return index;
    }

    // Removes the key's entry; false when it is missing.
    bool RemoveKey(const K& key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return false;
        const int32_t hash = Hash(key);
        Entry* entries = m_Entries->Data();
        int32_t* head = &m_Buckets->Data()[Bucket(hash)];
        int32_t previous = -1;
        for (int32_t i = *head - 1; i >= 0; previous = i, i = entries[i].next)
        {
            if (entries[i].hashCode != hash || !Equal(entries[i].key, key))
                continue;
            if (previous < 0)
                *head = entries[i].next + 1;
            else
                entries[previous].next = entries[i].next;
            entries[i] = Entry();
            entries[i].hashCode = -1;
            entries[i].next = m_FreeList;
            m_FreeList = i;
            ++m_FreeCount;
            ++m_Version;
            return true;
        }
        return false;
    }

    void ClearAll()
    {
        if (m_Count > 0)
        {
            std::fill(m_Buckets->Data(), m_Buckets->Data() + m_Buckets->get_Length(), 0);
            std::fill(m_Entries->Data(), m_Entries->Data() + m_Count, Entry());
        }
        m_Count = 0;
        m_FreeList = -1;
        m_FreeCount = 0;
        ++m_Version;
    }

    // Moves to the next live entry in insertion order; position starts at -1.
    bool NextEntry(int32_t& position) const
    {
        while (++position < m_Count)
            if (m_Entries->Data()[position].hashCode >= 0)
                return true;
        position = m_Count;
        return false;
    }

    K& KeyAt(int32_t entry) { return m_Entries->Data()[entry].key; }
    template <class W = V>
    W& ValueAt(int32_t entry)
    {
        return m_Entries->Data()[entry].value;
    }

    void Reserve(int32_t capacity)
    {
        if (capacity < 0)
            ScriptRuntime::RaiseArgumentOutOfRangeException("capacity", "Non-negative number required.");
        if (capacity > 0 && (!m_Entries || capacity > m_Entries->get_Length()))
            Resize(capacity);
    }

protected:
    void SetComparer(Generic::IEqualityComparer<K>* comparer) { m_Comparer = comparer; }

    [[gnu::noinline]] int32_t FindWithComparer(const K& key)
    {
        if (!m_Buckets)
            return -1;
        const Entry* entries = m_Entries->Data();
        const int32_t hash = m_Comparer->GetHashCode(key) & 0x7FFFFFFF;
        for (int32_t i = m_Buckets->Data()[Bucket(hash)] - 1; i >= 0; i = entries[i].next)
            if (entries[i].hashCode == hash && m_Comparer->Equals(entries[i].key, key))
                return i;
        return -1;
    }

    static void CheckKey(const K& key)
    {
        if constexpr (std::is_pointer_v<K>)
            if (!key)
                ScriptRuntime::RaiseArgumentNullException("key");
    }
    int32_t Hash(const K& key)
    {
        return (m_Comparer ? m_Comparer->GetHashCode(key) : ScriptRuntime::ElementHash(key)) & 0x7FFFFFFF;
    }
    bool Equal(const K& a, const K& b)
    {
        return m_Comparer ? m_Comparer->Equals(a, b) : ScriptRuntime::ElementEquals(a, b);
    }
    // Fibonacci hashing spreads sequential keys over a power-of-two table without a division.
    int32_t Bucket(int32_t hash) const { return int32_t((uint32_t(hash) * 0x9E3779B9u) >> m_Shift); }

    void Resize(int32_t capacity)
    {
        if (capacity < 4)
            capacity = 4; // two bits of shift at least
        if (capacity > (1 << 29))
            ScriptRuntime::Throw(ScriptRuntime::New<OutOfMemoryException>());
        int32_t shift = 32;
        int32_t buckets = 1;
        while (buckets < capacity)
        {
            buckets <<= 1;
            --shift;
        }
        auto* bucketArray = ScriptRuntime::ArrayOf<int32_t>::New(buckets);
        auto* entries = ScriptRuntime::ArrayOf<Entry>::New(capacity);
        if (m_Count > 0)
            std::copy(m_Entries->Data(), m_Entries->Data() + m_Count, entries->Data());
        m_Shift = shift;
        Entry* data = entries->Data();
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if (data[i].hashCode < 0)
                continue; // free entries keep their free-list link
            const int32_t bucket = int32_t((uint32_t(data[i].hashCode) * 0x9E3779B9u) >> shift);
            data[i].next = bucketArray->Data()[bucket] - 1;
            bucketArray->Data()[bucket] = i + 1;
        }
        m_Buckets = bucketArray;
        m_Entries = entries;
    }

    // Bucket heads hold entry index + 1 so that a zeroed table is empty.
    ScriptRuntime::ArrayOf<int32_t>* m_Buckets = nullptr;
    ScriptRuntime::ArrayOf<Entry>* m_Entries = nullptr;
    Generic::IEqualityComparer<K>* m_Comparer = nullptr;
    int32_t m_Count = 0;
    int32_t m_FreeList = -1;
    int32_t m_FreeCount = 0;
    int32_t m_Version = 0;
    int32_t m_Shift = 32;
};

}

}
