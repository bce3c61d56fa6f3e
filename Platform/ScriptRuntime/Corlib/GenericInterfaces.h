/*
 * Lets C++ code call script generic interfaces, and lets script code enumerate arrays through
 * them. Each interface method forwards to the object's implementation by name and argument count,
 * and DefineScriptClass registers the same names and signatures, so the two must be changed
 * together. Defining IEnumerable<T> also links arrays of T to ArrayInterfaces<T>, whose
 * GetEnumerator creates an ArrayEnumerator<T>. That enumerator then serves both the typed and the
 * non-generic enumerator interface.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/ScriptException.h"

// The generic interfaces of the core library. They derive from no other interface in C++ and name their
// non-generic base in metadata, so a class may implement IEnumerable<T> beside IList (which brings IEnumerable)
// without two IEnumerable bases. A class implementing both IEnumerator and IEnumerator<T> registers the object
// form as the explicit implementation "System.Collections.IEnumerator.get_Current".

namespace System
{

// Registered under the script name "IComparable", without the suffix of the C++ name. Unlike the
// sequence interfaces below, it names no base in metadata.
template <class T>
struct IComparable_1
{
    SCRIPT_GENERIC_INTERFACE(IComparable_1, "System", "IComparable", ScriptRuntime::GetCorlibImage)
    int32_t CompareTo(T other) { SCRIPT_INTERFACE_CALL(int32_t, "CompareTo", 1, other); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IComparable_1>& builder)
    {
        builder.template AbstractMethod<int32_t(T)>("CompareTo");
    }
};

namespace Collections::Generic
{

// Declared early because IEnumerable<T> names this helper when it registers itself, before the
// definition further down.
template <class T>
class ArrayInterfaces;

// Only get_Current is declared with the element type. MoveNext belongs to the non-generic
// interface and is called through it, so it is not registered here again.
template <class T>
struct IEnumerator
{
    SCRIPT_GENERIC_INTERFACE(IEnumerator, "System.Collections.Generic", "IEnumerator", ScriptRuntime::GetCorlibImage)
    T get_Current() { SCRIPT_INTERFACE_CALL(T, "get_Current", 0); }
    bool MoveNext() { return AsNonGeneric()->MoveNext(); }
    // The two structs are unrelated types in C++, so the same address is reinterpreted rather than
    // converted. What makes this valid is that implementers of this interface also implement the
    // non-generic one, as the metadata below states.
    Collections::IEnumerator* AsNonGeneric() { return reinterpret_cast<Collections::IEnumerator*>(this); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IEnumerator>& builder)
    {
        builder.template Implements<Collections::IEnumerator>();
        // Through this an implementing class also owes a Dispose, even one with nothing to
        // release, as in ArrayEnumerator.
        builder.template Implements<System::IDisposable>();
        builder.template AbstractMethod<T()>("get_Current");
    }
};

template <class T>
struct IEnumerable
{
    SCRIPT_GENERIC_INTERFACE(IEnumerable, "System.Collections.Generic", "IEnumerable", ScriptRuntime::GetCorlibImage)
    IEnumerator<T>* GetEnumerator() { SCRIPT_INTERFACE_CALL(IEnumerator<T>*, "GetEnumerator", 0); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IEnumerable>& builder)
    {
        builder.template Implements<Collections::IEnumerable>();
        builder.template AbstractMethod<IEnumerator<T>*()>("GetEnumerator");
        // Ties the element class to the helper that supplies GetEnumerator for its arrays. It is
        // done while IEnumerable<T> is being defined, so the link is made per element type.
        ScriptRuntime::RegisterArrayInterface(builder.GetClass(), ScriptRuntime::ClassOf<T>(),
                                              ScriptRuntime::ClassOf<ArrayInterfaces<T>>());
    }
};

// ICollection<T> and IList<T> name their bases in metadata only, as IEnumerable<T> does, so an implementing
// class derives from each of the three.
template <class T>
struct ICollection
{
    SCRIPT_GENERIC_INTERFACE(ICollection, "System.Collections.Generic", "ICollection", ScriptRuntime::GetCorlibImage)
    int32_t get_Count() { SCRIPT_INTERFACE_CALL(int32_t, "get_Count", 0); }
    bool get_IsReadOnly() { SCRIPT_INTERFACE_CALL(bool, "get_IsReadOnly", 0); }
    void Add(T item) { SCRIPT_INTERFACE_CALL(void, "Add", 1, item); }
    void Clear() { SCRIPT_INTERFACE_CALL(void, "Clear", 0); }
    bool Contains(T item) { SCRIPT_INTERFACE_CALL(bool, "Contains", 1, item); }
    void CopyTo(ScriptRuntime::ArrayOf<T>* array, int32_t arrayIndex)
    {
        SCRIPT_INTERFACE_CALL(void, "CopyTo", 2, array, arrayIndex);
    }
    bool Remove(T item) { SCRIPT_INTERFACE_CALL(bool, "Remove", 1, item); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ICollection>& builder)
    {
        // Only the direct base is named; the non-generic IEnumerable comes in through
        // IEnumerable<T>.
        builder.template Implements<IEnumerable<T>>();
        builder.template AbstractMethod<int32_t()>("get_Count");
        builder.template AbstractMethod<bool()>("get_IsReadOnly");
        builder.template AbstractMethod<void(T)>("Add");
        builder.template AbstractMethod<void()>("Clear");
        builder.template AbstractMethod<bool(T)>("Contains");
        builder.template AbstractMethod<void(ScriptRuntime::ArrayOf<T>*, int32_t)>("CopyTo");
        builder.template AbstractMethod<bool(T)>("Remove");
    }
};

// The indexer appears as the accessor pair get_Item and set_Item. Count, Add, Remove and the other
// collection members are not repeated here, since they come from ICollection<T>.
template <class T>
struct IList
{
    SCRIPT_GENERIC_INTERFACE(IList, "System.Collections.Generic", "IList", ScriptRuntime::GetCorlibImage)
    T get_Item(int32_t index) { SCRIPT_INTERFACE_CALL(T, "get_Item", 1, index); }
    void set_Item(int32_t index, T item) { SCRIPT_INTERFACE_CALL(void, "set_Item", 2, index, item); }
    int32_t IndexOf(T item) { SCRIPT_INTERFACE_CALL(int32_t, "IndexOf", 1, item); }
    void Insert(int32_t index, T item) { SCRIPT_INTERFACE_CALL(void, "Insert", 2, index, item); }
    void RemoveAt(int32_t index) { SCRIPT_INTERFACE_CALL(void, "RemoveAt", 1, index); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IList>& builder)
    {
        builder.template Implements<ICollection<T>>();
        builder.template Implements<IEnumerable<T>>();
        builder.template AbstractMethod<T(int32_t)>("get_Item");
        builder.template AbstractMethod<void(int32_t, T)>("set_Item");
        builder.template AbstractMethod<int32_t(T)>("IndexOf");
        builder.template AbstractMethod<void(int32_t, T)>("Insert");
        builder.template AbstractMethod<void(int32_t)>("RemoveAt");
    }
};

// Both values are passed as arguments, so the order is decided by a separate object, whereas
// IComparable_1 asks one of the values itself.
template <class T>
struct IComparer
{
    SCRIPT_GENERIC_INTERFACE(IComparer, "System.Collections.Generic", "IComparer", ScriptRuntime::GetCorlibImage)
    int32_t Compare(T x, T y) { SCRIPT_INTERFACE_CALL(int32_t, "Compare", 2, x, y); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IComparer>& builder)
    {
        builder.template AbstractMethod<int32_t(T, T)>("Compare");
    }
};

// Equals takes two arguments and GetHashCode one, so the argument count in each call tells them
// apart from the methods of the same names that every object has.
template <class T>
struct IEqualityComparer
{
    SCRIPT_GENERIC_INTERFACE(IEqualityComparer, "System.Collections.Generic", "IEqualityComparer",
                             ScriptRuntime::GetCorlibImage)
    bool Equals(T x, T y) { SCRIPT_INTERFACE_CALL(bool, "Equals", 2, x, y); }
    int32_t GetHashCode(T value) { SCRIPT_INTERFACE_CALL(int32_t, "GetHashCode", 1, value); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IEqualityComparer>& builder)
    {
        builder.template AbstractMethod<bool(T, T)>("Equals");
        builder.template AbstractMethod<int32_t(T)>("GetHashCode");
    }
};

// A one-dimensional array of T as an IEnumerable<T>: its enumerator, and the helper whose methods stand for the
// array's (their instance is the array).
template <class T>
class ArrayEnumerator : public Object, public Collections::IEnumerator, public Generic::IEnumerator<T>, public IDisposable
{
    SCRIPT_GENERIC_CLASS(ArrayEnumerator, "System", "ArrayEnumerator", ScriptRuntime::GetCorlibImage, Object)
public:
    // Starts before the first element, so MoveNext must be called before the first read. The array
    // is referenced, not copied, so elements changed during the enumeration are seen.
    explicit ArrayEnumerator(ScriptRuntime::ArrayOf<T>* array) : m_Array(array), m_Index(-1) {}

    bool MoveNext()
    {
        // The index stops at the length, so calls after the end keep returning false. With two
        // elements it goes from -1 to 0, 1 and 2, returning true, true, false; an empty array
        // gives false at once.
        if (m_Index < m_Array->get_Length())
            ++m_Index;
        return m_Index < m_Array->get_Length();
    }
    T get_Current()
    {
        CheckPositioned();
        return m_Array->Data()[m_Index];
    }
    // The object form for the non-generic interface. It needs a C++ name of its own because
    // overloads cannot differ by return type alone.
    Object* CurrentObject()
    {
        CheckPositioned();
        return m_Array->GetValue(m_Index);
    }
    // Current raises again after this until the next MoveNext.
    void Reset() { m_Index = -1; }
    void Dispose() {}

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ArrayEnumerator>& builder)
    {
        builder.template Implements<Collections::IEnumerator>();
        builder.template Implements<Generic::IEnumerator<T>>();
        builder.template Implements<IDisposable>();
        builder.template Field<&ArrayEnumerator::m_Array>("_array", ScriptRuntime::kFieldPrivate);
        builder.template Field<&ArrayEnumerator::m_Index>("_index", ScriptRuntime::kFieldPrivate);
        builder.template Method<&ArrayEnumerator::MoveNext>("MoveNext");
        builder.template Method<&ArrayEnumerator::get_Current>("get_Current");
        // Registered under the full interface name because "get_Current" is already taken by the
        // typed form, which has the same empty parameter list. It is private, so it is meant to be
        // reached through the interface.
        builder.template Method<&ArrayEnumerator::CurrentObject>("System.Collections.IEnumerator.get_Current",
                                                                   ScriptRuntime::kMethodPrivate);
        builder.template Method<&ArrayEnumerator::Reset>("Reset");
        builder.template Method<&ArrayEnumerator::Dispose>("Dispose");
    }

private:
    // Must run before an element is read, since get_Current indexes the array's data directly. The
    // two failing positions get different messages: below zero means not started, at the length
    // means finished.
    void CheckPositioned()
    {
        if (m_Index < 0 || m_Index >= m_Array->get_Length())
            ScriptRuntime::RaiseInvalidOperationException(
                m_Index < 0 ? "Enumeration has not started. Call MoveNext." : "Enumeration already finished.");
    }

    // Must not be null: MoveNext reads its length without a test.
    ScriptRuntime::ArrayOf<T>* m_Array;
    // Stays between -1 and the array's length; both ends are positions without a current element.
    int32_t m_Index;
};

// Abstract and sealed together mark a class that is never instantiated; it only carries functions.
template <class T>
class ArrayInterfaces : public Object
{
    SCRIPT_GENERIC_CLASS_FLAGS(ArrayInterfaces, ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed, "System",
                               "ArrayInterfaces", ScriptRuntime::GetCorlibImage, Object)
public:
    static Generic::IEnumerator<T>* GetEnumerator(ScriptRuntime::ArrayOf<T>* array)
    {
        // Each call creates a new enumerator, so nested loops over one array keep separate
        // positions.
        return ScriptRuntime::New<ArrayEnumerator<T>>(array);
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ArrayInterfaces>& builder)
    {
        // The C++ function is static and takes the array as its first parameter. Registering it as
        // an instance function makes that parameter the script method's instance.
        builder.template InstanceFunction<&ArrayInterfaces::GetEnumerator>("GetEnumerator");
    }
};

// The instances over the element types most files use are compiled once, in Collections.cpp (Prefix `template`),
// and declared here (Prefix `extern template`): every file that names one would otherwise compile and emit its
// members and their script glue again.
#define SCRIPT_SEQUENCE_INSTANCES(Prefix, T)                                                                    \
    Prefix struct IEnumerator<T>;                                                                               \
    Prefix struct IEnumerable<T>;                                                                               \
    Prefix struct IComparer<T>;                                                                                 \
    Prefix struct IEqualityComparer<T>;                                                                         \
    Prefix class ArrayEnumerator<T>;                                                                            \
    Prefix class ArrayInterfaces<T>;
// A type added to this list also needs its `template` line in Collections.cpp, or files that use
// it fail to link. Other element types need no entry and are instantiated wherever they are used.
SCRIPT_SEQUENCE_INSTANCES(extern template, int32_t)
SCRIPT_SEQUENCE_INSTANCES(extern template, float)
SCRIPT_SEQUENCE_INSTANCES(extern template, String*)
SCRIPT_SEQUENCE_INSTANCES(extern template, Object*)

}

}
