/*
 * Lets native code call the core library's basic interfaces on script objects, and declares those
 * interfaces to the runtime. Each wrapper in the first half hands its method's name, argument
 * count and arguments to SCRIPT_INTERFACE_CALL. The definitions in the second half register the
 * same names with their signatures and state which interface extends which. The two halves must
 * agree: a method renamed or given another parameter has to change in both.
 */
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System
{

void IDisposable::Dispose()
{
    // The macro takes the return type, the script name, the number of arguments and then the
    // arguments. Wrappers that yield a value have no return statement of their own, so the macro
    // supplies it.
    SCRIPT_INTERFACE_CALL(void, "Dispose", 0);
}

int32_t IComparable::CompareTo(Object* other)
{
    // The count must match the arguments that follow it, here one.
    SCRIPT_INTERFACE_CALL(int32_t, "CompareTo", 1, other);
}

namespace Collections
{

bool IEnumerator::MoveNext()
{
    // An enumerator starts before its first element, so this is called once before get_Current, as
    // in a while loop, and false ends the walk.
    SCRIPT_INTERFACE_CALL(bool, "MoveNext", 0);
}

Object* IEnumerator::get_Current()
{
    // The element type is erased to Object*, so a value type arrives boxed.
    SCRIPT_INTERFACE_CALL(Object*, "get_Current", 0);
}

void IEnumerator::Reset()
{
    SCRIPT_INTERFACE_CALL(void, "Reset", 0);
}

IEnumerator* IEnumerable::GetEnumerator()
{
    // Gives the untyped enumerator; IDictionary has a method of the same name with a more specific
    // result.
    SCRIPT_INTERFACE_CALL(IEnumerator*, "GetEnumerator", 0);
}

int32_t ICollection::get_Count()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_Count", 0);
}

void ICollection::CopyTo(Array* array, int32_t index)
{
    // Arguments are passed in the order of the registered signature: the array, then the start
    // index.
    SCRIPT_INTERFACE_CALL(void, "CopyTo", 2, array, index);
}

Object* IList::get_Item(int32_t index)
{
    SCRIPT_INTERFACE_CALL(Object*, "get_Item", 1, index);
}

void IList::set_Item(int32_t index, Object* value)
{
    // The index comes before the value, as in Insert.
    SCRIPT_INTERFACE_CALL(void, "set_Item", 2, index, value);
}

int32_t IList::Add(Object* value)
{
    // Returns an int32_t, by the usual contract the index of the new element, whereas
    // IDictionary's Add returns nothing.
    SCRIPT_INTERFACE_CALL(int32_t, "Add", 1, value);
}

bool IList::Contains(Object* value)
{
    SCRIPT_INTERFACE_CALL(bool, "Contains", 1, value);
}

void IList::Clear()
{
    SCRIPT_INTERFACE_CALL(void, "Clear", 0);
}

int32_t IList::IndexOf(Object* value)
{
    SCRIPT_INTERFACE_CALL(int32_t, "IndexOf", 1, value);
}

void IList::Insert(int32_t index, Object* value)
{
    SCRIPT_INTERFACE_CALL(void, "Insert", 2, index, value);
}

void IList::Remove(Object* value)
{
    // Takes the element itself; RemoveAt takes a position.
    SCRIPT_INTERFACE_CALL(void, "Remove", 1, value);
}

void IList::RemoveAt(int32_t index)
{
    SCRIPT_INTERFACE_CALL(void, "RemoveAt", 1, index);
}

bool IList::get_IsReadOnly()
{
    SCRIPT_INTERFACE_CALL(bool, "get_IsReadOnly", 0);
}

bool IList::get_IsFixedSize()
{
    SCRIPT_INTERFACE_CALL(bool, "get_IsFixedSize", 0);
}

Object* IDictionaryEnumerator::get_Key()
{
    SCRIPT_INTERFACE_CALL(Object*, "get_Key", 0);
}

Object* IDictionaryEnumerator::get_Value()
{
    SCRIPT_INTERFACE_CALL(Object*, "get_Value", 0);
}

DictionaryEntry IDictionaryEnumerator::get_Entry()
{
    // The result is a DictionaryEntry struct by value, not an object pointer, so the return type
    // given to the macro must stay the struct.
    SCRIPT_INTERFACE_CALL(DictionaryEntry, "get_Entry", 0);
}

Object* IDictionary::get_Item(Object* key)
{
    // The key is an object here, where IList's get_Item takes an int32_t.
    SCRIPT_INTERFACE_CALL(Object*, "get_Item", 1, key);
}

void IDictionary::set_Item(Object* key, Object* value)
{
    SCRIPT_INTERFACE_CALL(void, "set_Item", 2, key, value);
}

void IDictionary::Add(Object* key, Object* value)
{
    SCRIPT_INTERFACE_CALL(void, "Add", 2, key, value);
}

bool IDictionary::Contains(Object* key)
{
    SCRIPT_INTERFACE_CALL(bool, "Contains", 1, key);
}

void IDictionary::Remove(Object* key)
{
    SCRIPT_INTERFACE_CALL(void, "Remove", 1, key);
}

void IDictionary::Clear()
{
    SCRIPT_INTERFACE_CALL(void, "Clear", 0);
}

ICollection* IDictionary::get_Keys()
{
    SCRIPT_INTERFACE_CALL(ICollection*, "get_Keys", 0);
}

ICollection* IDictionary::get_Values()
{
    SCRIPT_INTERFACE_CALL(ICollection*, "get_Values", 0);
}

IDictionaryEnumerator* IDictionary::GetEnumerator()
{
    // Returns the dictionary form of the enumerator, which adds the key, the value and the pair to
    // the plain walk.
    SCRIPT_INTERFACE_CALL(IDictionaryEnumerator*, "GetEnumerator", 0);
}

int32_t IComparer::Compare(Object* x, Object* y)
{
    // By the usual contract the sign carries the answer: negative when x sorts before y, zero when
    // they are equal, positive when after.
    SCRIPT_INTERFACE_CALL(int32_t, "Compare", 2, x, y);
}

}

}

SCRIPT_DEFINE_INTERFACE(System::IDisposable, "System", "IDisposable", ScriptRuntime::GetCorlibImage)
{
    // The template argument is the signature without the receiver, and the string must equal the
    // one in the wrapper above.
    builder.AbstractMethod<void()>("Dispose");
}

SCRIPT_DEFINE_INTERFACE(System::IComparable, "System", "IComparable", ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<int32_t(System::Object*)>("CompareTo");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IEnumerator, "System.Collections", "IEnumerator",
                        ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<bool()>("MoveNext");
    // Property getters are registered as ordinary methods under their get_ names.
    builder.AbstractMethod<System::Object*()>("get_Current");
    builder.AbstractMethod<void()>("Reset");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IEnumerable, "System.Collections", "IEnumerable",
                        ScriptRuntime::GetCorlibImage)
{
    builder.AbstractMethod<System::Collections::IEnumerator*()>("GetEnumerator");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::ICollection, "System.Collections", "ICollection",
                        ScriptRuntime::GetCorlibImage)
{
    // GetEnumerator comes from IEnumerable through this line, so it is not declared again here.
    builder.Implements<System::Collections::IEnumerable>();
    builder.AbstractMethod<int32_t()>("get_Count");
    builder.AbstractMethod<void(System::Array*, int32_t)>("CopyTo");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IList, "System.Collections", "IList", ScriptRuntime::GetCorlibImage)
{
    using System::Object;
    // Brings in get_Count and CopyTo, and through ICollection also GetEnumerator.
    builder.Implements<System::Collections::ICollection>();
    builder.AbstractMethod<Object*(int32_t)>("get_Item");
    builder.AbstractMethod<void(int32_t, Object*)>("set_Item");
    // The int32_t result has to match the wrapper's return type.
    builder.AbstractMethod<int32_t(Object*)>("Add");
    builder.AbstractMethod<bool(Object*)>("Contains");
    builder.AbstractMethod<void()>("Clear");
    builder.AbstractMethod<int32_t(Object*)>("IndexOf");
    builder.AbstractMethod<void(int32_t, Object*)>("Insert");
    builder.AbstractMethod<void(Object*)>("Remove");
    builder.AbstractMethod<void(int32_t)>("RemoveAt");
    builder.AbstractMethod<bool()>("get_IsReadOnly");
    builder.AbstractMethod<bool()>("get_IsFixedSize");
}

SCRIPT_DEFINE_STRUCT(System::Collections, DictionaryEntry, "System.Collections", "DictionaryEntry",
                     ScriptRuntime::GetCorlibImage)
{
    // The native members are Key and Value, but the script side knows the fields as _key and
    // _value.
    builder.Field<&System::Collections::DictionaryEntry::Key>("_key", kFieldPrivate);
    builder.Field<&System::Collections::DictionaryEntry::Value>("_value", kFieldPrivate);
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IDictionaryEnumerator, "System.Collections", "IDictionaryEnumerator",
                        ScriptRuntime::GetCorlibImage)
{
    // MoveNext, get_Current and Reset come from here; only the dictionary accessors are added
    // below.
    builder.Implements<System::Collections::IEnumerator>();
    builder.AbstractMethod<System::Object*()>("get_Key");
    builder.AbstractMethod<System::Object*()>("get_Value");
    builder.AbstractMethod<System::Collections::DictionaryEntry()>("get_Entry");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IDictionary, "System.Collections", "IDictionary",
                        ScriptRuntime::GetCorlibImage)
{
    using System::Object;
    using System::Collections::ICollection;
    // get_Count, CopyTo and the plain GetEnumerator are inherited this way.
    builder.Implements<ICollection>();
    builder.AbstractMethod<Object*(Object*)>("get_Item");
    builder.AbstractMethod<void(Object*, Object*)>("set_Item");
    builder.AbstractMethod<void(Object*, Object*)>("Add");
    builder.AbstractMethod<bool(Object*)>("Contains");
    builder.AbstractMethod<void(Object*)>("Remove");
    builder.AbstractMethod<void()>("Clear");
    builder.AbstractMethod<ICollection*()>("get_Keys");
    builder.AbstractMethod<ICollection*()>("get_Values");
    // Declared in addition to the inherited GetEnumerator because its return type differs:
    // IDictionaryEnumerator instead of IEnumerator.
    builder.AbstractMethod<System::Collections::IDictionaryEnumerator*()>("GetEnumerator");
}

SCRIPT_DEFINE_INTERFACE(System::Collections::IComparer, "System.Collections", "IComparer",
                        ScriptRuntime::GetCorlibImage)
{
    // Both operands are untyped objects, so an implementation has to check or convert their types
    // itself.
    builder.AbstractMethod<int32_t(System::Object*, System::Object*)>("Compare");
}
