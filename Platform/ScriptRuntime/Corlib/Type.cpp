#include "Platform/ScriptRuntime/Corlib/Type.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

using namespace ScriptRuntime;
using System::Reflection::BindingFlags;

namespace System
{

namespace
{
constexpr int32_t kPublicMembers = int32_t(BindingFlags::Public) | int32_t(BindingFlags::Instance) |
                                   int32_t(BindingFlags::Static);

bool Has(int32_t flags, BindingFlags bit)
{
    return (flags & int32_t(bit)) != 0;
}

bool SameName(const char* name, std::u16string_view wanted, bool ignoreCase)
{
    size_t i = 0;
    for (; name[i] && i < wanted.size(); ++i)
    {
        char16_t a = char16_t(static_cast<unsigned char>(name[i]));
        char16_t b = wanted[i];
        if (ignoreCase)
        {
            a = ToLowerInvariant(a);
            b = ToLowerInvariant(b);
        }
        if (a != b)
            return false;
    }
    return !name[i] && i == wanted.size();
}

// Whether a member of `owner` with these access and static flags is seen from `klass` with the binding flags.
bool Visible(uint16_t access, bool isStatic, Class* owner, Class* klass, int32_t flags)
{
    if (!(isStatic ? Has(flags, BindingFlags::Static) : Has(flags, BindingFlags::Instance)))
        return false;
    const bool isPublic = (access & 7) == 6;
    if (!(isPublic ? Has(flags, BindingFlags::Public) : Has(flags, BindingFlags::NonPublic)))
        return false;
    if (owner == klass)
        return true;
    if (Has(flags, BindingFlags::DeclaredOnly))
        return false;
    // Private members of a base are not members of the type; nor are a base's static members without
    // FlattenHierarchy.
    if ((access & 7) == 1)
        return false;
    return !isStatic || Has(flags, BindingFlags::FlattenHierarchy);
}

bool SameParameters(const ScriptRuntime::MethodInfo* a, const ScriptRuntime::MethodInfo* b)
{
    if (a->parameterCount != b->parameterCount)
        return false;
    for (int32_t i = 0; i < a->parameterCount; ++i)
    {
        RuntimeType* x = a->GetParameterType(i);
        RuntimeType* y = b->GetParameterType(i);
        if (x != y && (!x || !y || x->klass != y->klass || x->byRef != y->byRef))
            return false;
    }
    return true;
}

// The methods of the class and its bases the flags select, most derived first; an override hides what it
// overrides. A null name selects every method.
std::vector<const ScriptRuntime::MethodInfo*> SelectMethods(Class* klass, const String* name, int32_t flags)
{
    std::vector<const ScriptRuntime::MethodInfo*> found;
    const bool ignoreCase = Has(flags, BindingFlags::IgnoreCase);
    for (Class* c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        for (const ScriptRuntime::MethodInfo* method : c->methods)
        {
            if (method->genericMethodDefinition || (method->flags & kMethodRTSpecialName))
                continue;
            if (name && !SameName(method->name, name->View(), ignoreCase))
                continue;
            if (!Visible(method->flags, method->IsStatic(), c, klass, flags))
                continue;
            bool hidden = false;
            for (const ScriptRuntime::MethodInfo* seen : found)
                hidden = hidden || (std::strcmp(seen->name, method->name) == 0 && SameParameters(seen, method) &&
                                    seen->IsStatic() == method->IsStatic());
            if (!hidden)
                found.push_back(method);
        }
    }
    return found;
}

std::vector<const ScriptRuntime::FieldInfo*> SelectFields(Class* klass, const String* name, int32_t flags)
{
    std::vector<const ScriptRuntime::FieldInfo*> found;
    const bool ignoreCase = Has(flags, BindingFlags::IgnoreCase);
    for (Class* c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        for (const ScriptRuntime::FieldInfo* field : c->fields)
            if ((!name || SameName(field->name, name->View(), ignoreCase)) &&
                Visible(field->flags, field->IsStatic(), c, klass, flags))
                found.push_back(field);
    }
    return found;
}

struct Accessors
{
    std::string name;
    const ScriptRuntime::MethodInfo* getter = nullptr;
    const ScriptRuntime::MethodInfo* setter = nullptr;
};

std::vector<Accessors> SelectProperties(Class* klass, const String* name, int32_t flags)
{
    std::vector<Accessors> properties;
    for (const ScriptRuntime::MethodInfo* method : SelectMethods(klass, nullptr, flags))
    {
        const bool getter = std::strncmp(method->name, "get_", 4) == 0;
        const bool setter = std::strncmp(method->name, "set_", 4) == 0;
        if ((!getter && !setter) || (setter && method->parameterCount == 0))
            continue;
        const char* propertyName = method->name + 4;
        if (name && !SameName(propertyName, name->View(), Has(flags, BindingFlags::IgnoreCase)))
            continue;
        Accessors* entry = nullptr;
        for (Accessors& property : properties)
            if (property.name == propertyName)
                entry = &property;
        if (!entry)
        {
            properties.push_back({propertyName, nullptr, nullptr});
            entry = &properties.back();
        }
        if (getter && !entry->getter)
            entry->getter = method;
        if (setter && !entry->setter)
            entry->setter = method;
    }
    return properties;
}

template <class T, class F>
ArrayOf<T*>* ToArray(const std::vector<F>& records, T* (*make)(F))
{
    auto* array = ArrayOf<T*>::New(int32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        array->Data()[i] = make(records[i]);
    return array;
}

Reflection::MethodInfo* MethodObject(const ScriptRuntime::MethodInfo* method)
{
    return Reflection::MethodInfo::FromRecord(method);
}

Reflection::FieldInfo* FieldObject(const ScriptRuntime::FieldInfo* field)
{
    return Reflection::FieldInfo::FromRecord(field);
}

String* RequireName(String* name)
{
    if (!name)
        RaiseArgumentNullException("name");
    return name;
}

[[noreturn]] void RaiseAmbiguous()
{
    Throw(ScriptRuntime::New<Reflection::AmbiguousMatchException>());
}
}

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
        // The class record is not scanned: a handle keeps the object as long as the record lasts, for good.
        Type* made = New<Type>();
        made->m_Class = klass;
        ScriptRuntime::GCHandleNew(reinterpret_cast<System::Object*>(made));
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

bool Type::get_IsClass()
{
    return !GetRuntimeClass()->IsValueType() && !GetRuntimeClass()->IsInterface();
}

bool Type::get_IsPrimitive()
{
    Class* klass = GetRuntimeClass();
    return (klass->traits & kClassPrimitive) && klass->kind != TypeKind::Void;
}

bool Type::get_IsSealed()
{
    return (GetRuntimeClass()->flags & kTypeSealed) != 0;
}

bool Type::get_IsPublic()
{
    return (GetRuntimeClass()->flags & kTypePublic) != 0;
}

bool Type::get_IsGenericType()
{
    return (GetRuntimeClass()->traits & (kClassGenericInstance | kClassGenericDefinition)) != 0;
}

bool Type::get_IsGenericTypeDefinition()
{
    return GetRuntimeClass()->IsGenericDefinition();
}

Type* Type::GetElementType()
{
    Class* klass = GetRuntimeClass();
    return klass->IsArray() ? GetTypeFromClass(klass->elementClass) : nullptr;
}

ArrayOf<Type*>* Type::GetGenericArguments()
{
    const std::vector<Class*>& arguments = GetRuntimeClass()->genericArguments;
    auto* types = ArrayOf<Type*>::New(int32_t(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i)
        types->Data()[i] = GetTypeFromClass(arguments[i]);
    return types;
}

Type* Type::GetGenericTypeDefinition()
{
    Class* klass = GetRuntimeClass();
    if (klass->IsGenericDefinition())
        return this;
    if (!klass->genericDefinition)
        RaiseInvalidOperationException("This operation is only valid on generic types.");
    return GetTypeFromClass(klass->genericDefinition);
}

Type* Type::MakeGenericType(ArrayOf<Type*>* typeArguments)
{
    if (!typeArguments)
        RaiseArgumentNullException("typeArguments");
    if (!GetRuntimeClass()->IsGenericDefinition())
        RaiseInvalidOperationException("The type is not a generic type definition.");
    std::vector<Class*> arguments;
    for (Type* argument : *typeArguments)
    {
        if (!argument)
            RaiseArgumentNullException("typeArguments");
        arguments.push_back(argument->GetRuntimeClass());
    }
    Class* instance = FindGenericInstance(GetRuntimeClass(), arguments.data(), int32_t(arguments.size()));
    if (!instance)
        RaiseArgumentException("The generic instance was not compiled ahead of time.");
    return GetTypeFromClass(instance);
}

Type* Type::MakeArrayType()
{
    return GetTypeFromClass(GetArrayClass(GetRuntimeClass(), 1));
}

ArrayOf<Type*>* Type::GetInterfaces()
{
    Class* klass = GetRuntimeClass();
    klass->EnsureReady();
    auto* types = ArrayOf<Type*>::New(int32_t(klass->interfaceOffsets.size()));
    for (size_t i = 0; i < klass->interfaceOffsets.size(); ++i)
        types->Data()[i] = GetTypeFromClass(klass->interfaceOffsets[i].interfaceClass);
    return types;
}

Reflection::Assembly* Type::get_Assembly()
{
    return Reflection::Assembly::FromImage(GetRuntimeClass()->image);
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
    return GetMethod(name, BindingFlags(kPublicMembers));
}

Reflection::MethodInfo* Type::GetMethod(String* name, BindingFlags flags)
{
    const std::vector<const ScriptRuntime::MethodInfo*> found = SelectMethods(GetRuntimeClass(), RequireName(name), int32_t(flags));
    if (found.size() > 1)
        RaiseAmbiguous();
    return found.empty() ? nullptr : MethodObject(found[0]);
}

Reflection::MethodInfo* Type::GetMethod(String* name, ArrayOf<Type*>* types)
{
    return GetMethod(name, BindingFlags(kPublicMembers), nullptr, types, nullptr);
}

Reflection::MethodInfo* Type::GetMethod(String* name, BindingFlags flags, Object*, ArrayOf<Type*>* types, Object*)
{
    if (!types)
        RaiseArgumentNullException("types");
    for (Type* wanted : *types)
        if (!wanted)
            RaiseArgumentNullException("types");
    const ScriptRuntime::MethodInfo* compatible = nullptr;
    for (const ScriptRuntime::MethodInfo* method : SelectMethods(GetRuntimeClass(), RequireName(name), int32_t(flags)))
    {
        if (method->parameterCount != types->get_Length())
            continue;
        bool same = true;
        bool accepts = true;
        for (int32_t i = 0; i < method->parameterCount; ++i)
        {
            Class* parameter = method->GetParameterType(i)->klass;
            Class* wanted = types->Data()[i]->GetRuntimeClass();
            same = same && parameter == wanted;
            accepts = accepts && ScriptRuntime::IsAssignableFrom(parameter, wanted);
        }
        if (same)
            return MethodObject(method);
        if (accepts && !compatible)
            compatible = method;
    }
    return compatible ? MethodObject(compatible) : nullptr;
}

ArrayOf<Reflection::MethodInfo*>* Type::GetMethods()
{
    return GetMethods(BindingFlags(kPublicMembers));
}

ArrayOf<Reflection::MethodInfo*>* Type::GetMethods(BindingFlags flags)
{
    return ToArray(SelectMethods(GetRuntimeClass(), nullptr, int32_t(flags)), &MethodObject);
}

Reflection::FieldInfo* Type::GetField(String* name)
{
    return GetField(name, BindingFlags(kPublicMembers));
}

Reflection::FieldInfo* Type::GetField(String* name, BindingFlags flags)
{
    const std::vector<const ScriptRuntime::FieldInfo*> found = SelectFields(GetRuntimeClass(), RequireName(name), int32_t(flags));
    return found.empty() ? nullptr : FieldObject(found[0]);
}

ArrayOf<Reflection::FieldInfo*>* Type::GetFields()
{
    return GetFields(BindingFlags(kPublicMembers));
}

ArrayOf<Reflection::FieldInfo*>* Type::GetFields(BindingFlags flags)
{
    return ToArray(SelectFields(GetRuntimeClass(), nullptr, int32_t(flags)), &FieldObject);
}

Reflection::PropertyInfo* Type::GetProperty(String* name)
{
    return GetProperty(name, BindingFlags(kPublicMembers));
}

Reflection::PropertyInfo* Type::GetProperty(String* name, BindingFlags flags)
{
    const std::vector<Accessors> found = SelectProperties(GetRuntimeClass(), RequireName(name), int32_t(flags));
    if (found.empty())
        return nullptr;
    return Reflection::PropertyInfo::New(GetRuntimeClass(), String::New(found[0].name), found[0].getter,
                                         found[0].setter);
}

ArrayOf<Reflection::PropertyInfo*>* Type::GetProperties()
{
    return GetProperties(BindingFlags(kPublicMembers));
}

ArrayOf<Reflection::PropertyInfo*>* Type::GetProperties(BindingFlags flags)
{
    const std::vector<Accessors> found = SelectProperties(GetRuntimeClass(), nullptr, int32_t(flags));
    auto* properties = ArrayOf<Reflection::PropertyInfo*>::New(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        properties->Data()[i] = Reflection::PropertyInfo::New(GetRuntimeClass(), String::New(found[i].name),
                                                              found[i].getter, found[i].setter);
    return properties;
}

Type* Type::GetType(String* typeName)
{
    if (!typeName)
        RaiseArgumentNullException("typeName");
    std::string name = typeName->ToUtf8();
    const size_t comma = name.find(',');
    if (comma != std::string::npos)
        name.resize(comma);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const size_t dot = name.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    const std::string shortName = dot == std::string::npos ? name : name.substr(dot + 1);
    if (Class* klass = GetCorlibImage()->FindClass(nameSpace.c_str(), shortName.c_str()))
        return GetTypeFromClass(klass);
    for (Image* image : GetImages())
        if (Class* klass = image->FindClass(nameSpace.c_str(), shortName.c_str()))
            return GetTypeFromClass(klass);
    return nullptr;
}

}

SCRIPT_DEFINE_CLASS(System::Type, System::Object, "System", "Type", ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using System::Type;
    using Types = ArrayOf<Type*>*;
    builder.Field<&Type::m_Class>("_impl", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Type::TypeToString>("ToString");
    builder.Method<&Type::get_Name>("get_Name");
    builder.Method<&Type::get_Namespace>("get_Namespace");
    builder.Method<&Type::get_FullName>("get_FullName");
    builder.Method<&Type::get_BaseType>("get_BaseType");
    builder.Method<&Type::get_IsValueType>("get_IsValueType");
    builder.Method<&Type::get_IsEnum>("get_IsEnum");
    builder.Method<&Type::get_IsArray>("get_IsArray");
    builder.Method<&Type::get_IsInterface>("get_IsInterface");
    builder.Method<&Type::get_IsAbstract>("get_IsAbstract");
    builder.Method<&Type::get_IsClass>("get_IsClass");
    builder.Method<&Type::get_IsPrimitive>("get_IsPrimitive");
    builder.Method<&Type::get_IsSealed>("get_IsSealed");
    builder.Method<&Type::get_IsPublic>("get_IsPublic");
    builder.Method<&Type::get_IsGenericType>("get_IsGenericType");
    builder.Method<&Type::get_IsGenericTypeDefinition>("get_IsGenericTypeDefinition");
    builder.Method<&Type::GetElementType>("GetElementType");
    builder.Method<&Type::GetGenericArguments>("GetGenericArguments");
    builder.Method<&Type::GetGenericTypeDefinition>("GetGenericTypeDefinition");
    builder.Method<&Type::MakeGenericType>("MakeGenericType");
    builder.Method<&Type::MakeArrayType>("MakeArrayType");
    builder.Method<&Type::GetInterfaces>("GetInterfaces");
    builder.Method<&Type::get_Assembly>("get_Assembly");
    builder.Method<&Type::IsSubclassOf>("IsSubclassOf");
    builder.Method<&Type::IsAssignableFrom>("IsAssignableFrom");
    builder.Method<&Type::IsInstanceOfType>("IsInstanceOfType");
    builder.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*)>(&Type::GetMethod)>("GetMethod");
    builder.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*, BindingFlags)>(&Type::GetMethod)>(
        "GetMethod");
    builder.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*, Types)>(&Type::GetMethod)>(
        "GetMethod");
    builder.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*, BindingFlags, System::Object*, Types, System::Object*)>(
        &Type::GetMethod)>("GetMethod");
    builder.Method<static_cast<ArrayOf<System::Reflection::MethodInfo*>* (Type::*)()>(&Type::GetMethods)>("GetMethods");
    builder.Method<static_cast<ArrayOf<System::Reflection::MethodInfo*>* (Type::*)(BindingFlags)>(&Type::GetMethods)>(
        "GetMethods");
    builder.Method<static_cast<System::Reflection::FieldInfo* (Type::*)(String*)>(&Type::GetField)>("GetField");
    builder.Method<static_cast<System::Reflection::FieldInfo* (Type::*)(String*, BindingFlags)>(&Type::GetField)>(
        "GetField");
    builder.Method<static_cast<ArrayOf<System::Reflection::FieldInfo*>* (Type::*)()>(&Type::GetFields)>("GetFields");
    builder.Method<static_cast<ArrayOf<System::Reflection::FieldInfo*>* (Type::*)(BindingFlags)>(&Type::GetFields)>(
        "GetFields");
    builder.Method<static_cast<System::Reflection::PropertyInfo* (Type::*)(String*)>(&Type::GetProperty)>(
        "GetProperty");
    builder.Method<static_cast<System::Reflection::PropertyInfo* (Type::*)(String*, BindingFlags)>(&Type::GetProperty)>(
        "GetProperty");
    builder.Method<static_cast<ArrayOf<System::Reflection::PropertyInfo*>* (Type::*)()>(&Type::GetProperties)>(
        "GetProperties");
    builder.Method<static_cast<ArrayOf<System::Reflection::PropertyInfo*>* (Type::*)(BindingFlags)>(
        &Type::GetProperties)>("GetProperties");
    builder.Method<static_cast<Type* (*)(String*)>(&Type::GetType)>("GetType");
    builder.Method<&Type::op_Equality>("op_Equality");
    builder.Method<&Type::op_Inequality>("op_Inequality");
}
