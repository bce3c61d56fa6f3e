/*
 * Puts reflection, file and editor services behind interfaces, so that callers do not name the
 * class that does the work. A factory getter looks the class up by name in the game's assembly,
 * makes one instance on first use and keeps it in static fields. The interface methods hand a call
 * on to the implementing object by method name. Reflection exists twice, in the outer and the
 * nested namespace, as separate types with separate caches, and both rest on the same local
 * helpers.
 */
#include "Game/Sequencer/Kit/PlatformSpecific.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"

#include <vector>

namespace RevuRizad::Shared
{

using System::Reflection::BindingFlags;
using System::Reflection::FieldInfo;
using System::Reflection::MethodInfo;
using System::Reflection::PropertyInfo;

namespace
{
// The flags are combined through their integer values and cast back, which lets the constants
// below be written as plain unions.
BindingFlags operator|(BindingFlags a, BindingFlags b)
{
    return BindingFlags(int32_t(a) | int32_t(b));
}

// A lookup has to say both how visible a member is and whether it belongs to an instance or the
// type. Public searches accept either kind; the non-public ones are kept apart, so an instance
// search does not return a static member.
const BindingFlags kPublicMembers = BindingFlags::Public | BindingFlags::Instance | BindingFlags::Static;
const BindingFlags kNonPublicInstance = BindingFlags::NonPublic | BindingFlags::Instance;
const BindingFlags kNonPublicStatic = BindingFlags::NonPublic | BindingFlags::Static;

// The chain starts with the type itself and climbs to the root, so a class B derived from A gives
// B, A and then A's own bases. A null type gives an empty array. Interfaces are not part of the
// chain.
Types* BaseTypesOf(System::Type* type)
{
    std::vector<System::Type*> chain;
    for (System::Type* t = type; t; t = t->get_BaseType())
        chain.push_back(t);
    // The script array has a fixed length, so the chain is collected first and its size is known
    // here.
    Types* types = Types::New(int32_t(chain.size()));
    for (size_t i = 0; i < chain.size(); ++i)
        (*types)[int32_t(i)] = chain[i];
    return types;
}

// Order matters: the question is whether a variable of the first type can hold a value of the
// second. A base first and its derived class second gives true; the other way round gives false.
bool TypeAccepts(System::Type* first, System::Type* second)
{
    return ScriptRuntime::Ref<System::Type>(first)->IsAssignableFrom(second);
}
bool TypeIsEnum(System::Type* type)
{
    return ScriptRuntime::Ref<System::Type>(type)->get_IsEnum();
}
bool TypeIsValueType(System::Type* type)
{
    return ScriptRuntime::Ref<System::Type>(type)->get_IsValueType();
}
// This and the two lookups below serve both ReflectionHelper classes, so a change of flags reaches
// both namespaces.
PropertyInfo* PublicProperty(System::Type* type, System::String* name)
{
    return ScriptRuntime::Ref<System::Type>(type)->GetProperty(name, kPublicMembers);
}
MethodInfo* PublicMethod(System::Type* type, System::String* name)
{
    return ScriptRuntime::Ref<System::Type>(type)->GetMethod(name, kPublicMembers);
}
FieldInfo* PublicField(System::Type* type, System::String* name)
{
    return ScriptRuntime::Ref<System::Type>(type)->GetField(name, kPublicMembers);
}

// One instance of the class of that full name in the game's assembly, which must implement the interface.
template <class Interface>
Interface* MadeService(System::Type*& type, Interface*& instance, const char* nameSpace, const char* name)
{
    // Both parameters are references to a factory's static fields, so what is stored here answers
    // the later calls at once.
    if (instance)
        return instance;
    if (!type)
    {
        // The class is found by text, so these names must match those it is registered under;
        // renaming the C++ class alone would still compile and then fail on first use.
        ScriptRuntime::Class* klass = Game::GetScriptImage()->FindClass(nameSpace, name);
        // A class that is not found leaves the type null, and the next call searches again.
        type = klass ? System::Type::GetTypeFromClass(klass) : nullptr;
    }
    if (!type)
        RaiseApplicationError("The platform service's class is missing from the game's assembly");
    System::Object* made = System::Activator::CreateInstance(type);
    // The cast gives null when the class lacks the interface. The type stays cached in that case
    // but the instance does not, so a later call makes another object and raises again.
    instance = ScriptRuntime::As<Interface>(made);
    if (!instance)
        RaiseApplicationError("The platform service's class does not implement its interface");
    return instance;
}
} // namespace

// Here and in the other interface methods, the text must be the implementing method's name and the
// number must equal the arguments that follow, because the compiler does not compare them with the
// implementation.
bool IReflectionHelper::IsAssignableFrom(System::Type* first, System::Type* second)
{
    SCRIPT_INTERFACE_CALL(bool, "IsAssignableFrom", 2, first, second);
}
bool IReflectionHelper::IsEnum(System::Type* type)
{
    SCRIPT_INTERFACE_CALL(bool, "IsEnum", 1, type);
}
PropertyInfo* IReflectionHelper::GetProperty(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(PropertyInfo*, "GetProperty", 2, type, name);
}
PropertyInfo* IReflectionHelper::GetNonPublicInstanceProperty(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(PropertyInfo*, "GetNonPublicInstanceProperty", 2, type, name);
}
MethodInfo* IReflectionHelper::GetMethod(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(MethodInfo*, "GetMethod", 2, type, name);
}
MethodInfo* IReflectionHelper::GetNonPublicStaticMethod(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(MethodInfo*, "GetNonPublicStaticMethod", 2, type, name);
}
FieldInfo* IReflectionHelper::GetField(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(FieldInfo*, "GetField", 2, type, name);
}
FieldInfo* IReflectionHelper::GetNonPublicInstanceField(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(FieldInfo*, "GetNonPublicInstanceField", 2, type, name);
}
bool IReflectionHelper::IsValueType(System::Type* type)
{
    SCRIPT_INTERFACE_CALL(bool, "IsValueType", 1, type);
}

bool ReflectionHelper::IsAssignableFrom(System::Type* first, System::Type* second)
{
    return TypeAccepts(first, second);
}
bool ReflectionHelper::IsEnum(System::Type* type)
{
    return TypeIsEnum(type);
}
PropertyInfo* ReflectionHelper::GetProperty(System::Type* type, System::String* name)
{
    return PublicProperty(type, name);
}
PropertyInfo* ReflectionHelper::GetNonPublicInstanceProperty(System::Type* type, System::String* name)
{
    // Searches non-public instance members, so a public or static property of that name is not a
    // match.
    return ScriptRuntime::Ref<System::Type>(type)->GetProperty(name, kNonPublicInstance);
}
MethodInfo* ReflectionHelper::GetMethod(System::Type* type, System::String* name)
{
    return PublicMethod(type, name);
}
MethodInfo* ReflectionHelper::GetNonPublicStaticMethod(System::Type* type, System::String* name)
{
    // Static methods alone are searched here, so what is found can be invoked without a target
    // object.
    return ScriptRuntime::Ref<System::Type>(type)->GetMethod(name, kNonPublicStatic);
}
FieldInfo* ReflectionHelper::GetField(System::Type* type, System::String* name)
{
    return PublicField(type, name);
}
FieldInfo* ReflectionHelper::GetNonPublicInstanceField(System::Type* type, System::String* name)
{
    return ScriptRuntime::Ref<System::Type>(type)->GetField(name, kNonPublicInstance);
}
bool ReflectionHelper::IsValueType(System::Type* type)
{
    return TypeIsValueType(type);
}
Types* ReflectionHelper::GetBaseTypes(System::Type* type)
{
    return BaseTypesOf(type);
}

bool IIOHelper::FileExists(System::String* file)
{
    SCRIPT_INTERFACE_CALL(bool, "FileExists", 1, file);
}

bool IOHelper::FileExists(System::String* file)
{
    // Asks again on each call and keeps no result, so a file created or deleted in between is
    // noticed.
    return System::IO::File::Exists(file);
}

void IOrrinEditorHelper::AddUpdateListener(UpdateListener* listener)
{
    SCRIPT_INTERFACE_CALL(void, "AddUpdateListener", 1, listener);
}
void IOrrinEditorHelper::RemoveUpdateListener(UpdateListener* listener)
{
    SCRIPT_INTERFACE_CALL(void, "RemoveUpdateListener", 1, listener);
}

// Each service has its own pair of type and instance. They start null, are filled by MadeService,
// and nothing here clears them.
System::Type* PlatformSpecificFactory::cachedReflectionType = nullptr;
IReflectionHelper* PlatformSpecificFactory::cachedReflectionHelper = nullptr;
System::Type* PlatformSpecificFactory::cachedIOType = nullptr;
IIOHelper* PlatformSpecificFactory::cachedIOHelper = nullptr;
System::Type* PlatformSpecificFactory::cachedOrrinEditorType = nullptr;
IOrrinEditorHelper* PlatformSpecificFactory::cachedOrrinEditorHelper = nullptr;

IReflectionHelper* PlatformSpecificFactory::get_ReflectionHelper()
{
    return MadeService(cachedReflectionType, cachedReflectionHelper, "RevuRizad.Shared", "ReflectionHelper");
}
IIOHelper* PlatformSpecificFactory::get_IOHelper()
{
    return MadeService(cachedIOType, cachedIOHelper, "RevuRizad.Shared", "IOHelper");
}
// When the assembly has no such class this raises instead of returning null, so callers cannot use
// the getter to test whether an editor is present.
IOrrinEditorHelper* PlatformSpecificFactory::get_OrrinEditorHelper()
{
    return MadeService(cachedOrrinEditorType, cachedOrrinEditorHelper, "RevuRizad.Shared", "OrrinEditorHelper");
}

void IOpen::OpenFolderToDisplayFile(System::String* filePath)
{
    SCRIPT_INTERFACE_CALL(void, "OpenFolderToDisplayFile", 1, filePath);
}

// Raises on every call and so has no return statement; the message points callers to
// PlatformCanOpen, to be asked beforehand.
IOpen* OpenFactory::CreateOpen()
{
    RaiseApplicationError("Platform doesn't support open commands, try to call OpenFactory.PlatformCanOpen");
}

} // namespace RevuRizad::Shared

namespace RevuRizad::Shared::PlatformSpecific
{

// Within this namespace the plain name means the nested interface, a type unrelated to the outer
// one of the same name. It covers public members and has no non-public lookups.
bool IReflectionHelper::IsAssignableFrom(System::Type* first, System::Type* second)
{
    SCRIPT_INTERFACE_CALL(bool, "IsAssignableFrom", 2, first, second);
}
bool IReflectionHelper::IsEnum(System::Type* type)
{
    SCRIPT_INTERFACE_CALL(bool, "IsEnum", 1, type);
}
PropertyInfo* IReflectionHelper::GetProperty(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(PropertyInfo*, "GetProperty", 2, type, name);
}
MethodInfo* IReflectionHelper::GetMethod(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(MethodInfo*, "GetMethod", 2, type, name);
}
FieldInfo* IReflectionHelper::GetField(System::Type* type, System::String* name)
{
    SCRIPT_INTERFACE_CALL(FieldInfo*, "GetField", 2, type, name);
}
bool IReflectionHelper::IsValueType(System::Type* type)
{
    SCRIPT_INTERFACE_CALL(bool, "IsValueType", 1, type);
}

bool ReflectionHelper::IsAssignableFrom(System::Type* first, System::Type* second)
{
    // The helper is found in the enclosing namespace, so both families answer alike.
    return TypeAccepts(first, second);
}
bool ReflectionHelper::IsEnum(System::Type* type)
{
    return TypeIsEnum(type);
}
PropertyInfo* ReflectionHelper::GetProperty(System::Type* type, System::String* name)
{
    return PublicProperty(type, name);
}
MethodInfo* ReflectionHelper::GetMethod(System::Type* type, System::String* name)
{
    return PublicMethod(type, name);
}
FieldInfo* ReflectionHelper::GetField(System::Type* type, System::String* name)
{
    return PublicField(type, name);
}
bool ReflectionHelper::IsValueType(System::Type* type)
{
    return TypeIsValueType(type);
}
Types* ReflectionHelper::GetBaseTypes(System::Type* type)
{
    return BaseTypesOf(type);
}

// Separate from the outer factory's fields, so using both factories makes two helper objects.
System::Type* ReflectionFactory::cachedType = nullptr;
IReflectionHelper* ReflectionFactory::cachedInstance = nullptr;

IReflectionHelper* ReflectionFactory::get_ReflectionHelper()
{
    // The class name is the same as in the outer factory; the namespace text alone selects the
    // nested class, whose interface the cached instance needs.
    return MadeService(cachedType, cachedInstance, "RevuRizad.Shared.PlatformSpecific", "ReflectionHelper");
}

} // namespace RevuRizad::Shared::PlatformSpecific
