#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Type: the script-side object of a class, one per class.

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{

namespace Reflection
{
class Assembly;
class PropertyInfo;
enum class BindingFlags : int32_t;
}

class Type : public Object
{
    SCRIPT_CLASS(Type)
public:
    // The type object of a class (made on first use and kept with the class); null for null.
    static Type* GetTypeFromClass(ScriptRuntime::Class* klass);
    ScriptRuntime::Class* GetRuntimeClass() const { return static_cast<ScriptRuntime::Class*>(m_Class); }

    String* get_Name();
    String* get_Namespace();
    String* get_FullName();
    Type* get_BaseType();
    bool get_IsValueType();
    bool get_IsEnum();
    bool get_IsArray();
    bool get_IsInterface();
    bool get_IsAbstract();
    bool get_IsClass();
    bool get_IsPrimitive();
    bool get_IsSealed();
    bool get_IsPublic();
    bool get_IsGenericType();
    bool get_IsGenericTypeDefinition();
    Type* GetElementType();
    ScriptRuntime::ArrayOf<Type*>* GetGenericArguments();
    Type* GetGenericTypeDefinition();
    // The compiled instance of a generic definition for the arguments; System.ArgumentException when no C++ code
    // made that instance.
    Type* MakeGenericType(ScriptRuntime::ArrayOf<Type*>* typeArguments);
    Type* MakeArrayType();
    ScriptRuntime::ArrayOf<Type*>* GetInterfaces();
    Reflection::Assembly* get_Assembly();
    bool IsSubclassOf(Type* other);
    // Whether a value of the other type can be stored where this type is expected.
    bool IsAssignableFrom(Type* other);
    bool IsInstanceOfType(Object* object);
    // By name, public instance and static members (several methods of the name raise
    // System.Reflection.AmbiguousMatchException), or by the binding flags, or by parameter types.
    Reflection::MethodInfo* GetMethod(String* name);
    Reflection::MethodInfo* GetMethod(String* name, Reflection::BindingFlags flags);
    Reflection::MethodInfo* GetMethod(String* name, ScriptRuntime::ArrayOf<Type*>* types);
    // By the binding flags and parameter types (the binder and modifiers are not used): a method whose
    // parameters are exactly the types wins, else the first whose parameters accept values of them.
    Reflection::MethodInfo* GetMethod(String* name, Reflection::BindingFlags flags, Object* binder,
                                      ScriptRuntime::ArrayOf<Type*>* types, Object* modifiers);
    ScriptRuntime::ArrayOf<Reflection::MethodInfo*>* GetMethods();
    ScriptRuntime::ArrayOf<Reflection::MethodInfo*>* GetMethods(Reflection::BindingFlags flags);
    Reflection::FieldInfo* GetField(String* name);
    Reflection::FieldInfo* GetField(String* name, Reflection::BindingFlags flags);
    ScriptRuntime::ArrayOf<Reflection::FieldInfo*>* GetFields();
    ScriptRuntime::ArrayOf<Reflection::FieldInfo*>* GetFields(Reflection::BindingFlags flags);
    Reflection::PropertyInfo* GetProperty(String* name);
    Reflection::PropertyInfo* GetProperty(String* name, Reflection::BindingFlags flags);
    ScriptRuntime::ArrayOf<Reflection::PropertyInfo*>* GetProperties();
    ScriptRuntime::ArrayOf<Reflection::PropertyInfo*>* GetProperties(Reflection::BindingFlags flags);
    // "Namespace.Name", optionally followed by ", Assembly"; searched in the core library, then every image.
    // Null when no class has the name.
    static Type* GetType(String* typeName);
    using Object::GetType;
    static bool op_Equality(Type* a, Type* b) { return a == b; }
    static bool op_Inequality(Type* a, Type* b) { return a != b; }
    String* TypeToString() { return get_FullName(); }

private:
    void* m_Class;
};

}

namespace ScriptRuntime
{
template <class T>
System::Type* TypeObjectOf()
{
    return System::Type::GetTypeFromClass(ClassOf<T>());
}
}
