#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"

// System.Collections.Generic.Dictionary`2: open hashing over parallel arrays (bucket heads, links, hashes, keys
// and values), all script arrays so that the collector and the liveness walk see every key and value.

namespace System::Collections::Generic
{

ScriptRuntime::Class* GetDictionaryClass(ScriptRuntime::Class* keyClass, ScriptRuntime::Class* valueClass);
[[noreturn]] void RaiseDuplicateKey();

template <class K, class V>
class Dictionary : public Object
{
public:
    using ScriptSelf = Dictionary;
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class =
            GetDictionaryClass(ScriptRuntime::ClassOf<K>(), ScriptRuntime::ClassOf<V>());
        return s_Class;
    }

    Dictionary() = default;

    int32_t get_Count() const { return m_Count - m_FreeCount; }

    void Add(K key, V value) { Insert(key, value, true); }
    void set_Item(K key, V value) { Insert(key, value, false); }
    V get_Item(K key)
    {
        int32_t entry = FindEntry(key);
        if (entry < 0)
            ScriptRuntime::RaiseKeyNotFoundException();
        return m_Values->Data()[entry];
    }
    bool TryGetValue(K key, V& value)
    {
        int32_t entry = FindEntry(key);
        if (entry < 0)
        {
            value = V();
            return false;
        }
        value = m_Values->Data()[entry];
        return true;
    }
    bool ContainsKey(K key) { return FindEntry(key) >= 0; }
    bool Remove(K key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return false;
        const int32_t hash = ScriptRuntime::ElementHash(key) & 0x7FFFFFFF;
        int32_t* buckets = m_Buckets->Data();
        int32_t* next = m_Next->Data();
        const int32_t bucket = hash % m_Buckets->get_Length();
        int32_t previous = -1;
        for (int32_t i = buckets[bucket] - 1; i >= 0; previous = i, i = next[i])
        {
            if (m_Hashes->Data()[i] == hash && ScriptRuntime::ElementEquals(m_Keys->Data()[i], key))
            {
                if (previous < 0)
                    buckets[bucket] = next[i] + 1;
                else
                    next[previous] = next[i];
                m_Hashes->Data()[i] = -1;
                next[i] = m_FreeList;
                m_Keys->Data()[i] = K();
                m_Values->Data()[i] = V();
                m_FreeList = i;
                ++m_FreeCount;
                ++m_Version;
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        m_Buckets = nullptr;
        m_Next = nullptr;
        m_Hashes = nullptr;
        m_Keys = nullptr;
        m_Values = nullptr;
        m_Count = 0;
        m_FreeList = -1;
        m_FreeCount = 0;
        ++m_Version;
    }

    // Visits every pair in insertion order (removed slots skipped).
    template <class F>
    void ForEach(F visit)
    {
        for (int32_t i = 0; i < m_Count; ++i)
            if (m_Hashes->Data()[i] >= 0)
                visit(m_Keys->Data()[i], m_Values->Data()[i]);
    }

private:
    void CheckKey(const K& key)
    {
        if constexpr (std::is_pointer_v<K>)
            if (!key)
                ScriptRuntime::RaiseArgumentNullException("key");
    }
    int32_t FindEntry(const K& key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return -1;
        const int32_t hash = ScriptRuntime::ElementHash(key) & 0x7FFFFFFF;
        for (int32_t i = m_Buckets->Data()[hash % m_Buckets->get_Length()] - 1; i >= 0; i = m_Next->Data()[i])
            if (m_Hashes->Data()[i] == hash && ScriptRuntime::ElementEquals(m_Keys->Data()[i], key))
                return i;
        return -1;
    }
    void Insert(const K& key, const V& value, bool add)
    {
        int32_t existing = FindEntry(key);
        if (existing >= 0)
        {
            if (add)
                RaiseDuplicateKey();
            m_Values->Data()[existing] = value;
            ++m_Version;
            return;
        }
        if (!m_Buckets)
            Resize(3);
        const int32_t hash = ScriptRuntime::ElementHash(key) & 0x7FFFFFFF;
        int32_t index;
        if (m_FreeCount > 0)
        {
            index = m_FreeList;
            m_FreeList = m_Next->Data()[index];
            --m_FreeCount;
        }
        else
        {
            if (m_Count == m_Keys->get_Length())
                Resize(m_Count * 2 + 1);
            index = m_Count++;
        }
        const int32_t bucket = hash % m_Buckets->get_Length();
        m_Hashes->Data()[index] = hash;
        m_Next->Data()[index] = m_Buckets->Data()[bucket] - 1;
        m_Keys->Data()[index] = key;
        m_Values->Data()[index] = value;
        m_Buckets->Data()[bucket] = index + 1;
        ++m_Version;
    }
    void Resize(int32_t size)
    {
        auto* buckets = ScriptRuntime::ArrayOf<int32_t>::New(size);
        auto* next = ScriptRuntime::ArrayOf<int32_t>::New(size);
        auto* hashes = ScriptRuntime::ArrayOf<int32_t>::New(size);
        auto* keys = ScriptRuntime::ArrayOf<K>::New(size);
        auto* values = ScriptRuntime::ArrayOf<V>::New(size);
        for (int32_t i = 0; i < m_Count; ++i)
        {
            hashes->Data()[i] = m_Hashes->Data()[i];
            keys->Data()[i] = m_Keys->Data()[i];
            values->Data()[i] = m_Values->Data()[i];
            next->Data()[i] = m_Next->Data()[i];
        }
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if (hashes->Data()[i] >= 0)
            {
                const int32_t bucket = hashes->Data()[i] % size;
                next->Data()[i] = buckets->Data()[bucket] - 1;
                buckets->Data()[bucket] = i + 1;
            }
        }
        m_Buckets = buckets;
        m_Next = next;
        m_Hashes = hashes;
        m_Keys = keys;
        m_Values = values;
    }

    // Bucket heads hold entry index + 1 so that a zeroed array means empty buckets.
    ScriptRuntime::ArrayOf<int32_t>* m_Buckets = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* m_Next = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* m_Hashes = nullptr;
    ScriptRuntime::ArrayOf<K>* m_Keys = nullptr;
    ScriptRuntime::ArrayOf<V>* m_Values = nullptr;
    int32_t m_Count = 0;
    int32_t m_FreeList = -1;
    int32_t m_FreeCount = 0;
    int32_t m_Version = 0;
};

}
