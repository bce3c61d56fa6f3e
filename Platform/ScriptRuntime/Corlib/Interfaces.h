#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// Core interfaces. A class implements one by deriving from it (an empty base at offset 0) and registering its
// methods; calls through an interface pointer dispatch on the object's class. The non-generic collection
// interfaces form single C++ chains (IList and IDictionary derive from ICollection, which derives from
// IEnumerable), so a collection derives from one of them only; generic interfaces name their non-generic base in
// metadata alone (see GenericInterfaces.h).

namespace System
{

struct IDisposable
{
    SCRIPT_INTERFACE(IDisposable)
    void Dispose();
};

// Ordering with objects of any class: below zero, zero or above zero.
struct IComparable
{
    SCRIPT_INTERFACE(IComparable)
    int32_t CompareTo(Object* other);
};

namespace Collections
{

struct IEnumerator
{
    SCRIPT_INTERFACE(IEnumerator)
    bool MoveNext();
    Object* get_Current();
    void Reset();
};

struct IEnumerable
{
    SCRIPT_INTERFACE(IEnumerable)
    IEnumerator* GetEnumerator();
};

struct ICollection : IEnumerable
{
    SCRIPT_INTERFACE(ICollection)
    int32_t get_Count();
    // Copies the elements into the array from `index` on (value elements boxed into an object array).
    void CopyTo(Array* array, int32_t index);
};

// An indexed collection of objects: lists and arrays.
struct IList : ICollection
{
    SCRIPT_INTERFACE(IList)
    Object* get_Item(int32_t index);
    void set_Item(int32_t index, Object* value);
    int32_t Add(Object* value);
    bool Contains(Object* value);
    void Clear();
    int32_t IndexOf(Object* value);
    void Insert(int32_t index, Object* value);
    void Remove(Object* value);
    void RemoveAt(int32_t index);
    bool get_IsReadOnly();
    bool get_IsFixedSize();
};

struct DictionaryEntry
{
    Object* Key;
    Object* Value;
};
SCRIPT_STRUCT(DictionaryEntry);

struct IDictionaryEnumerator : IEnumerator
{
    SCRIPT_INTERFACE(IDictionaryEnumerator)
    Object* get_Key();
    Object* get_Value();
    DictionaryEntry get_Entry();
};

// Keys and values as objects; a missing key reads as null.
struct IDictionary : ICollection
{
    SCRIPT_INTERFACE(IDictionary)
    Object* get_Item(Object* key);
    void set_Item(Object* key, Object* value);
    void Add(Object* key, Object* value);
    bool Contains(Object* key);
    void Remove(Object* key);
    void Clear();
    ICollection* get_Keys();
    ICollection* get_Values();
    IDictionaryEnumerator* GetEnumerator();
};

struct IComparer
{
    SCRIPT_INTERFACE(IComparer)
    int32_t Compare(Object* x, Object* y);
};

}

}
