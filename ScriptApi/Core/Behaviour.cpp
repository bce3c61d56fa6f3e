/*
 * Connects behaviours, script behaviours and scriptable objects to the engine. The methods forward
 * their arguments to an engine function named by its full script signature, so the enabled state,
 * delayed calls and coroutines are not stored in these C++ objects. C++ overloads often lead to
 * engine entries with different names, so the overload picked at the call decides what runs. The
 * blocks at the end register the same methods with the script runtime under their script names.
 */
#include "ScriptApi/Core/Behaviour.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

bool Behaviour::get_enabled()
{
    // The pointer type spells out the engine function's signature with the object as first
    // argument. It has to agree with the signature in the string, because the compiler cannot
    // compare the two; the same holds for the other calls here.
    return SCRIPT_INTERNAL_CALL(bool (*)(Behaviour*), "OrrinEngine.Behaviour::get_enabled()")(this);
}

void Behaviour::set_enabled(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Behaviour*, bool), "OrrinEngine.Behaviour::set_enabled(System.Boolean)")(this, value);
}

// A separate engine query, not worked out from get_enabled. The layout code tests both before it
// uses a behaviour.
bool Behaviour::get_isActiveAndEnabled()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(Behaviour*), "OrrinEngine.Behaviour::get_isActiveAndEnabled()")(this);
}

// The method is named by a string, so renaming it in C++ does not update callers and gives no
// compile error.
void ScriptBehaviour::Invoke(System::String* methodName, float time)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::String*, float),
                         "OrrinEngine.ScriptBehaviour::Invoke(System.String,System.Single)")(this, methodName, time);
}

// Both times are passed on unchanged. They are both floats, so swapping them would still compile.
void ScriptBehaviour::InvokeRepeating(System::String* methodName, float time, float repeatRate)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::String*, float, float),
                         "OrrinEngine.ScriptBehaviour::InvokeRepeating(System.String,System.Single,System.Single)")(
        this, methodName, time, repeatRate);
}

// Cancels everything through an entry of its own rather than by calling the named form with null.
void ScriptBehaviour::CancelInvoke()
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*), "OrrinEngine.ScriptBehaviour::Internal_CancelInvokeAll()")(this);
}

// A null name is forwarded as it is; it is not turned into the cancel-all call above.
void ScriptBehaviour::CancelInvoke(System::String* methodName)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::String*),
                         "OrrinEngine.ScriptBehaviour::CancelInvoke(System.String)")(this, methodName);
}

System::Object* ScriptBehaviour::StartCoroutine(System::Collections::IEnumerator* routine)
{
    // The engine function takes an object, so the interface pointer is converted with AsObject.
    // The test comes first because that call needs an enumerator; a null routine is passed on as
    // null.
    return SCRIPT_INTERNAL_CALL(System::Object* (*)(ScriptBehaviour*, System::Object*),
                                "OrrinEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)")(
        this, routine ? routine->AsObject() : nullptr);
}

// The one-argument form in the class calls this with a null value, so both named forms share one
// engine entry.
System::Object* ScriptBehaviour::StartCoroutine(System::String* methodName, System::Object* value)
{
    return SCRIPT_INTERNAL_CALL(System::Object* (*)(ScriptBehaviour*, System::String*, System::Object*),
                                "OrrinEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)")(
        this, methodName, value);
}

void ScriptBehaviour::StopCoroutine(System::String* methodName)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::String*),
                         "OrrinEngine.ScriptBehaviour::StopCoroutine(System.String)")(this, methodName);
}

// Chosen when the argument's static type is an enumerator pointer. It is converted as in
// StartCoroutine, so the engine gets the same kind of reference in both calls.
void ScriptBehaviour::StopCoroutine(System::Collections::IEnumerator* routine)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::Object*),
                         "OrrinEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)")(
        this, routine ? routine->AsObject() : nullptr);
}

// Meant for the object that StartCoroutine returned: the engine entry expects a Coroutine although
// the C++ parameter is a plain object. Overloads are chosen by static type, so a name or an
// enumerator must not be passed through a System::Object pointer, or it would arrive here.
void ScriptBehaviour::StopCoroutine(System::Object* routine)
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*, System::Object*),
                         "OrrinEngine.ScriptBehaviour::StopCoroutine_Auto(OrrinEngine.Coroutine)")(this, routine);
}

void ScriptBehaviour::StopAllCoroutines()
{
    SCRIPT_INTERNAL_CALL(void (*)(ScriptBehaviour*), "OrrinEngine.ScriptBehaviour::StopAllCoroutines()")(this);
}

ScriptableObject::ScriptableObject()
{
    // Runs before the constructor body of a derived class, so the engine function receives the
    // object before that body has set anything up.
    SCRIPT_INTERNAL_CALL(void (*)(ScriptableObject*),
                         "OrrinEngine.ScriptableObject::Internal_CreateScriptableObject(OrrinEngine.ScriptableObject)")(
        this);
}

// The result has the base type, so callers cast it to the class they asked for.
ScriptableObject* ScriptableObject::CreateInstance(System::String* className)
{
    return SCRIPT_INTERNAL_CALL(ScriptableObject* (*)(System::String*),
                                "OrrinEngine.ScriptableObject::CreateInstance(System.String)")(className);
}

// Uses a differently named engine entry from the string form, though scripts see both as
// CreateInstance.
ScriptableObject* ScriptableObject::CreateInstance(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(ScriptableObject* (*)(System::Type*),
                                "OrrinEngine.ScriptableObject::CreateInstanceFromType(System.Type)")(type);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Behaviour, OrrinEngine::Component, "OrrinEngine", "Behaviour", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Behaviour;
    builder.Constructor<>();
    builder.Method<&Behaviour::get_enabled>("get_enabled");
    builder.Method<&Behaviour::set_enabled>("set_enabled");
    builder.Method<&Behaviour::get_isActiveAndEnabled>("get_isActiveAndEnabled");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::ScriptBehaviour, OrrinEngine::Behaviour, "OrrinEngine", "ScriptBehaviour",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ScriptBehaviour;
    using IEnumerator = System::Collections::IEnumerator;
    builder.Constructor<>();
    builder.Method<&ScriptBehaviour::Invoke>("Invoke");
    builder.Method<&ScriptBehaviour::InvokeRepeating>("InvokeRepeating");
    // The cast picks one overload; the bare member name would be ambiguous as a template argument.
    builder.Method<static_cast<void (ScriptBehaviour::*)()>(&ScriptBehaviour::CancelInvoke)>("CancelInvoke");
    builder.Method<static_cast<void (ScriptBehaviour::*)(System::String*)>(&ScriptBehaviour::CancelInvoke)>(
        "CancelInvoke");
    builder.Method<static_cast<System::Object* (ScriptBehaviour::*)(IEnumerator*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
    // The three StartCoroutine forms share one script name and differ only in their parameters, so
    // a changed C++ signature must be changed in its cast too.
    builder.Method<static_cast<System::Object* (ScriptBehaviour::*)(System::String*, System::Object*)>(
        &ScriptBehaviour::StartCoroutine)>("StartCoroutine");
    // This form is defined inline in the class, but it needs its own record for scripts to call it
    // with a name alone.
    builder.Method<static_cast<System::Object* (ScriptBehaviour::*)(System::String*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
    builder.Method<static_cast<void (ScriptBehaviour::*)(System::String*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    builder.Method<static_cast<void (ScriptBehaviour::*)(IEnumerator*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    builder.Method<static_cast<void (ScriptBehaviour::*)(System::Object*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    builder.Method<&ScriptBehaviour::StopAllCoroutines>("StopAllCoroutines");
}

// The base is Object, not Component, so none of the component or behaviour methods are inherited.
SCRIPT_DEFINE_CLASS(OrrinEngine::ScriptableObject, OrrinEngine::Object, "OrrinEngine", "ScriptableObject",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ScriptableObject;
    builder.Constructor<>();
    // CreateInstance is static, so the casts use ordinary function pointers instead of member
    // pointers.
    builder.Method<static_cast<ScriptableObject* (*)(System::String*)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
    builder.Method<static_cast<ScriptableObject* (*)(System::Type*)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
}
