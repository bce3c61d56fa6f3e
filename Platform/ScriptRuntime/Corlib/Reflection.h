#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// Reflection objects over the runtime's method, parameter and field records. Properties are the runtime's
// get_P and set_P method pairs. Binding flags are the core library's: a lookup needs Instance or Static and
// Public or NonPublic; DeclaredOnly keeps to the type itself, FlattenHierarchy adds the bases' static members,
// IgnoreCase compares names without case.

namespace System::Reflection
{

#define ORRIN_ENUM_BindingFlags(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(IgnoreCase, 1) \
    ENTRY(DeclaredOnly, 2) \
    ENTRY(Instance, 4) \
    ENTRY(Static, 8) \
    ENTRY(Public, 16) \
    ENTRY(NonPublic, 32) \
    ENTRY(FlattenHierarchy, 64) \
    ENTRY(InvokeMethod, 256) \
    ENTRY(CreateInstance, 512) \
    ENTRY(GetField, 1024) \
    ENTRY(SetField, 2048) \
    ENTRY(GetProperty, 4096) \
    ENTRY(SetProperty, 8192)
enum class BindingFlags : int32_t
{
    ORRIN_ENUM_BindingFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BindingFlags);

class PropertyInfo;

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
    // Null when the registration named none.
    String* get_Name();
    bool get_IsOut();
    bool get_IsIn();

private:
    const ScriptRuntime::ParameterInfo& Record() const;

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
    bool get_IsPublic();
    bool get_IsPrivate();
    bool get_IsVirtual();
    bool get_IsAbstract();
    bool get_IsConstructor();
    bool get_IsGenericMethodDefinition();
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
    // The compiled instance for the type arguments; System.ArgumentException when none was compiled.
    MethodInfo* MakeGenericMethod(ScriptRuntime::ArrayOf<Type*>* typeArguments);
};

class FieldInfo : public MemberInfo
{
    SCRIPT_CLASS(FieldInfo)
public:
    static FieldInfo* FromRecord(const ScriptRuntime::FieldInfo* field);
    Type* get_FieldType();
    bool get_IsStatic();
    bool get_IsPublic();
    bool get_IsPrivate();
    bool get_IsInitOnly();
    bool get_IsLiteral();
    // The value (boxed for value types); the target is ignored for static fields. An instance field needs a target
    // of the declaring class (System.Reflection.TargetException otherwise).
    Object* GetValue(Object* target);
    // A value of another type raises System.ArgumentException; null stores the default of a value type. Literal
    // fields raise System.FieldAccessException.
    void SetValue(Object* target, Object* value);
    const ScriptRuntime::FieldInfo* GetRecord() const { return static_cast<const ScriptRuntime::FieldInfo*>(m_Field); }

private:
    void* Address(Object* target);

    void* m_Field;
    friend class MemberInfo;
};

class PropertyInfo : public MemberInfo
{
    SCRIPT_CLASS(PropertyInfo)
public:
    // The property of a class from its accessors (either may be null, not both).
    static PropertyInfo* New(ScriptRuntime::Class* declaringClass, String* name,
                             const ScriptRuntime::MethodInfo* getter, const ScriptRuntime::MethodInfo* setter);
    Type* get_PropertyType();
    bool get_CanRead() { return m_Getter != nullptr; }
    bool get_CanWrite() { return m_Setter != nullptr; }
    MethodInfo* GetGetMethod();
    MethodInfo* GetSetMethod();
    // Through the accessors; System.ArgumentException for a property without that accessor.
    Object* GetValue(Object* target, ScriptRuntime::ArrayOf<Object*>* index);
    void SetValue(Object* target, Object* value, ScriptRuntime::ArrayOf<Object*>* index);
    Object* GetValue(Object* target) { return GetValue(target, nullptr); }
    void SetValue(Object* target, Object* value) { SetValue(target, value, nullptr); }

private:
    void* m_Class;
    String* m_Name;
    const ScriptRuntime::MethodInfo* m_Getter;
    const ScriptRuntime::MethodInfo* m_Setter;
    friend class MemberInfo;
};

// The image of an assembly.
class Assembly : public Object
{
    SCRIPT_CLASS(Assembly)
public:
    static Assembly* FromImage(ScriptRuntime::Image* image);
    String* get_FullName();
    // The classes in registration order, generic definitions included and instances not.
    ScriptRuntime::ArrayOf<Type*>* GetTypes();
    // By "Namespace.Name"; null when missing.
    Type* GetType(String* name);
    using Object::GetType;
    ScriptRuntime::Image* GetImage() const { return static_cast<ScriptRuntime::Image*>(m_Image); }

private:
    void* m_Image;
};

}

namespace System
{

class AppDomain : public Object
{
    SCRIPT_CLASS(AppDomain)
public:
    static AppDomain* get_CurrentDomain();
    // Every image the runtime knows, in the order they were defined.
    ScriptRuntime::ArrayOf<Reflection::Assembly*>* GetAssemblies();

private:
    static AppDomain* s_Current;
};

class Activator : public Object
{
    SCRIPT_CLASS(Activator)
public:
    // A new object through the parameterless constructor (a zeroed value for value types); System.
    // MissingMethodException when the class has none or is abstract.
    static Object* CreateInstance(Type* type);
    // Through the constructor whose parameters accept the arguments.
    static Object* CreateInstance(Type* type, ScriptRuntime::ArrayOf<Object*>* arguments);
};

}
