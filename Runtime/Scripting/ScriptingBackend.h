#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>
#include <vector>

// The scripting backend: the free functions through which engine code reaches the script runtime's classes,
// methods, fields and types. Lookups of things that do not exist answer null and log nothing.

ScriptingImagePtr GetScriptingCorlibImage();
ScriptingDomainPtr GetScriptingDomain();

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name);
// The core library first, then each image the script manager opened, in its order; `assembly` is not used.
ScriptingClassPtr FindScriptingClass(const char* assembly, const char* nameSpace, const char* name);
// A class of namespace OrrinEngine in the first assembly image; logs an error when absent and not optional.
ScriptingClassPtr GetScriptingClassByName(const char* name, bool optional);

const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass);
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
bool ScriptingClassIsInterface(ScriptingClassPtr klass);
// A generic definition or an instance of one.
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type);
// The element class of an array class; null for other classes.
ScriptingClassPtr ScriptingClassGetElementType(ScriptingClassPtr klass);
// The underlying integer class of an enum; null for other classes.
ScriptingClassPtr ScriptingClassGetEnumBaseClass(ScriptingClassPtr klass);
// Bytes of a value: 1, 2, 4 or 8 for primitives, a struct's size, -1 for reference types.
int32_t ScriptingClassGetValueSize(ScriptingClassPtr klass);
int32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass);
// The stride of arrays of that element class (references are pointer-sized).
int32_t ScriptingArrayClassGetElementSize(ScriptingClassPtr elementClass);
ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr type);
ScriptingClassPtr ScriptingClassFromReflectionType(ScriptingObjectPtr type);
bool ScriptingIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out);
ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name);
ScriptingFieldPtr ScriptingClassGetFieldByName(ScriptingClassPtr klass, const char* name);
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out);

// Binding-flag filter of method searches.
enum ScriptingMethodFlags : int32_t
{
    kScriptingInstanceMethodsOnly = 0x1,
    kScriptingStaticMethodsOnly = 0x2,
    kScriptingMethodsWithoutParameters = 0x4,
    kScriptingSearchThisClassOnly = 0x8,
};
// The first declared method of that name and parameter count (-1: any) that passes the filter, searching the
// parents unless flag 8 is set; the no-method value when none matches.
ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount,
                                            int32_t flags);
ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount = -1);
// The methods that pass the filter, the class's own first, then its parent's and so on.
void GetScriptingMethodsWithFlags(ScriptingClassPtr klass, int32_t flags, std::vector<ScriptingMethodPtr>& out);
ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int32_t dimensions);

const char* ScriptingMethodGetName(ScriptingMethodPtr method);
int32_t ScriptingMethodGetParameterCount(ScriptingMethodPtr method);
// Null past the last parameter.
ScriptingTypePtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, int32_t index);
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method);
bool ScriptingMethodIsInstance(ScriptingMethodPtr method);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);
ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method);

const char* ScriptingFieldGetName(ScriptingFieldPtr field);
uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field);
// Bytes from the object's start, header included.
int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field);
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field);
bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
bool ScriptingFieldIsPublic(uint32_t flags);

// The ECMA-335 element-type code.
int32_t ScriptingTypeGetKind(ScriptingTypePtr type);
bool ScriptingTypeIsByRef(ScriptingTypePtr type);
ScriptingClassPtr ScriptingTypeGetElementClass(ScriptingTypePtr type);
// "Namespace.Name" (with "&" when by reference), newly allocated; free it with ScriptingFreeTypeName.
char* ScriptingTypeGetName(ScriptingTypePtr type);
void ScriptingFreeTypeName(char* name);

// Invokes with the runtime's convention: each argument is the value's address for value-type parameters and
// the object for reference-type ones; value-type results come boxed, void gives null. A thrown exception goes
// to `exception` (null otherwise) and the result is null. With argumentCount >= 0 the count is checked too.
ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                         ScriptingExceptionPtr* exception, int32_t argumentCount = -1);

// For the serializer: the core library's List`1 and its items field (the second declared field).
bool IsCoreLibraryGenericList(ScriptingClassPtr klass);
ScriptingFieldPtr GetGenericListItemsField(ScriptingClassPtr klass);
void FormatUnsupportedEnumTypeError(std::string& out, ScriptingFieldPtr field);
