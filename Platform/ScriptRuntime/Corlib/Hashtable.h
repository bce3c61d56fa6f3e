#pragma once

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"

// System.Collections.Hashtable: keys and values as objects, in insertion order (the table's own order), a
// missing key reading as null. A null key is refused.

namespace System::Collections
{

class Hashtable : public Object, public IDictionary
{
    SCRIPT_CLASS(Hashtable)
public:
    using Table = Generic::Dictionary<Object*, Object*>;

    Hashtable();

    int32_t get_Count() { return m_Table->get_Count(); }
    Object* get_Item(Object* key);
    void set_Item(Object* key, Object* value);
    // Refused with an argument error when the key is present.
    void Add(Object* key, Object* value);
    bool Contains(Object* key);
    bool ContainsKey(Object* key) { return Contains(key); }
    void Remove(Object* key);
    void Clear() { m_Table->Clear(); }
    ICollection* get_Keys();
    ICollection* get_Values();
    IDictionaryEnumerator* GetEnumerator();
    void CopyTo(Array* array, int32_t index);

    // Visits the entries in the table's enumeration order.
    template <class F>
    void ForEach(F visit)
    {
        m_Table->ForEach(visit);
    }

    Table* m_Table = nullptr;

private:
    IDictionary* AsDictionary() { return reinterpret_cast<IDictionary*>(m_Table); }
};

}
