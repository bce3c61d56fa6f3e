/*
 * Implements the untyped hash table as a thin layer over a Dictionary of object pointers. Keyed
 * calls check for null and then use the typed table directly. Keys, values, enumeration and
 * copying go through the same table seen as an IDictionary, which supplies the untyped return
 * types.
 */
#include "Platform/ScriptRuntime/Corlib/Hashtable.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::Collections
{

namespace
{
void RequireKey(Object* key)
{
    if (!key)
        ScriptRuntime::RaiseArgumentNullException("key");
}
}

// The table is created here, and the other methods use m_Table without testing it.
Hashtable::Hashtable() : m_Table(ScriptRuntime::New<Table>())
{
}

Object* Hashtable::get_Item(Object* key)
{
    RequireKey(key);
    Object* value = nullptr;
    // A stored null and a missing key both read as null; Contains tells them apart.
    return m_Table->TryGetValue(key, value) ? value : nullptr;
}

void Hashtable::set_Item(Object* key, Object* value)
{
    RequireKey(key);
    // Unlike Add, this accepts a key that is already present.
    m_Table->set_Item(key, value);
}

void Hashtable::Add(Object* key, Object* value)
{
    RequireKey(key);
    m_Table->Add(key, value);
}

bool Hashtable::Contains(Object* key)
{
    RequireKey(key);
    return m_Table->ContainsKey(key);
}

void Hashtable::Remove(Object* key)
{
    RequireKey(key);
    m_Table->Remove(key);
}

ICollection* Hashtable::get_Keys()
{
    // The result comes from the inner table, not from a copy made here.
    return AsDictionary()->get_Keys();
}

ICollection* Hashtable::get_Values()
{
    return AsDictionary()->get_Values();
}

IDictionaryEnumerator* Hashtable::GetEnumerator()
{
    return AsDictionary()->GetEnumerator();
}

void Hashtable::CopyTo(Array* array, int32_t index)
{
    AsDictionary()->CopyTo(array, index);
}

}

SCRIPT_DEFINE_CLASS(System::Collections::Hashtable, System::Object, "System.Collections", "Hashtable",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Collections::Hashtable;
    // Lets scripts use the table wherever an IDictionary is expected.
    builder.Implements<System::Collections::IDictionary>();
    builder.Field<&Hashtable::m_Table>("m_Table", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Hashtable::get_Count>("get_Count");
    builder.Method<&Hashtable::get_Item>("get_Item");
    builder.Method<&Hashtable::set_Item>("set_Item");
    builder.Method<&Hashtable::Add>("Add");
    builder.Method<&Hashtable::Contains>("Contains");
    builder.Method<&Hashtable::ContainsKey>("ContainsKey");
    builder.Method<&Hashtable::Remove>("Remove");
    builder.Method<&Hashtable::Clear>("Clear");
    builder.Method<&Hashtable::get_Keys>("get_Keys");
    builder.Method<&Hashtable::get_Values>("get_Values");
    builder.Method<&Hashtable::GetEnumerator>("GetEnumerator");
    builder.Method<&Hashtable::CopyTo>("CopyTo");
}
