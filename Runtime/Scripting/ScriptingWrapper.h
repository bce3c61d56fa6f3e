#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// Script wrappers of engine objects: each engine object has at most one script object standing for it. The
// engine object holds a strong handle to its wrapper; destroying the engine object clears the wrapper's cached
// pointer, so the wrapper then compares equal to null while keeping its instance ID.

// Installs the runtime side of wrapper handling into the object model (done by the first binding, and by the
// script manager). Idempotent.
void InstallScriptingWrapperHooks();

// Null for null, for a script behaviour without its script instance, and when no script class stands for the
// object's class (nor any base). Made on first request, without running a constructor.
ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object);
// Binds the script object to the engine object unless it has a wrapper by then; returns the bound wrapper.
ScriptingObjectPtr AttachScriptingWrapper(ScriptingObjectPtr wrapper, Object* object);
// Null for 0; else the wrapper of the object (loaded from its file when needed).
ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID);

// Native records with script counterparts keep a handle to their script object in their first word; the script
// object keeps the record's address in its first field `m_Ptr`.
ScriptingObjectPtr GetOrCreateCachedScriptStruct(void* record, ScriptingClassPtr klass);

// The engine object a wrapper stands for: its cached pointer when set (no class test), else the object its
// instance ID resolves to when that derives from classID; null otherwise.
Object* ScriptingObjectToNative(ScriptingObjectPtr wrapper, int32_t classID);
// The same; null raises System.NullReferenceException with an empty message.
Object* ScriptingObjectToNativeOrThrow(ScriptingObjectPtr wrapper, int32_t classID);
template <class T>
T* ScriptingObjectToNative(ScriptingObjectPtr wrapper)
{
    return static_cast<T*>(ScriptingObjectToNative(wrapper, T::kClassID));
}
template <class T>
T* ScriptingObjectToNativeOrThrow(ScriptingObjectPtr wrapper)
{
    return static_cast<T*>(ScriptingObjectToNativeOrThrow(wrapper, T::kClassID));
}
// The instance ID the wrapper carries (0 for null); the object is not resolved.
int32_t ScriptingObjectToInstanceID(ScriptingObjectPtr wrapper);

// Runs the parameterless constructor where the object is made, the loading thread included (attached for the
// call), so fields read afterwards are never overwritten by member initialisers. A thrown exception is logged
// against instanceID.
void RunScriptConstructor(ScriptingObjectPtr object, int32_t instanceID);

// Destruction from scripts: with a delay of 0 or less the object's behaviours (and those of a game object's
// direct children) stop at once; the destruction itself goes through the delayed-call manager.
void DestroyObjectFromScript(int32_t instanceID, float delay);
void DestroyObjectFromScriptImmediately(Object* object);

// Mode 1: Object.FindObjectsOfType (active scene objects and run-time objects); mode 2: every loaded object.
// A script array of the type's class, in instance-ID order; null (with an error logged) for a bad type.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode);
