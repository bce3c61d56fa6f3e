#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"

// The hash table under Dictionary`2 and HashSet`1: entries in insertion order (removed ones are reused first),
// chained from a power-of-two bucket table. Keys and values are script arrays, so the collector and the
// liveness walk see them; each entry's hash and next link share one int array. A null comparer means the
// default equality of the key type.

namespace System::Collections::Generic::Detail
{

template <class K, class V>
class HashCore
{
public:
    static constexpr bool kHasValues = !std::is_void_v<V>;
    using Values = std::conditional_t<kHasValues, ScriptRuntime::ArrayOf<std::conditional_t<kHasValues, V, int32_t>>*,
                                      void*>;

    int32_t Count() const { return m_Count - m_FreeCount; }
    int32_t Version() const { return m_Version; }
    Generic::IEqualityComparer<K>* Comparer() const { return m_Comparer; }

    // The entry of the key, or -1.
    int32_t FindEntry(const K& key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return -1;
        const int32_t hash = Hash(key);
        const int32_t* links = m_Links->Data();
        const K* keys = m_Keys->Data();
        for (int32_t i = m_Buckets->Data()[Bucket(hash)] - 1; i >= 0; i = links[2 * i + 1])
            if (links[2 * i] == hash && Equal(keys[i], key))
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
            m_FreeList = m_Links->Data()[2 * index + 1];
            --m_FreeCount;
        }
        else
        {
            if (!m_Keys || m_Count == m_Keys->get_Length())
                Resize(m_Count == 0 ? 4 : m_Count * 2);
            index = m_Count++;
        }
        int32_t* links = m_Links->Data();
        int32_t& head = m_Buckets->Data()[Bucket(hash)];
        links[2 * index] = hash;
        links[2 * index + 1] = head - 1;
        head = index + 1;
        m_Keys->Data()[index] = key;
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
        int32_t* links = m_Links->Data();
        int32_t* head = &m_Buckets->Data()[Bucket(hash)];
        int32_t previous = -1;
        for (int32_t i = *head - 1; i >= 0; previous = i, i = links[2 * i + 1])
        {
            if (links[2 * i] != hash || !Equal(m_Keys->Data()[i], key))
                continue;
            if (previous < 0)
                *head = links[2 * i + 1] + 1;
            else
                links[2 * previous + 1] = links[2 * i + 1];
            links[2 * i] = -1;
            links[2 * i + 1] = m_FreeList;
            m_Keys->Data()[i] = K();
            if constexpr (kHasValues)
                m_Values->Data()[i] = V();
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
            std::fill(m_Keys->Data(), m_Keys->Data() + m_Count, K());
            if constexpr (kHasValues)
                std::fill(m_Values->Data(), m_Values->Data() + m_Count, V());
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
            if (m_Links->Data()[2 * position] >= 0)
                return true;
        position = m_Count;
        return false;
    }

    K& KeyAt(int32_t entry) { return m_Keys->Data()[entry]; }
    template <class W = V>
    W& ValueAt(int32_t entry)
    {
        return m_Values->Data()[entry];
    }

    void Reserve(int32_t capacity)
    {
        if (capacity < 0)
            ScriptRuntime::RaiseArgumentOutOfRangeException("capacity", "Non-negative number required.");
        if (capacity > 0 && (!m_Keys || capacity > m_Keys->get_Length()))
            Resize(capacity);
    }

    bool KeysEqual(const K& a, const K& b) { return Equal(a, b); }

protected:
    void SetComparer(Generic::IEqualityComparer<K>* comparer) { m_Comparer = comparer; }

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
        auto* links = ScriptRuntime::ArrayOf<int32_t>::New(capacity * 2);
        auto* keys = ScriptRuntime::ArrayOf<K>::New(capacity);
        if (m_Count > 0)
        {
            std::copy(m_Links->Data(), m_Links->Data() + 2 * m_Count, links->Data());
            std::copy(m_Keys->Data(), m_Keys->Data() + m_Count, keys->Data());
        }
        if constexpr (kHasValues)
        {
            auto* values = ScriptRuntime::ArrayOf<V>::New(capacity);
            if (m_Count > 0)
                std::copy(m_Values->Data(), m_Values->Data() + m_Count, values->Data());
            m_Values = values;
        }
        m_Shift = shift;
        int32_t* data = links->Data();
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if (data[2 * i] < 0)
                continue; // free entries keep their free-list link
            const int32_t bucket = int32_t((uint32_t(data[2 * i]) * 0x9E3779B9u) >> shift);
            data[2 * i + 1] = bucketArray->Data()[bucket] - 1;
            bucketArray->Data()[bucket] = i + 1;
        }
        m_Buckets = bucketArray;
        m_Links = links;
        m_Keys = keys;
    }

    // Bucket heads hold entry index + 1 so that a zeroed table is empty; links hold (hash, next) per entry,
    // hash -1 for a free entry.
    ScriptRuntime::ArrayOf<int32_t>* m_Buckets = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* m_Links = nullptr;
    ScriptRuntime::ArrayOf<K>* m_Keys = nullptr;
    Values m_Values = nullptr;
    Generic::IEqualityComparer<K>* m_Comparer = nullptr;
    int32_t m_Count = 0;
    int32_t m_FreeList = -1;
    int32_t m_FreeCount = 0;
    int32_t m_Version = 0;
    int32_t m_Shift = 32;
};

}
