#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Runtime/Core/EngineMessageTable.h"
#include "Runtime/Scripting/ScriptRoleMethods.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class Array;
class String;
class Type;
} // namespace System

// OrrinEngine.Object: the script side of every engine object. Its first field is the reference data that the
// engine binds (instance ID and native pointer); a destroyed engine object's wrapper compares equal to null.

namespace OrrinEngine
{

struct Vector3;
struct Quaternion;

struct ReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};
SCRIPT_STRUCT(ReferenceData);

// The values of HideFlags, for the enum and its script class.
#define ORRIN_ENUM_HideFlags(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(HideInHierarchy, 1) \
    ENTRY(HideInInspector, 2) \
    ENTRY(DontSave, 4) \
    ENTRY(NotEditable, 8) \
    ENTRY(HideAndDontSave, 13)
enum class HideFlags : int32_t
{
    ORRIN_ENUM_HideFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(HideFlags);

class Object : public System::Object
{
    SCRIPT_CLASS(Object)
public:
    // User-provided, so construction never zeroes the reference data the engine bound before it runs.
    Object() {}

    int32_t GetInstanceID() const { return m_OrrinRuntimeReferenceData.instanceID; }
    bool ObjectEqualsOverride(System::Object* other);
    int32_t GetHashCodeOverride() { return GetInstanceID(); }
    System::String* ToStringOverride();

    // Engine-object equality: a destroyed object equals null.
    static bool CompareBaseObjects(Object* lhs, Object* rhs);
    static bool op_Equality(Object* x, Object* y) { return CompareBaseObjects(x, y); }
    static bool op_Inequality(Object* x, Object* y) { return !CompareBaseObjects(x, y); }
    static bool op_Implicit(Object* exists) { return !CompareBaseObjects(exists, nullptr); }

    // Plain reference test, not the alive test: a destroyed handle passes. Null raises ArgumentException.
    static void CheckNullArgument(System::Object* arg, const char* message);
    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    static void Destroy(Object* object, float delay);
    static void Destroy(Object* object) { Destroy(object, 0.0f); }
    static void DestroyImmediate(Object* object, bool allowDestroyingAssets);
    static void DestroyImmediate(Object* object) { DestroyImmediate(object, false); }
    static void DestroyObject(Object* object, float delay);
    static void DestroyObject(Object* object) { DestroyObject(object, 0.0f); }
    static System::Array* FindObjectsOfType(System::Type* type);
    // The first object of FindObjectsOfType, or null.
    static Object* FindObjectOfType(System::Type* type);
    static void DontDestroyOnLoad(Object* target);

    System::String* get_name();
    void set_name(System::String* value);
    // get_name() == name, without making the name's string.
    bool NameEquals(System::String* name);
    HideFlags get_hideFlags();
    void set_hideFlags(HideFlags value);

    ReferenceData m_OrrinRuntimeReferenceData;

private:
    static Object* Internal_InstantiateSingle(Object* data, Vector3 pos, Quaternion rot);

public:

    // Each subclass registers the members the engine calls by name (role methods and receivers of the engine
    // messages sent to scripts) under their names when it declares them, so a forgotten line cannot leave one of
    // them uncalled. Only members declared by the class itself count (see ClassBuilder::ImplicitMethod).
    template <class C>
    static void DefineImplicitMembers(ScriptRuntime::ClassBuilder<C>& builder);
};

struct EngineCalledMembers;

}

template <>
struct ScriptRuntime::MemberAccess<OrrinEngine::EngineCalledMembers>
{
    template <class C>
    static void Define(ScriptRuntime::ClassBuilder<C>& builder)
    {
#define ORRIN_IMPLICIT_ROLE(Slot, Name)                                                                        \
    if constexpr (requires { requires std::is_member_function_pointer_v<decltype(&C::Name)>; })                \
        builder.template ImplicitMethod<&C::Name>(#Name);
#define ORRIN_IMPLICIT_NAMED(Name) ORRIN_IMPLICIT_ROLE(0, Name)
#define ORRIN_IMPLICIT_MESSAGE(Name, ScriptParameter, ParameterType, Options)                                 \
    if constexpr (((Options) & kSendToScripts) != 0)                                                          \
        ORRIN_IMPLICIT_ROLE(0, Name)
        ORRIN_SCRIPT_ROLE_METHODS(ORRIN_IMPLICIT_ROLE)
        ORRIN_SCRIPT_NAMED_METHODS(ORRIN_IMPLICIT_NAMED)
        ORRIN_ENGINE_MESSAGES(ORRIN_IMPLICIT_MESSAGE)
#undef ORRIN_IMPLICIT_ROLE
#undef ORRIN_IMPLICIT_NAMED
#undef ORRIN_IMPLICIT_MESSAGE
    }
};

namespace OrrinEngine
{

template <class C>
void Object::DefineImplicitMembers(ScriptRuntime::ClassBuilder<C>& builder)
{
    ScriptRuntime::MemberAccess<EngineCalledMembers>::Define(builder);
}

}
