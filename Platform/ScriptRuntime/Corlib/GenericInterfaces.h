#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/GenericClass.h"

// The generic interfaces of the core library. They derive from no other interface in C++ and name their
// non-generic base in metadata, so a class may implement IEnumerable<T> beside IList (which brings IEnumerable)
// without two IEnumerable bases. A class implementing both IEnumerator and IEnumerator<T> registers the object
// form as the explicit implementation "System.Collections.IEnumerator.get_Current".

namespace System
{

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

template <class T>
struct IEnumerator
{
    SCRIPT_GENERIC_INTERFACE(IEnumerator, "System.Collections.Generic", "IEnumerator", ScriptRuntime::GetCorlibImage)
    T get_Current() { SCRIPT_INTERFACE_CALL(T, "get_Current", 0); }
    bool MoveNext() { return AsNonGeneric()->MoveNext(); }
    Collections::IEnumerator* AsNonGeneric() { return reinterpret_cast<Collections::IEnumerator*>(this); }
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<IEnumerator>& builder)
    {
        builder.template Implements<Collections::IEnumerator>();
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
    }
};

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

}

}
