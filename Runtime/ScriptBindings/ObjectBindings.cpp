/*
 * Implements the native calls behind the script classes Object, Behaviour, ScriptBehaviour and
 * ScriptableObject. A call typically converts the script object to its native one, forwards to the
 * engine, and wraps a native result or string for the script. The conversion decides how a null or
 * destroyed object is met: the throwing form raises a script exception, while the plain form can
 * give null, which the callee or a check then handles. Registration at the end ties each function
 * to its class and method name and installs the wrapper hooks first.
 */
#include "Runtime/ScriptBindings/BindingRegistration.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ObjectCloning.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptableObjectCreation.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/FormatToString.h"

namespace
{
// Keeps the low four bits of the flags a script passes in, so 0x13 is stored as 0x3.
constexpr int kHideFlagsMask = 0xF;

// Raises instead of returning null, which is why the callers use the result without a check.
Object* ObjectSelf(ScriptingObjectPtr self)
{
    return ScriptingObjectToNativeOrThrow(self, kObjectClassID);
}

// Coroutine calls need `this` to be a script behaviour with an instance ID of its own.
ScriptBehaviour& CoroutineOwner(ScriptingObjectPtr self, const char* message)
{
    // A null or destroyed `this` raises the conversion's own exception here, before the caller's
    // message can be used.
    Object* object = ObjectSelf(self);
    // The message goes through "%s" so that it is never read as a format string itself.
    if (object->GetInstanceID() == 0 || !object->IsDerivedFrom(kScriptBehaviourClassID))
        RaiseArgumentException("%s", message);
    // The cast relies on the type test above and on the raise not returning.
    return *static_cast<ScriptBehaviour*>(object);
}

const char* kCannotStart = "Coroutines can only be started from a ScriptBehaviour";
const char* kCannotStop = "Coroutines can only be stopped on a ScriptBehaviour";

// OrrinEngine.Object

bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    // Also called at registration, so installing the hooks has to stand being repeated.
    InstallScriptingWrapperHooks();
    return CompareBaseObjects(reinterpret_cast<ScriptingObject*>(lhs), reinterpret_cast<ScriptingObject*>(rhs));
}

// The source is converted before anything is cloned, so a destroyed source raises and leaves no
// copy behind. What goes back is the script wrapper of the copy, not of the source.
ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr source)
{
    Object* original = ObjectSelf(source);
    return GetOrCreateScriptingWrapper(CloneObject(*original));
}

// Position and rotation come as pointers to the script's values and are read without a null check,
// so the script side has to pass both by reference.
ScriptingObjectPtr Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr source, const Vector3f* position,
                                                                   const Quaternionf* rotation)
{
    Object* original = ObjectSelf(source);
    return GetOrCreateScriptingWrapper(InstantiateObject(*original, *position, *rotation));
}

// Works from the instance ID and not from a native pointer, so this function does not raise for an
// object that is already gone. It serves two script names, Destroy and DestroyObject.
void Object_Destroy(ScriptingObjectPtr object, float delay)
{
    DestroyObjectFromScript(ScriptingObjectToInstanceID(object), delay);
}

// The script's second argument has no effect here. The plain conversion is used, so a null result
// is passed on to the destroy call and not raised.
void Object_DestroyImmediate(ScriptingObjectPtr object, bool)
{
    DestroyObjectFromScriptImmediately(ScriptingObjectToNative(object, kObjectClassID));
}

ScriptingArrayPtr Object_FindObjectsOfType(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, 1);
}

ScriptingStringPtr Object_get_name(ScriptingObjectPtr self)
{
    return ScriptingStringNew(ObjectSelf(self)->GetName());
}

// Compares the script string with the native name directly, so no script string is made for the
// name as get_name would do.
bool Object_NameEquals(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    return ScriptingStringEqualsUTF8(name, ObjectSelf(self)->GetName());
}

void Object_set_name(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Object* object = ObjectSelf(self);
    // The converted string is a temporary that lives until the end of this statement, so its
    // characters stay valid for the whole SetName call.
    object->SetName(ScriptingStringToUTF8(name).c_str());
}

void Object_DontDestroyOnLoad(ScriptingObjectPtr object)
{
    // A null or destroyed object is passed over silently, unlike in the calls that go through
    // ObjectSelf.
    if (Object* native = ScriptingObjectToNative(object, kObjectClassID))
        DontDestroyOnLoad(native);
}

int32_t Object_get_hideFlags(ScriptingObjectPtr self)
{
    return ObjectSelf(self)->GetHideFlags();
}

void Object_set_hideFlags(ScriptingObjectPtr self, int32_t flags)
{
    ObjectSelf(self)->SetHideFlags(flags & kHideFlagsMask);
}

ScriptingStringPtr Object_ToString(ScriptingObjectPtr self)
{
    // Uses the plain conversion so that a script can still print a destroyed object:
    // ObjectToString is handed the null and supplies the text.
    return ScriptingStringNew(ObjectToString(ScriptingObjectToNative(self, kObjectClassID)).c_str());
}

// OrrinEngine.Behaviour

Behaviour& SelfBehaviour(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Behaviour>(self);
}

bool Behaviour_get_enabled(ScriptingObjectPtr self)
{
    return SelfBehaviour(self).GetEnabled();
}

void Behaviour_set_enabled(ScriptingObjectPtr self, bool value)
{
    SelfBehaviour(self).SetEnabled(value);
}

// Answers from whether the behaviour has been added to its manager, not from the enabled flag, so
// it can differ from get_enabled.
bool Behaviour_get_isActiveAndEnabled(ScriptingObjectPtr self)
{
    return SelfBehaviour(self).IsAddedToManager();
}

// OrrinEngine.ScriptBehaviour

ScriptBehaviour& SelfScript(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<ScriptBehaviour>(self);
}

// There is nothing to do natively on construction, but the script class's constructor is bound by
// name and needs a function to call.
void ScriptBehaviour_ctor(ScriptingObjectPtr)
{
}

void ScriptBehaviour_Internal_CancelInvokeAll(ScriptingObjectPtr self)
{
    SelfScript(self).CancelInvokeAll();
}

void ScriptBehaviour_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time)
{
    // A repeat rate of 0 marks a single call. InvokeRepeating with a time of 2 and a rate of 0
    // therefore makes the same request as Invoke with a time of 2.
    SelfScript(self).InvokeDelayed(methodName, time, 0.0f);
}

void ScriptBehaviour_InvokeRepeating(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time, float repeatRate)
{
    SelfScript(self).InvokeDelayed(methodName, time, repeatRate);
}

void ScriptBehaviour_CancelInvoke(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    SelfScript(self).CancelInvoke(methodName);
}

ScriptingObjectPtr ScriptBehaviour_StartCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    // Checked before the owner, so a null routine raises the null exception even when `this` is
    // not a valid owner either.
    ScriptingNullCheck(routine);
    return CoroutineOwner(self, kCannotStart).StartCoroutineFromEnumeratorManaged(routine);
}

ScriptingObjectPtr ScriptBehaviour_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                  ScriptingObjectPtr value)
{
    ScriptingNullCheck(methodName);
    ScriptBehaviour& behaviour = CoroutineOwner(self, kCannotStart);
    // Held in a local so that the characters behind c_str() outlive the start call, which may run
    // script code.
    const std::string name = ScriptingStringToUTF8(methodName);
    return behaviour.StartCoroutineManaged(name.c_str(), value);
}

// Goes through SelfScript and not CoroutineOwner, so a wrong `this` raises the conversion's
// exception and not kCannotStop. The name has no null check here, unlike in StartCoroutine.
void ScriptBehaviour_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    const std::string name = ScriptingStringToUTF8(methodName);
    SelfScript(self).StopCoroutineByName(name.c_str());
}

void ScriptBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    ScriptingNullCheck(routine);
    CoroutineOwner(self, kCannotStop).StopCoroutineByEnumerator(routine);
}

void ScriptBehaviour_StopCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    // The null test comes first so that CoroutineFromHandle is not given a null routine. A null
    // routine and a handle without a coroutine then both end in the null check below.
    Coroutine* coroutine = routine != nullptr ? CoroutineFromHandle(routine) : nullptr;
    ScriptingNullCheck(coroutine);
    CoroutineOwner(self, kCannotStop).StopCoroutineByHandle(coroutine);
}

void ScriptBehaviour_StopAllCoroutines(ScriptingObjectPtr self)
{
    SelfScript(self).StopAllCoroutines();
}

// OrrinEngine.ScriptableObject

void ScriptableObject_Internal_CreateScriptableObject(ScriptingObjectPtr self)
{
    // The script object already exists at this point and gets its native side here, whereas the
    // two CreateInstance calls below return a new script object.
    CreateScriptableObjectFromManaged(ScriptingNullCheck(self));
}

ScriptingObjectPtr ScriptableObject_CreateInstance(ScriptingStringPtr className)
{
    return CreateScriptableObjectByName(ScriptingStringToUTF8(className).c_str());
}

ScriptingObjectPtr ScriptableObject_CreateInstanceFromType(ScriptingObjectPtr type)
{
    return CreateScriptableObjectForClass(type);
}
} // namespace

void RegisterObjectBindings()
{
    // Comes before the bindings so that the hooks are in place before a script can reach any of
    // these calls.
    InstallScriptingWrapperHooks();
    REGISTER_BINDING("Object", "CompareBaseObjectsInternal", Object_CompareBaseObjectsInternal);
    REGISTER_BINDING("Object", "Internal_CloneSingle", Object_Internal_CloneSingle);
    REGISTER_BINDING("Object", "INTERNAL_CALL_Internal_InstantiateSingle", Object_INTERNAL_CALL_Internal_InstantiateSingle);
    REGISTER_BINDING("Object", "Destroy", Object_Destroy);
    REGISTER_BINDING("Object", "DestroyImmediate", Object_DestroyImmediate);
    REGISTER_BINDING("Object", "FindObjectsOfType", Object_FindObjectsOfType);
    REGISTER_BINDING("Object", "get_name", Object_get_name);
    REGISTER_BINDING("Object", "set_name", Object_set_name);
    REGISTER_BINDING("Object", "NameEquals", Object_NameEquals);
    REGISTER_BINDING("Object", "DontDestroyOnLoad", Object_DontDestroyOnLoad);
    REGISTER_BINDING("Object", "get_hideFlags", Object_get_hideFlags);
    REGISTER_BINDING("Object", "set_hideFlags", Object_set_hideFlags);
    // Shares Object_Destroy, so both script names behave the same.
    REGISTER_BINDING("Object", "DestroyObject", Object_Destroy);
    REGISTER_BINDING("Object", "ToString", Object_ToString);

    REGISTER_BINDING("Behaviour", "get_enabled", Behaviour_get_enabled);
    REGISTER_BINDING("Behaviour", "set_enabled", Behaviour_set_enabled);
    REGISTER_BINDING("Behaviour", "get_isActiveAndEnabled", Behaviour_get_isActiveAndEnabled);

    REGISTER_BINDING("ScriptBehaviour", ".ctor", ScriptBehaviour_ctor);
    REGISTER_BINDING("ScriptBehaviour", "Internal_CancelInvokeAll", ScriptBehaviour_Internal_CancelInvokeAll);
    REGISTER_BINDING("ScriptBehaviour", "Invoke", ScriptBehaviour_Invoke);
    REGISTER_BINDING("ScriptBehaviour", "InvokeRepeating", ScriptBehaviour_InvokeRepeating);
    REGISTER_BINDING("ScriptBehaviour", "CancelInvoke", ScriptBehaviour_CancelInvoke);
    REGISTER_BINDING("ScriptBehaviour", "StartCoroutine_Auto", ScriptBehaviour_StartCoroutine_Auto);
    REGISTER_BINDING("ScriptBehaviour", "StartCoroutine", ScriptBehaviour_StartCoroutine);
    REGISTER_BINDING("ScriptBehaviour", "StopCoroutine", ScriptBehaviour_StopCoroutine);
    REGISTER_BINDING("ScriptBehaviour", "StopCoroutineViaEnumerator_Auto", ScriptBehaviour_StopCoroutineViaEnumerator_Auto);
    REGISTER_BINDING("ScriptBehaviour", "StopCoroutine_Auto", ScriptBehaviour_StopCoroutine_Auto);
    REGISTER_BINDING("ScriptBehaviour", "StopAllCoroutines", ScriptBehaviour_StopAllCoroutines);

    RegisterScriptableObjectBindings();
}

// RegisterObjectBindings ends by calling this, so a caller of that function needs no separate
// call.
void RegisterScriptableObjectBindings()
{
    REGISTER_BINDING("ScriptableObject", "Internal_CreateScriptableObject",
                     ScriptableObject_Internal_CreateScriptableObject);
    REGISTER_BINDING("ScriptableObject", "CreateInstance", ScriptableObject_CreateInstance);
    REGISTER_BINDING("ScriptableObject", "CreateInstanceFromType", ScriptableObject_CreateInstanceFromType);
}
