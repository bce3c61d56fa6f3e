/*
 * Keeps the registry of generic script classes: definitions by image and full name, instances by
 * definition and argument list. Declaring an instance first finds or makes its definition, then
 * returns the instance already registered or declares a new class and links it to both. One
 * non-recursive mutex guards both maps, so it must not be held when calling a function that takes
 * it.
 */
#include "Platform/ScriptRuntime/GenericClass.h"

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Image.h"

#include <map>
#include <mutex>
#include <string>

namespace ScriptRuntime
{

namespace
{
struct GenericRegistry
{
    std::mutex mutex;
    std::map<std::pair<Image*, std::string>, Class*> definitions;
    std::map<std::pair<Class*, std::vector<Class*>>, Class*> instances;
};

GenericRegistry& Registry()
{
    // Never destroyed: class accessors may run from static initialisers and at exit.
    static GenericRegistry* s_Registry = new GenericRegistry;
    return *s_Registry;
}

const char* DefinitionName(const char* name, size_t arity)
{
    // "Pool" with one argument becomes "Pool`1". Declarations hold a bare pointer to the name, so
    // the text must outlive the temporary string.
    return PermanentString((std::string(name) + "`" + std::to_string(arity)).c_str());
}
}

Class* GetGenericDefinition(Image* (*image)(), const char* nameSpace, const char* name, Class* parent, uint32_t flags,
                            uint32_t traits)
{
    Image* owner = image ? image() : nullptr;
    GenericRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The name already carries its arity here, so "Pool`1" and "Pool`2" get separate entries.
    const auto key = std::make_pair(owner, std::string(nameSpace) + "." + name);
    auto found = registry.definitions.find(key);
    if (found != registry.definitions.end())
        return found->second;
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = image;
    declaration.parent = parent;
    declaration.flags = flags;
    // Only the kind bits pass from the caller's traits to the definition.
    declaration.traits = (traits & (kClassInterface | kClassValueType | kClassDelegate)) | kClassGenericDefinition;
    // Declared with the lock held, so one key never gets two definitions.
    Class* klass = DeclareClass(declaration);
    registry.definitions[key] = klass;
    return klass;
}

Class* GetGenericDefinition(const char* nameSpace, const char* name, Class* parent)
{
    return GetGenericDefinition(&GetCorlibImage, nameSpace, name, parent, kTypePublic | kTypeSerializable, 0);
}

Class* DeclareGenericInstance(ClassDeclaration declaration, std::vector<Class*> arguments)
{
    const char* name = DefinitionName(declaration.name, arguments.size());
    // The definition's parent is the parent's own definition when the parent is an instance too.
    Class* definitionParent = declaration.parent && declaration.parent->genericDefinition
                                  ? declaration.parent->genericDefinition
                                  : declaration.parent;
    // Must come before the locks below, since it takes the same mutex.
    Class* definition = GetGenericDefinition(declaration.image, declaration.nameSpace, name, definitionParent,
                                             declaration.flags, declaration.traits);
    GenericRegistry& registry = Registry();
    {
        // This lock covers the lookup alone: DeclareClass runs without it, so two threads may both
        // get past here.
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto found = registry.instances.find({definition, arguments});
        if (found != registry.instances.end())
            return found->second;
    }
    Image* (*image)() = declaration.image;
    declaration.name = name;
    declaration.image = nullptr; // instances are not filed by name: they all share the definition's
    declaration.traits |= kClassGenericInstance;
    Class* klass = DeclareClass(declaration);
    // Set by hand, since the declaration passed on carries no image.
    klass->image = image ? image() : nullptr;
    klass->genericDefinition = definition;
    klass->genericArguments = arguments;
    std::lock_guard<std::mutex> lock(registry.mutex);
    // An entry already there is kept, so threads that declared the same instance at once all
    // return the class registered first.
    auto inserted = registry.instances.emplace(std::make_pair(definition, std::move(arguments)), klass);
    return inserted.first->second;
}

Class* Detail::DeclareGenericInstanceOf(const ClassDeclaration& declaration, Class* const* arguments, size_t count)
{
    return DeclareGenericInstance(declaration, std::vector<Class*>(arguments, arguments + count));
}

Class* FindGenericInstance(Class* definition, Class* const* arguments, int32_t count)
{
    // Null arguments are accepted with a zero count, which looks up an empty list.
    if (!definition || count < 0 || (count > 0 && !arguments))
        return nullptr;
    GenericRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.instances.find({definition, std::vector<Class*>(arguments, arguments + count)});
    return found == registry.instances.end() ? nullptr : found->second;
}

}
