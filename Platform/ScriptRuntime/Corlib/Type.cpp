#include "Platform/ScriptRuntime/Corlib/Type.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"

#include <mutex>

using namespace ScriptRuntime;

namespace System
{

Type* Type::GetTypeFromClass(Class* klass)
{
    if (!klass)
        return nullptr;
    Type* type = __atomic_load_n(&klass->typeObject, __ATOMIC_ACQUIRE);
    if (type)
        return type;
    static std::mutex s_Mutex;
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (!klass->typeObject)
    {
        // Kept by the class record, which the collector scans.
        Type* made = New<Type>();
        made->m_Class = klass;
        __atomic_store_n(&klass->typeObject, made, __ATOMIC_RELEASE);
    }
    return klass->typeObject;
}

String* Type::get_Name()
{
    return String::New(GetRuntimeClass()->name);
}

String* Type::get_Namespace()
{
    return String::New(GetRuntimeClass()->nameSpace);
}

String* Type::get_FullName()
{
    return String::New(GetClassFullName(GetRuntimeClass()));
}

Type* Type::get_BaseType()
{
    return GetTypeFromClass(GetRuntimeClass()->parent);
}

bool Type::get_IsValueType()
{
    return GetRuntimeClass()->IsValueType();
}

bool Type::get_IsEnum()
{
    return GetRuntimeClass()->IsEnum();
}

bool Type::get_IsArray()
{
    return GetRuntimeClass()->IsArray();
}

bool Type::get_IsInterface()
{
    return GetRuntimeClass()->IsInterface();
}

bool Type::get_IsAbstract()
{
    return GetRuntimeClass()->IsAbstract();
}

Type* Type::GetElementType()
{
    Class* klass = GetRuntimeClass();
    return klass->IsArray() ? GetTypeFromClass(klass->elementClass) : nullptr;
}

bool Type::IsSubclassOf(Type* other)
{
    if (!other)
        RaiseArgumentNullException("c");
    Class* klass = GetRuntimeClass();
    return klass != other->GetRuntimeClass() && !other->get_IsInterface() &&
           ScriptRuntime::IsSubclassOf(klass, other->GetRuntimeClass());
}

bool Type::IsAssignableFrom(Type* other)
{
    return other && ScriptRuntime::IsAssignableFrom(GetRuntimeClass(), other->GetRuntimeClass());
}

bool Type::IsInstanceOfType(Object* object)
{
    return IsInstanceOf(object, GetRuntimeClass());
}

Reflection::MethodInfo* Type::GetMethod(String* name)
{
    if (!name)
        RaiseArgumentNullException("name");
    std::string text = name->ToUtf8();
    return Reflection::MethodInfo::FromRecord(FindMethod(GetRuntimeClass(), text.c_str(), -1, 0));
}

Reflection::FieldInfo* Type::GetField(String* name)
{
    if (!name)
        RaiseArgumentNullException("name");
    std::string text = name->ToUtf8();
    for (Class* klass = GetRuntimeClass(); klass; klass = klass->parent)
        if (FieldInfo* field = FindField(klass, text.c_str()))
            return Reflection::FieldInfo::FromRecord(field);
    return nullptr;
}

}

SCRIPT_DEFINE_CLASS(System::Type, System::Object, "System", "Type", ScriptRuntime::GetCorlibImage)
{
    using System::Type;
    builder.Field<&Type::m_Class>("_impl", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Type::TypeToString>("ToString");
    builder.Method<&Type::get_Name>("get_Name");
    builder.Method<&Type::get_Namespace>("get_Namespace");
    builder.Method<&Type::get_FullName>("get_FullName");
    builder.Method<&Type::get_BaseType>("get_BaseType");
    builder.Method<&Type::get_IsValueType>("get_IsValueType");
    builder.Method<&Type::get_IsEnum>("get_IsEnum");
    builder.Method<&Type::get_IsArray>("get_IsArray");
    builder.Method<&Type::GetElementType>("GetElementType");
    builder.Method<&Type::IsSubclassOf>("IsSubclassOf");
    builder.Method<&Type::IsAssignableFrom>("IsAssignableFrom");
    builder.Method<&Type::IsInstanceOfType>("IsInstanceOfType");
    builder.Method<&Type::GetMethod>("GetMethod");
    builder.Method<&Type::GetField>("GetField");
}
