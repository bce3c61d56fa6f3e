#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Type: the script-side object of a class, one per class.

namespace System
{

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
    Type* GetElementType();
    bool IsSubclassOf(Type* other);
    bool IsAssignableFrom(Type* other);
    bool IsInstanceOfType(Object* object);
    Reflection::MethodInfo* GetMethod(String* name);
    Reflection::FieldInfo* GetField(String* name);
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
