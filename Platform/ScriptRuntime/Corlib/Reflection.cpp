#include "Platform/ScriptRuntime/Corlib/Reflection.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <mutex>

using namespace ScriptRuntime;

namespace System::Reflection
{

namespace
{
std::mutex& ReflectionMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}
}

String* MemberInfo::get_Name()
{
    if (auto* field = ScriptRuntime::As<FieldInfo>(this))
        return String::New(field->GetRecord()->name);
    return String::New(static_cast<MethodBase*>(this)->GetRecord()->name);
}

Type* MemberInfo::get_DeclaringType()
{
    if (auto* field = ScriptRuntime::As<FieldInfo>(this))
        return Type::GetTypeFromClass(field->GetRecord()->parent);
    return Type::GetTypeFromClass(static_cast<MethodBase*>(this)->GetRecord()->declaringClass);
}

Type* ParameterInfo::get_ParameterType()
{
    RuntimeType* type = static_cast<const ScriptRuntime::MethodInfo*>(m_Method)->GetParameterType(m_Position);
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

ArrayOf<ParameterInfo*>* MethodBase::GetParameters()
{
    if (!m_Parameters)
    {
        const ScriptRuntime::MethodInfo* method = GetRecord();
        auto* parameters = ArrayOf<ParameterInfo*>::New(method->parameterCount);
        for (int32_t i = 0; i < method->parameterCount; ++i)
        {
            ParameterInfo* parameter = New<ParameterInfo>();
            parameter->m_Method = m_Method;
            parameter->m_Position = i;
            parameters->Data()[i] = parameter;
        }
        m_Parameters = parameters;
    }
    return m_Parameters;
}

bool MethodBase::get_IsStatic()
{
    return GetRecord()->IsStatic();
}

Object* MethodBase::Invoke(Object* target, ArrayOf<Object*>* arguments)
{
    Exception* exception = nullptr;
    const int32_t count = arguments ? arguments->get_Length() : 0;
    Object* result = InvokeBoxed(GetRecord(), target, arguments ? arguments->Data() : nullptr, count, &exception);
    if (exception)
        Throw(exception);
    return result;
}

MethodInfo* MethodInfo::FromRecord(const ScriptRuntime::MethodInfo* method)
{
    if (!method)
        return nullptr;
    if (MethodInfo* cached = __atomic_load_n(&method->reflectionObject, __ATOMIC_ACQUIRE))
        return cached;
    std::lock_guard<std::mutex> lock(ReflectionMutex());
    if (!method->reflectionObject)
    {
        MethodInfo* made = New<MethodInfo>();
        made->m_Method = const_cast<ScriptRuntime::MethodInfo*>(method);
        __atomic_store_n(&method->reflectionObject, made, __ATOMIC_RELEASE);
    }
    return method->reflectionObject;
}

Type* MethodInfo::get_ReturnType()
{
    RuntimeType* type = GetRecord()->GetReturnType();
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

FieldInfo* FieldInfo::FromRecord(const ScriptRuntime::FieldInfo* field)
{
    if (!field)
        return nullptr;
    if (FieldInfo* cached = __atomic_load_n(&field->reflectionObject, __ATOMIC_ACQUIRE))
        return cached;
    std::lock_guard<std::mutex> lock(ReflectionMutex());
    if (!field->reflectionObject)
    {
        FieldInfo* made = New<FieldInfo>();
        made->m_Field = const_cast<ScriptRuntime::FieldInfo*>(field);
        __atomic_store_n(&field->reflectionObject, made, __ATOMIC_RELEASE);
    }
    return field->reflectionObject;
}

Type* FieldInfo::get_FieldType()
{
    RuntimeType* type = GetRecord()->GetType();
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

bool FieldInfo::get_IsStatic()
{
    return GetRecord()->IsStatic();
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Reflection::MemberInfo, System::Object, "System.Reflection", "MemberInfo",
                             ScriptRuntime::GetCorlibImage)
{
    builder.Method<&System::Reflection::MemberInfo::get_Name>("get_Name");
    builder.Method<&System::Reflection::MemberInfo::get_DeclaringType>("get_DeclaringType");
}

SCRIPT_DEFINE_CLASS(System::Reflection::ParameterInfo, System::Object, "System.Reflection", "ParameterInfo",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Method<&System::Reflection::ParameterInfo::get_ParameterType>("get_ParameterType");
    builder.Method<&System::Reflection::ParameterInfo::get_Position>("get_Position");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Reflection::MethodBase, System::Reflection::MemberInfo, "System.Reflection",
                             "MethodBase", ScriptRuntime::GetCorlibImage)
{
    using System::Reflection::MethodBase;
    builder.Field<&MethodBase::m_Parameters>("_parameters", kFieldPrivate);
    builder.Method<&MethodBase::GetParameters>("GetParameters");
    builder.Method<&MethodBase::get_IsStatic>("get_IsStatic");
    builder.Method<&MethodBase::Invoke>("Invoke");
}

SCRIPT_DEFINE_CLASS(System::Reflection::MethodInfo, System::Reflection::MethodBase, "System.Reflection", "MethodInfo",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Method<&System::Reflection::MethodInfo::get_ReturnType>("get_ReturnType");
}

SCRIPT_DEFINE_CLASS(System::Reflection::FieldInfo, System::Reflection::MemberInfo, "System.Reflection", "FieldInfo",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Method<&System::Reflection::FieldInfo::get_FieldType>("get_FieldType");
    builder.Method<&System::Reflection::FieldInfo::get_IsStatic>("get_IsStatic");
}
