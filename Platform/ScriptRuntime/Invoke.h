#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <tuple>
#include <utility>

// Calling script methods: by metadata with the runtime's argument convention (the backend's invoke path), and
// typed virtual and interface dispatch for C++ code.

namespace ScriptRuntime
{

// Invokes the method. Checks first that an instance method has a target of its class and that the argument
// count (when given, >= 0) matches; each argument pointer that a reference parameter receives is checked
// against the parameter's class. A script exception thrown by the method, or raised by a failed check, is
// stored in `exception` and the result is null; otherwise `exception` is set to null.
System::Object* Invoke(const MethodInfo* method, System::Object* target, void** arguments, int32_t argumentCount,
                       System::Exception** exception);
// Arguments given as objects: value-type arguments boxed. Every argument is checked against its parameter.
System::Object* InvokeBoxed(const MethodInfo* method, System::Object* target, System::Object** arguments,
                            int32_t argumentCount, System::Exception** exception);
// As Invoke, but rethrows the script exception (for script code calling by metadata).
System::Object* InvokeOrThrow(const MethodInfo* method, System::Object* target, void** arguments,
                              int32_t argumentCount);

template <class F>
struct FunctionTraits;

template <class R, class... A>
struct FunctionTraits<R (*)(A...)>
{
    static constexpr bool kIsMember = false;
    using Return = R;
    using Arguments = std::tuple<A...>;
    using Thunk = R (*)(A...);
    static constexpr int kArity = sizeof...(A);
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)>
{
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)>
{
    static constexpr bool kIsMember = true;
    using Class = C;
    using Return = R;
    using Arguments = std::tuple<A...>;
    using Thunk = R (*)(System::Object*, A...);
    static constexpr int kArity = sizeof...(A);
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)>
{
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)>
{
};

// The metadata record of a registered C++ method, set when its class is made ready.
template <auto Fn>
struct MethodRecordOf
{
    static inline MethodInfo* info = nullptr;
};

namespace Detail
{
// The dispatch helpers read the class word first: a null object raises System.NullReferenceException instead.
inline System::Object* NullChecked(System::Object* self)
{
    if (__builtin_expect(self == nullptr, 0))
        RaiseNullDereference();
    return self;
}
}

// Calls the override, for the object's class, of the virtual method registered for `Fn`.
template <auto Fn, class... A>
decltype(auto) CallVirtual(System::Object* self, A&&... arguments)
{
    using Traits = FunctionTraits<decltype(Fn)>;
    Class* klass = Detail::NullChecked(self)->GetClass();
    const MethodInfo* base = MethodRecordOf<Fn>::info;
    const MethodInfo* implementation = klass->vtable[base->slot];
    return reinterpret_cast<typename Traits::Thunk>(implementation->methodPointer)(self, std::forward<A>(arguments)...);
}

// Calls a virtual method by its slot; R and A must match its C++ signature.
template <class R, class... A>
R CallSlot(System::Object* self, int32_t slot, A... arguments)
{
    const MethodInfo* implementation = Detail::NullChecked(self)->GetClass()->vtable[slot];
    return reinterpret_cast<R (*)(System::Object*, A...)>(implementation->methodPointer)(self, arguments...);
}

// Calls the implementation of an interface method for the object's class; raises when it has none.
const MethodInfo* GetInterfaceImplementationOrThrow(System::Object* self, const MethodInfo* interfaceMethod);
template <class R, class... A>
R CallInterface(System::Object* self, const MethodInfo* interfaceMethod, A... arguments)
{
    const MethodInfo* implementation = GetInterfaceImplementationOrThrow(self, interfaceMethod);
    return reinterpret_cast<R (*)(System::Object*, A...)>(implementation->methodPointer)(self, arguments...);
}

// An interface's method by name, found once.
const MethodInfo* GetInterfaceMethod(Class* interfaceClass, const char* name, int32_t parameterCount);

}

// The body of an interface struct's dispatching method: finds the interface method once, then calls the
// implementation of the object's class. `SCRIPT_INTERFACE_CALL(int32_t, "Compare", 2, x, y);`
#define SCRIPT_INTERFACE_CALL(R, Name, Count, ...)                                                              \
    static const ::ScriptRuntime::MethodInfo* const s_InterfaceMethod =                                         \
        ::ScriptRuntime::GetInterfaceMethod(GetScriptClass(), Name, Count);                                     \
    return ::ScriptRuntime::CallInterface<R>(AsObject(), s_InterfaceMethod __VA_OPT__(, ) __VA_ARGS__)
