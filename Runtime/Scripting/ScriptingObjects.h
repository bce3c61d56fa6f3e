#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <string>

// The scripting backend's operations on script objects, strings, arrays and garbage-collector handles.

// A new object of the class; no constructor runs. Null for null.
ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass);
// Runs the parameterless constructor; a thrown exception goes to `exception`.
void ScriptingObjectRunConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception);
// The same; null is ignored and a thrown exception is logged (empty prefix, no object).
void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);
// A new object (no constructor) of the script class bound to the engine class ID or to its nearest base class
// ID that has one; null when none has.
ScriptingObjectPtr ScriptingObjectNewForClassID(int32_t classID);
inline ScriptingObjectPtr ScriptingNullObject()
{
    return nullptr;
}
inline bool IsNullScriptingObject(ScriptingObjectPtr object)
{
    return object == nullptr;
}

// The reference data of script engine objects (OrrinEngine.Object and subclasses).
int32_t ScriptingObjectGetInstanceID(ScriptingObjectPtr object);
void ScriptingObjectSetInstanceID(ScriptingObjectPtr object, int32_t instanceID);
void* ScriptingObjectGetCachedPtr(ScriptingObjectPtr object);
void ScriptingObjectSetCachedPtr(ScriptingObjectPtr object, void* cachedPtr);

// Script strings from UTF-8. Invalid UTF-8 raises System.ArgumentException (to the script caller).
ScriptingStringPtr ScriptingStringNew(const char* utf8);
ScriptingStringPtr ScriptingStringNewLength(const char* utf8, size_t byteCount);
ScriptingStringPtr ScriptingStringNewWithLength(const char* utf8, size_t byteCount);
// UTF-8 of a script string; empty for null. Unpaired surrogates come out as their three-byte form.
void ScriptingStringToStdString(std::string& out, ScriptingStringPtr string);
std::string ScriptingStringToUTF8(ScriptingStringPtr string);
// Whether the string's UTF-8 form is exactly `utf8`, built nowhere: name lookups run in every frame. False for null.
bool ScriptingStringEqualsUTF8(ScriptingStringPtr string, const char* utf8);

// Arrays: the element size argument is not used (the element class decides).
ScriptingArrayPtr ScriptingArrayNew(ScriptingClassPtr elementClass, int32_t elementSize, int32_t length);
int32_t ScriptingArrayLength(ScriptingArrayPtr array);
// Element addresses; no bounds check, callers check.
void* ScriptingArrayElementAddress(ScriptingArrayPtr array, int32_t index, int32_t elementSize);
int32_t* ScriptingArrayElementAddress4(ScriptingArrayPtr array, int32_t index);
// Stores a 32-bit value. References are pointer-sized on this build: use ScriptingArraySetReference for them.
void ScriptingArraySetElement(ScriptingArrayPtr array, int32_t index, int32_t value);
void ScriptingArraySetReference(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr object);
ScriptingObjectPtr ScriptingArrayGetElement(ScriptingArrayPtr array, int32_t index);

// Strong, pinned handles: the only way engine memory keeps a script object alive.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object);
void ScriptingGCHandleFree(ScriptingGCHandle handle);
ScriptingObjectPtr GCHandleGetTarget(ScriptingGCHandle handle);

// The liveness walk: which engine objects scripts still reference. The callback gets batches of at most
// `maximumCount` reachable objects whose class derives from the filter.
using ScriptingLivenessCallback = void (*)(ScriptingObjectPtr* objects, int32_t count, void* userData);
struct ScriptingLivenessState;
ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClassPtr classFilter, int32_t maximumCount,
                                               ScriptingLivenessCallback callback, void* userData);
void ScriptingLivenessFromStatics(ScriptingLivenessState* state);
void ScriptingLivenessFromRoot(ScriptingLivenessState* state, ScriptingObjectPtr root);
void ScriptingLivenessEnd(ScriptingLivenessState* state);

// Collection and the finalisers it found: the frame loop runs them on the main thread once per frame.
void ScriptingCollectGarbage();
// Drops what the script classes' static fields hold (shutdown only: the next start-up makes them again).
void ScriptingResetStaticReferences();
int ScriptingRunPendingFinalizers();
