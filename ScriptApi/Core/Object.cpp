/*
 * Implements the base of the engine's script objects: identity, cloning, destruction, lookup by
 * type, name and hide flags. Most of the work happens in the engine through internal calls, with
 * null checks and argument conversion done here. Equality goes through one engine comparison,
 * because a script wrapper can outlive the object it stands for and a pointer test would not
 * notice. The tables at the end describe the class, its data struct and its enum to the script
 * runtime.
 */
#include "ScriptApi/Core/Object.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// Either side may be null, as ObjectEqualsOverride passes null for anything that is not an engine
// object.
bool Object::CompareBaseObjects(Object* lhs, Object* rhs)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(Object*, Object*),
                                "OrrinEngine.Object::CompareBaseObjectsInternal(OrrinEngine.Object,OrrinEngine.Object)")(
        lhs, rhs);
}

bool Object::ObjectEqualsOverride(System::Object* other)
{
    // Anything that is no engine object counts as null, so a destroyed object equals it.
    return CompareBaseObjects(this, ScriptRuntime::As<Object>(other));
}

System::String* Object::ToStringOverride()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(Object*), "OrrinEngine.Object::ToString()")(this);
}

// Tests the reference alone. A wrapper whose engine object has been destroyed is not null here and
// passes the check, so it reaches the engine call that follows.
void Object::CheckNullArgument(System::Object* arg, const char* message)
{
    if (arg == nullptr)
        ScriptRuntime::RaiseArgumentException(message);
}

Object* Object::Instantiate(Object* original)
{
    // The check comes before the internal call so that a null original raises an argument
    // exception with this message. The overload with a position uses a different text.
    CheckNullArgument(original, "The thing you want to instantiate is null.");
    return SCRIPT_INTERNAL_CALL(Object* (*)(Object*), "OrrinEngine.Object::Internal_CloneSingle(OrrinEngine.Object)")(
        original);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    CheckNullArgument(original, "The prefab you want to instantiate is null.");
    // The null check is made only in this public form; Internal_InstantiateSingle passes its
    // argument on unchecked.
    return Internal_InstantiateSingle(original, position, rotation);
}

Object* Object::Internal_InstantiateSingle(Object* data, Vector3 pos, Quaternion rot)
{
    using Fn = Object* (*)(Object*, Vector3*, Quaternion*);
    // The engine takes the position and rotation by reference, as the `&` marks in the signature
    // show. The addresses are those of this method's own by-value copies, which last only until
    // the call returns, so the caller's values are not touched.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrrinEngine.Object,"
                                    "OrrinEngine.Vector3&,OrrinEngine.Quaternion&)")(data, &pos, &rot);
}

void Object::Destroy(Object* object, float delay)
{
    SCRIPT_INTERNAL_CALL(void (*)(Object*, float), "OrrinEngine.Object::Destroy(OrrinEngine.Object,System.Single)")(
        object, delay);
}

void Object::DestroyImmediate(Object* object, bool allowDestroyingAssets)
{
    SCRIPT_INTERNAL_CALL(void (*)(Object*, bool),
                         "OrrinEngine.Object::DestroyImmediate(OrrinEngine.Object,System.Boolean)")(object,
                                                                                                  allowDestroyingAssets);
}

void Object::DestroyObject(Object* object, float delay)
{
    // Uses an engine entry of its own instead of forwarding to Destroy, though the parameters are
    // the same.
    SCRIPT_INTERNAL_CALL(void (*)(Object*, float),
                         "OrrinEngine.Object::DestroyObject(OrrinEngine.Object,System.Single)")(object, delay);
}

System::Array* Object::FindObjectsOfType(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(System::Array* (*)(System::Type*), "OrrinEngine.Object::FindObjectsOfType(System.Type)")(
        type);
}

Object* Object::FindObjectOfType(System::Type* type)
{
    // Collects every match and then keeps one, so the cost is that of the full search even when
    // the first entry is enough.
    System::Array* found = FindObjectsOfType(type);
    // No array and an empty array both mean that nothing was found.
    if (found == nullptr || found->get_Length() == 0)
        return nullptr;
    // Reads the reference stored in slot 0 straight from the array's memory. The element size
    // given is that of a pointer, because the array holds references and not values.
    return *static_cast<Object**>(found->GetElementAddress(0, int32_t(sizeof(void*))));
}

void Object::DontDestroyOnLoad(Object* target)
{
    SCRIPT_INTERNAL_CALL(void (*)(Object*), "OrrinEngine.Object::DontDestroyOnLoad(OrrinEngine.Object)")(target);
}

System::String* Object::get_name()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(Object*), "OrrinEngine.Object::get_name()")(this);
}

// Lets the engine compare the name, so C++ code need not fetch it as a script string first. It is
// not in the method table below, so scripts do not see it.
bool Object::NameEquals(System::String* name)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(Object*, System::String*), "OrrinEngine.Object::NameEquals(System.String)")(
        this, name);
}

void Object::set_name(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Object*, System::String*), "OrrinEngine.Object::set_name(System.String)")(this, value);
}

HideFlags Object::get_hideFlags()
{
    // The flags cross the boundary as a plain 32-bit integer in both directions and are cast back
    // to the enum here.
    return HideFlags(SCRIPT_INTERNAL_CALL(int32_t (*)(Object*), "OrrinEngine.Object::get_hideFlags()")(this));
}

void Object::set_hideFlags(HideFlags value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Object*, int32_t), "OrrinEngine.Object::set_hideFlags(OrrinEngine.HideFlags)")(
        this, int32_t(value));
}

}

// The quoted names are the ones the script side sees, while the member pointers tie them to the
// C++ fields.
SCRIPT_DEFINE_STRUCT(OrrinEngine, ReferenceData, "OrrinEngine", "ReferenceData", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::ReferenceData::instanceID>("instanceID");
    builder.Field<&OrrinEngine::ReferenceData::cachedPtr>("cachedPtr");
}

// The enum's values come from the shared ORRIN_ENUM_HideFlags list, so they are not repeated here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, HideFlags, "OrrinEngine", "HideFlags", OrrinEngine::GetScriptImage, ORRIN_ENUM_HideFlags)

SCRIPT_DEFINE_CLASS(OrrinEngine::Object, System::Object, "OrrinEngine", "Object", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Object;
    // Registered as private, so the runtime knows of the field while script code outside the class
    // cannot name it.
    builder.Field<&Object::m_OrrinRuntimeReferenceData>("m_OrrinRuntimeReferenceData", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    // These three replace virtual methods of System.Object. The C++ functions carry an Override
    // suffix, so the quoted name is what links each to the method it replaces.
    builder.Override<&Object::ObjectEqualsOverride>("Equals");
    builder.Override<&Object::GetHashCodeOverride>("GetHashCode");
    builder.Override<&Object::ToStringOverride>("ToString");
    builder.Method<&Object::GetInstanceID>("GetInstanceID");
    builder.Method<&Object::CompareBaseObjects>("CompareBaseObjects", ScriptRuntime::kMethodPrivate);
    // The op_ names are the ones .NET compilers look for when a script writes ==, != or uses an
    // object as a condition, so they must not be changed.
    builder.Method<&Object::op_Equality>("op_Equality");
    builder.Method<&Object::op_Inequality>("op_Inequality");
    builder.Method<&Object::op_Implicit>("op_Implicit");
    // The casts here and below select one overload each, and both the long and the short form need
    // an entry of their own.
    builder.Method<static_cast<Object* (*)(Object*)>(&Object::Instantiate)>("Instantiate");
    builder.Method<static_cast<Object* (*)(Object*, OrrinEngine::Vector3, OrrinEngine::Quaternion)>(&Object::Instantiate)>(
        "Instantiate");
    builder.Method<&Object::Internal_InstantiateSingle>("Internal_InstantiateSingle", ScriptRuntime::kMethodPrivate);
    builder.Method<static_cast<void (*)(Object*, float)>(&Object::Destroy)>("Destroy");
    builder.Method<static_cast<void (*)(Object*)>(&Object::Destroy)>("Destroy");
    builder.Method<static_cast<void (*)(Object*, bool)>(&Object::DestroyImmediate)>("DestroyImmediate");
    builder.Method<static_cast<void (*)(Object*)>(&Object::DestroyImmediate)>("DestroyImmediate");
    builder.Method<static_cast<void (*)(Object*, float)>(&Object::DestroyObject)>("DestroyObject");
    builder.Method<static_cast<void (*)(Object*)>(&Object::DestroyObject)>("DestroyObject");
    builder.Method<&Object::FindObjectsOfType>("FindObjectsOfType");
    builder.Method<&Object::FindObjectOfType>("FindObjectOfType");
    builder.Method<&Object::DontDestroyOnLoad>("DontDestroyOnLoad");
    builder.Method<&Object::get_name>("get_name");
    builder.Method<&Object::set_name>("set_name");
    builder.Method<&Object::get_hideFlags>("get_hideFlags");
    builder.Method<&Object::set_hideFlags>("set_hideFlags");
}
