#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// Reflection objects over the runtime's method, parameter and field records.

namespace System::Reflection
{

class MemberInfo : public Object
{
    SCRIPT_CLASS(MemberInfo)
public:
    String* get_Name();
    Type* get_DeclaringType();
};

class ParameterInfo : public Object
{
    SCRIPT_CLASS(ParameterInfo)
public:
    Type* get_ParameterType();
    int32_t get_Position() { return m_Position; }

private:
    void* m_Method;
    int32_t m_Position;
    friend class MethodBase;
};

class MethodBase : public MemberInfo
{
    SCRIPT_CLASS(MethodBase)
public:
    ScriptRuntime::ArrayOf<ParameterInfo*>* GetParameters();
    bool get_IsStatic();
    // Arguments as objects (value types boxed); the result boxed; a thrown exception propagates.
    Object* Invoke(Object* target, ScriptRuntime::ArrayOf<Object*>* arguments);
    const ScriptRuntime::MethodInfo* GetRecord() const { return static_cast<const ScriptRuntime::MethodInfo*>(m_Method); }

protected:
    void* m_Method;
    ScriptRuntime::ArrayOf<ParameterInfo*>* m_Parameters;
    friend class MemberInfo;
};

class MethodInfo : public MethodBase
{
    SCRIPT_CLASS(MethodInfo)
public:
    // The reflection object of a method record (made once); null for null.
    static MethodInfo* FromRecord(const ScriptRuntime::MethodInfo* method);
    Type* get_ReturnType();
};

class FieldInfo : public MemberInfo
{
    SCRIPT_CLASS(FieldInfo)
public:
    static FieldInfo* FromRecord(const ScriptRuntime::FieldInfo* field);
    Type* get_FieldType();
    bool get_IsStatic();
    const ScriptRuntime::FieldInfo* GetRecord() const { return static_cast<const ScriptRuntime::FieldInfo*>(m_Field); }

private:
    void* m_Field;
    friend class MemberInfo;
};

}
