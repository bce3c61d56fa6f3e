#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstddef>
#include <new>
#include <utility>

// Allocation on the collector's heap. Objects come zeroed with their class word set; classes without
// references (strings, arrays of plain values) are allocated atomic, so the collector does not scan them.
//
// What keeps a script object alive is a reference from scanned memory (a live script object, a coroutine frame,
// the stack and registers of an attached thread, static data) or a GCHandle. Memory the collector does not scan
// never does: the C heap, engine objects, `thread_local` variables (their storage lies outside the scanned
// stacks) and standard containers (their buffers are C heap). From there, hold objects through a StrongRef
// (GCHandle.h); gather them in script arrays, script collections or a ScannedVector (CollectorAllocator.h).
// Ref.h makes a standard container of Ref<T> a compile error.

namespace ScriptRuntime
{

// A new object of the class; no constructor runs. Abstract classes and interfaces are refused with a script
// exception.
System::Object* AllocateObject(Class* klass);
// Zeroed collector memory: scanned unless pointer-free; kept alive by any reference into it.
void* AllocateMemory(size_t bytes, bool pointerFree);
void FreeMemory(void* memory);
// Drops the finaliser of an object whose clean-up is done (as System.GC.SuppressFinalize), so the collector
// reclaims it in one cycle instead of queueing it for finalisation and keeping what it holds alive until then.
void SuppressFinalize(System::Object* object);

// Allocates an object of T and runs its C++ constructor.
template <class T, class... A>
T* New(A&&... arguments)
{
    Class* klass = ClassOf<T>();
    void* memory = AllocateObject(klass);
    // An argument of an outer construction that makes an object of its own (a lazily made default, say) runs
    // after the outer object's class was set and before its base constructor takes it: keep it for that one.
    Class* outer = Detail::t_ConstructingClass;
    Detail::t_ConstructingClass = klass;
    T* made = ::new (memory) T(std::forward<A>(arguments)...);
    Detail::t_ConstructingClass = outer;
    return made;
}

// Boxing: a new object of a value class holding a copy of the value.
System::Object* Box(Class* valueClass, const void* value);
template <class T>
System::Object* Box(const T& value)
{
    return Box(ClassOf<T>(), &value);
}
// The value inside a boxed object; null when the object is not a boxed value of that class (or its enum).
void* UnboxAddress(System::Object* boxed, Class* valueClass);
// The value of a boxed T; raises System.InvalidCastException when the object holds something else and
// System.NullReferenceException for null.
template <class T>
T Unbox(System::Object* boxed);
void* UnboxOrThrow(System::Object* boxed, Class* valueClass);
template <class T>
T Unbox(System::Object* boxed)
{
    return *static_cast<T*>(UnboxOrThrow(boxed, ClassOf<T>()));
}

// Checked casts between script classes; `As` gives null for a mismatch, `Cast` raises InvalidCastException.
bool IsInstanceOf(System::Object* object, Class* klass);
System::Object* CastOrThrow(System::Object* object, Class* klass);
template <class T>
T* As(System::Object* object)
{
    return IsInstanceOf(object, ClassOf<T>()) ? reinterpret_cast<T*>(object) : nullptr;
}
template <class T>
T* Cast(System::Object* object)
{
    return reinterpret_cast<T*>(CastOrThrow(object, ClassOf<T>()));
}
template <class I>
System::Object* AsObject(I* value)
{
    return reinterpret_cast<System::Object*>(value);
}

}
