#pragma once

#include "Platform/ScriptRuntime/Corlib/Collections.h"

// System.Collections.Generic.List`1. Its declared fields are, in order, the literal DefaultCapacity, the items
// array `_items`, `_size` and `_version`, which the serializer relies on (the items field comes second).

namespace System::Collections::Generic
{

// The instance class of List`1 over an element class.
ScriptRuntime::Class* GetListClass(ScriptRuntime::Class* elementClass);

template <class T>
class List : public Object
{
public:
    using ScriptSelf = List;
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = GetListClass(ScriptRuntime::ClassOf<T>());
        return s_Class;
    }
    static constexpr int32_t kDefaultCapacity = 4;

    List() = default;
    explicit List(int32_t capacity)
    {
        if (capacity < 0)
            ScriptRuntime::RaiseArgumentOutOfRangeException("capacity", nullptr);
        if (capacity > 0)
            m_Items = ScriptRuntime::ArrayOf<T>::New(capacity);
    }

    int32_t get_Count() const { return m_Size; }
    int32_t get_Capacity() const { return m_Items ? m_Items->get_Length() : 0; }
    T get_Item(int32_t index) { return m_Items->Data()[CheckIndex(index)]; }
    void set_Item(int32_t index, T value)
    {
        m_Items->Data()[CheckIndex(index)] = value;
        ++m_Version;
    }
    T& operator[](int32_t index) { return m_Items->Data()[CheckIndex(index)]; }

    void Add(T value)
    {
        if (m_Size == get_Capacity())
            Grow(m_Size + 1);
        m_Items->Data()[m_Size++] = value;
        ++m_Version;
    }
    void Insert(int32_t index, T value)
    {
        if (uint32_t(index) > uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException("index", nullptr);
        if (m_Size == get_Capacity())
            Grow(m_Size + 1);
        T* items = m_Items->Data();
        for (int32_t i = m_Size; i > index; --i)
            items[i] = items[i - 1];
        items[index] = value;
        ++m_Size;
        ++m_Version;
    }
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        T* items = m_Items->Data();
        for (int32_t i = index; i + 1 < m_Size; ++i)
            items[i] = items[i + 1];
        items[--m_Size] = T();
        ++m_Version;
    }
    bool Remove(T value)
    {
        int32_t index = IndexOf(value);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    int32_t IndexOf(T value)
    {
        for (int32_t i = 0; i < m_Size; ++i)
            if (ScriptRuntime::ElementEquals(m_Items->Data()[i], value))
                return i;
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }
    void Clear()
    {
        for (int32_t i = 0; i < m_Size; ++i)
            m_Items->Data()[i] = T();
        m_Size = 0;
        ++m_Version;
    }
    ScriptRuntime::ArrayOf<T>* ToArray()
    {
        auto* array = ScriptRuntime::ArrayOf<T>::New(m_Size);
        for (int32_t i = 0; i < m_Size; ++i)
            array->Data()[i] = m_Items->Data()[i];
        return array;
    }

    T* begin() { return m_Items ? m_Items->Data() : nullptr; }
    T* end() { return m_Items ? m_Items->Data() + m_Size : nullptr; }

private:
    int32_t CheckIndex(int32_t index) const
    {
        if (uint32_t(index) >= uint32_t(m_Size))
            ScriptRuntime::RaiseArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        return index;
    }
    void Grow(int32_t minimum)
    {
        int32_t capacity = get_Capacity() == 0 ? kDefaultCapacity : get_Capacity() * 2;
        if (capacity < minimum)
            capacity = minimum;
        auto* items = ScriptRuntime::ArrayOf<T>::New(capacity);
        for (int32_t i = 0; i < m_Size; ++i)
            items->Data()[i] = m_Items->Data()[i];
        m_Items = items;
    }

    ScriptRuntime::ArrayOf<T>* m_Items = nullptr;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

}
