#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

// Maps C++ types to script classes and runtime types. Script classes declare themselves with SCRIPT_CLASS,
// interfaces with SCRIPT_INTERFACE, value structs and enums with SCRIPT_STRUCT / SCRIPT_ENUM next to their
// declaration; numbers, bool, char16_t and void* map to the core library's primitive classes.

namespace ScriptRuntime
{

enum class TypeKind : uint8_t;
template <class T>
struct ClassDefinition;
template <class Tag>
struct MemberAccess;
template <class T>
class Ref;

// Primitive classes of the core library by element-type code (Boolean, Char, I1..U8, R4, R8, I, Void).
Class* GetPrimitiveClass(TypeKind kind);
RuntimeType* GetClassType(Class* klass);
RuntimeType* GetClassByRefType(Class* klass);

namespace Detail
{
template <class T>
struct RefElement
{
    using Type = void;
};
template <class T>
struct RefElement<Ref<T>>
{
    using Type = T;
};
// A Ref<T> (Ref.h): a script reference, with the class and runtime type of a T*.
template <class T>
concept IsRefType = !std::is_void_v<typename RefElement<std::remove_cv_t<T>>::Type>;

template <class T>
concept HasScriptClass = requires {
    { T::GetScriptClass() } -> std::same_as<Class*>;
};

template <class T>
concept IsScriptInterface = requires { requires T::kScriptInterface; };

// Types with a script class: script classes, registered structs and enums, numbers and bool.
template <class T>
concept IsScriptType = HasScriptClass<T> || std::is_arithmetic_v<T> || std::is_same_v<T, char16_t> ||
                       requires { ScriptClassOf(static_cast<T*>(nullptr)); };
}

// A class type whose instances are script objects (reference semantics): System::Object, its subclasses and
// interfaces.
template <class T>
concept ScriptReferenceType = Detail::HasScriptClass<T> &&
                              (std::is_base_of_v<System::Object, T> || Detail::IsScriptInterface<T>);

template <class T>
Class* ClassOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (Detail::IsRefType<U>)
        return ClassOf<typename Detail::RefElement<U>::Type>();
    else if constexpr (std::is_pointer_v<U> && !Detail::IsScriptType<std::remove_cv_t<std::remove_pointer_t<U>>>)
    {
        // A script class only declared here would pass for a native pointer: include its header.
        static_assert(!std::is_class_v<std::remove_pointer_t<U>> || requires { sizeof(std::remove_pointer_t<U>); },
                      "a pointer to an incomplete class: include the class's header to register it");
        return GetPrimitiveClass(TypeKind(0x18)); // native pointers are IntPtr
    }
    else if constexpr (std::is_pointer_v<U>)
        return ClassOf<std::remove_pointer_t<U>>();
    else if constexpr (std::is_void_v<U>)
        return GetPrimitiveClass(TypeKind(0x01));
    else if constexpr (std::is_same_v<U, bool>)
        return GetPrimitiveClass(TypeKind(0x02));
    else if constexpr (std::is_same_v<U, char16_t>)
        return GetPrimitiveClass(TypeKind(0x03));
    else if constexpr (std::is_same_v<U, float>)
        return GetPrimitiveClass(TypeKind(0x0c));
    else if constexpr (std::is_same_v<U, double>)
        return GetPrimitiveClass(TypeKind(0x0d));
    else if constexpr (std::is_integral_v<U>)
    {
        static_assert(!std::is_same_v<U, char>, "use int8_t or uint8_t for script bytes");
        constexpr int kCodes[2][4] = {{0x05, 0x07, 0x09, 0x0b}, {0x04, 0x06, 0x08, 0x0a}};
        constexpr int kIndex = sizeof(U) == 1 ? 0 : sizeof(U) == 2 ? 1 : sizeof(U) == 4 ? 2 : 3;
        return GetPrimitiveClass(TypeKind(kCodes[std::is_signed_v<U> ? 1 : 0][kIndex]));
    }
    else if constexpr (Detail::HasScriptClass<U>)
    {
        static_assert(std::is_same_v<typename U::ScriptSelf, U>, "this class lacks its own SCRIPT_CLASS");
        return U::GetScriptClass();
    }
    else
        return ScriptClassOf(static_cast<U*>(nullptr)); // declared by SCRIPT_STRUCT / SCRIPT_ENUM
}

// The runtime type of a C++ parameter, field or return type: `T&` and pointers to value types are by-reference,
// `const T&` is a value, pointers to script classes and Ref<T> are references.
template <class T>
RuntimeType* TypeOf()
{
    if constexpr (std::is_lvalue_reference_v<T>)
    {
        using U = std::remove_reference_t<T>;
        if constexpr (std::is_const_v<U>)
            return GetClassType(ClassOf<std::remove_const_t<U>>());
        else
            return GetClassByRefType(ClassOf<U>());
    }
    else if constexpr (Detail::IsRefType<T>)
        return GetClassType(ClassOf<T>());
    else if constexpr (std::is_pointer_v<T> && Detail::IsScriptType<std::remove_cv_t<std::remove_pointer_t<T>>>)
    {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (ScriptReferenceType<U>)
            return GetClassType(ClassOf<U>());
        else
            return GetClassByRefType(ClassOf<U>());
    }
    else
        return GetClassType(ClassOf<T>());
}

}

// Inside the body of a script class: names its accessor. A class that omits it cannot be registered.
#define SCRIPT_CLASS(Type)                                    \
public:                                                       \
    using ScriptSelf = Type;                                  \
    /* hides the flag a class inherits from its interfaces */ \
    static constexpr bool kScriptInterface = false;           \
    static ::ScriptRuntime::Class* GetScriptClass();           \
    template <class>                                          \
    friend struct ::ScriptRuntime::ClassDefinition;           \
    template <class>                                          \
    friend struct ::ScriptRuntime::MemberAccess;              \
                                                              \
private:

// Inside the body of an interface type (an empty struct whose methods dispatch through the runtime).
#define SCRIPT_INTERFACE(Type)                      \
public:                                             \
    using ScriptSelf = Type;                        \
    static constexpr bool kScriptInterface = true;  \
    static ::ScriptRuntime::Class* GetScriptClass(); \
    ::System::Object* AsObject() { return reinterpret_cast<::System::Object*>(this); }

// After a value struct or enum, in its namespace.
#define SCRIPT_STRUCT(Type) ::ScriptRuntime::Class* ScriptClassOf(Type*)
#define SCRIPT_ENUM(Type) ::ScriptRuntime::Class* ScriptClassOf(Type*)
