/*
 * Translates the engine's scripting calls into reads of the runtime's class, method, field and
 * type records, or into calls of its own functions. Accessors that read a record directly test the
 * handle first and answer null, zero or false (-1 for a value size), so lookups can be chained
 * without checks in between. The name getters hand out the record's own pointer, except for the
 * type name, which is a fresh copy the caller frees. Code here that walks a class's fields,
 * methods or attributes calls EnsureReady on that class first.
 */
#include "Runtime/Scripting/ScriptingBackend.h"

#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace SR = ScriptRuntime;

ScriptingImagePtr GetScriptingCorlibImage()
{
    // Comes first so that the core library is available even when this is the first use of the
    // runtime. Each call repeats it, so Initialize has to tolerate being run again.
    SR::Initialize();
    return SR::GetCorlibImage();
}

// Unlike GetScriptingCorlibImage, this does not initialise the runtime itself.
ScriptingDomainPtr GetScriptingDomain()
{
    return SR::GetRootDomain();
}

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name)
{
    return image ? image->FindClass(nameSpace, name) : nullptr;
}

// The first hit wins: a core library class hides one of the same namespace and name in the
// assemblies, and an earlier image hides a later one. Null images are passed over by
// ScriptingClassFromName.
ScriptingClassPtr FindScriptingClass(const char*, const char* nameSpace, const char* name)
{
    if (ScriptingClassPtr klass = ScriptingClassFromName(GetScriptingCorlibImage(), nameSpace, name))
        return klass;
    for (ScriptingImagePtr image : ScriptingGetAssemblyImages())
        if (ScriptingClassPtr klass = ScriptingClassFromName(image, nameSpace, name))
            return klass;
    return nullptr;
}

ScriptingClassPtr GetScriptingClassByName(const char* name, bool optional)
{
    std::vector<ScriptingImagePtr> images = ScriptingGetAssemblyImages();
    // Returns before the error below, so a missing class is reported only once the first assembly
    // image is there to be searched.
    if (images.empty() || !images[0])
        return nullptr;
    ScriptingClassPtr klass = ScriptingClassFromName(images[0], "OrrinEngine", name);
    if (!klass && !optional)
    {
        char text[512];
        // A name too long for the buffer is cut, and the text still ends with a zero.
        std::snprintf(text, sizeof text, "Script Class %s couldn't be found! This might lead to random crashes later on!",
                      name ? name : "");
        LogMessage(text, 0, "", 0, kLogError);
    }
    return klass;
}

const char* ScriptingClassGetName(ScriptingClassPtr klass)
{
    return klass ? klass->name : nullptr;
}

const char* ScriptingClassGetNamespace(ScriptingClassPtr klass)
{
    return klass ? klass->nameSpace : nullptr;
}

ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass)
{
    return klass ? klass->parent : nullptr;
}

ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass)
{
    return klass ? klass->image : nullptr;
}

const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass)
{
    return klass && klass->image ? klass->image->name : nullptr;
}

uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass)
{
    return klass ? klass->flags : 0;
}

bool ScriptingClassIsEnum(ScriptingClassPtr klass)
{
    return klass && klass->IsEnum();
}

bool ScriptingClassIsValueType(ScriptingClassPtr klass)
{
    return klass && klass->IsValueType();
}

bool ScriptingClassIsAbstract(ScriptingClassPtr klass)
{
    return klass && klass->IsAbstract();
}

bool ScriptingClassIsInterface(ScriptingClassPtr klass)
{
    return klass && klass->IsInterface();
}

bool ScriptingClassIsGeneric(ScriptingClassPtr klass)
{
    return klass && (klass->traits & (SR::kClassGenericDefinition | SR::kClassGenericInstance)) != 0;
}

ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass)
{
    // Points into the class record itself, so it is valid as long as the class is and must not be
    // freed.
    return klass ? &klass->type : nullptr;
}

ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type)
{
    return type ? type->klass : nullptr;
}

// The runtime's elementClass field serves arrays and enums alike. The array test keeps an enum
// from answering with its underlying integer class, which ScriptingClassGetEnumBaseClass returns.
ScriptingClassPtr ScriptingClassGetElementType(ScriptingClassPtr klass)
{
    return klass && klass->IsArray() ? klass->elementClass : nullptr;
}

ScriptingClassPtr ScriptingClassGetEnumBaseClass(ScriptingClassPtr klass)
{
    return klass && klass->IsEnum() ? klass->elementClass : nullptr;
}

int32_t ScriptingClassGetValueSize(ScriptingClassPtr klass)
{
    // A null class gives the same -1 as a reference type, so callers that must tell them apart
    // have to test the class themselves.
    return klass ? klass->valueSize : -1;
}

int32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass)
{
    return klass ? klass->instanceSize : 0;
}

// Expects the class of the elements, not the array class.
int32_t ScriptingArrayClassGetElementSize(ScriptingClassPtr elementClass)
{
    return elementClass ? elementClass->elementSize : 0;
}

ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingObjectPtr>(System::Type::GetTypeFromClass(klass));
}

ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr type)
{
    System::Type* typeObject = SR::As<System::Type>(type);
    // The cast result is tested because the argument is a plain script object and may be null.
    return typeObject ? typeObject->GetRuntimeClass() : nullptr;
}

ScriptingClassPtr ScriptingClassFromReflectionType(ScriptingObjectPtr type)
{
    return ScriptingClassFromSystemType(type);
}

bool ScriptingIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other)
{
    return SR::IsSubclassOf(klass, other);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    if (!klass || !attributeClass)
        return false;
    klass->EnsureReady();
    return SR::HasAttribute(klass->attributes, attributeClass);
}

// Appends to the list without clearing it, and reads only this class's own record, without walking
// the parents.
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out)
{
    if (!klass)
        return;
    klass->EnsureReady();
    out.insert(out.end(), klass->fields.begin(), klass->fields.end());
}

ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name)
{
    return SR::FindField(klass, name);
}

ScriptingFieldPtr ScriptingClassGetFieldByName(ScriptingClassPtr klass, const char* name)
{
    return SR::FindField(klass, name);
}

void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out)
{
    if (!klass)
        return;
    klass->EnsureReady();
    for (SR::MethodInfo* method : klass->methods)
        out.push_back(method);
}

ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount,
                                            int32_t flags)
{
    return SR::FindMethod(klass, name, parameterCount, uint32_t(flags));
}

ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount)
{
    // Zero flags set no filter, so instance and static methods both qualify and the parents are
    // searched too.
    return SR::FindMethod(klass, name, parameterCount, 0);
}

// Appends the matches while climbing from the class to its root. Nothing removes duplicates, so an
// overridden method can appear once for the subclass and again for the base. With flags 0x1 the
// instance methods of the whole chain are collected; with 0x9 only those of the class itself.
void GetScriptingMethodsWithFlags(ScriptingClassPtr klass, int32_t flags, std::vector<ScriptingMethodPtr>& out)
{
    for (ScriptingClassPtr c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        // Generic method definitions are left out whatever the flags say.
        for (SR::MethodInfo* method : c->methods)
            if (!method->genericDefinition && SR::MethodMatchesFilter(method, uint32_t(flags)))
                out.push_back(method);
        // Tested after the class's own methods are collected, so the flag stops the climb but
        // still yields this class.
        if (flags & kScriptingSearchThisClassOnly)
            break;
    }
}

ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int32_t dimensions)
{
    return SR::GetArrayClass(elementClass, dimensions);
}

const char* ScriptingMethodGetName(ScriptingMethodPtr method)
{
    return method.method ? method.method->name : nullptr;
}

int32_t ScriptingMethodGetParameterCount(ScriptingMethodPtr method)
{
    // Zero also stands for the no-method value, not just for a method without parameters.
    return method.method ? method.method->parameterCount : 0;
}

ScriptingTypePtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, int32_t index)
{
    return method.method ? method.method->GetParameterType(index) : nullptr;
}

ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method)
{
    return method.method ? method.method->GetReturnType() : nullptr;
}

bool ScriptingMethodIsInstance(ScriptingMethodPtr method)
{
    return method.method && !method.method->IsStatic();
}

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    return method.method && attributeClass && SR::HasAttribute(method.method->attributes, attributeClass);
}

// The search starts from the object's actual class, so a method taken from a base class resolves
// to the override that this object uses.
ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method)
{
    if (!object || !method.method)
        return kScriptingNoMethod;
    return SR::GetVirtualMethod(object->GetClass(), method.method);
}

const char* ScriptingFieldGetName(ScriptingFieldPtr field)
{
    return field ? field->name : nullptr;
}

uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field)
{
    return field ? field->flags : 0;
}

int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field)
{
    return field ? field->offset : 0;
}

ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field)
{
    return field ? field->GetType() : nullptr;
}

ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field)
{
    return field ? field->parent : nullptr;
}

bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return field && attributeClass && SR::HasAttribute(field->attributes, attributeClass);
}

// The low four bits hold the ECMA-335 access level, where 6 is public; the other bits must be
// masked off first. A public static field has 0x16, and 0x16 & 0xF is 6, so it passes; a private
// static one has 0x11, which leaves 1.
bool ScriptingFieldIsPublic(uint32_t flags)
{
    return (flags & 0xF) == 6;
}

int32_t ScriptingTypeGetKind(ScriptingTypePtr type)
{
    return type ? int32_t(type->kind) : 0;
}

bool ScriptingTypeIsByRef(ScriptingTypePtr type)
{
    return type && type->byRef;
}

// Peels one array level only: int[][] gives int[], int[] gives int, and a type that is not an
// array gives its own class.
ScriptingClassPtr ScriptingTypeGetElementClass(ScriptingTypePtr type)
{
    if (!type || !type->klass)
        return nullptr;
    return type->klass->IsArray() ? type->klass->elementClass : type->klass;
}

// A null type gives an allocated empty string, so the result is null only when the allocation
// fails. A System.Int32 passed by reference gives "System.Int32&".
char* ScriptingTypeGetName(ScriptingTypePtr type)
{
    std::string name = type && type->klass ? SR::GetClassFullName(type->klass) : "";
    if (type && type->byRef)
        name += '&';
    // One byte more than the length, so that the copy below includes the closing zero. The memory
    // comes from malloc because ScriptingFreeTypeName releases it with free.
    char* text = static_cast<char*>(std::malloc(name.size() + 1));
    if (text)
        std::memcpy(text, name.c_str(), name.size() + 1);
    return text;
}

void ScriptingFreeTypeName(char* name)
{
    std::free(name);
}

ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                         ScriptingExceptionPtr* exception, int32_t argumentCount)
{
    return SR::Invoke(method.method, target, arguments, argumentCount, exception);
}

// Comparing the image as well as the name keeps a List`1 declared in another assembly from
// matching. The suffix `1 is the count of type parameters.
bool IsCoreLibraryGenericList(ScriptingClassPtr klass)
{
    return klass && std::strcmp(klass->name, "List`1") == 0 && klass->image == GetScriptingCorlibImage();
}

ScriptingFieldPtr GetGenericListItemsField(ScriptingClassPtr klass)
{
    // A generic definition is refused because its element type is still open; only an instance
    // such as a list of int has a concrete items field.
    if (!IsCoreLibraryGenericList(klass) || klass->IsGenericDefinition())
        return nullptr;
    klass->EnsureReady();
    // The field is picked by position, not by name, so this depends on the declaration order in
    // the core library's list class. With fewer than two fields the answer is null.
    return klass->fields.size() >= 2 ? klass->fields[1] : nullptr;
}

// Each part that cannot be read, such as the names of a null field, is printed as an empty string.
void FormatUnsupportedEnumTypeError(std::string& out, ScriptingFieldPtr field)
{
    char* typeName = ScriptingTypeGetName(ScriptingFieldGetType(field));
    char text[1024];
    std::snprintf(text, sizeof text, "Unsupported enum type '%s' used for field '%s' in class '%s'",
                  typeName ? typeName : "", ScriptingFieldGetName(field) ? ScriptingFieldGetName(field) : "",
                  field && field->parent ? field->parent->name : "");
    // The name has already been copied into the text, so it can be released here.
    ScriptingFreeTypeName(typeName);
    out = text;
}
