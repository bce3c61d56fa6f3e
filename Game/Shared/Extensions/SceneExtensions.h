#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <vector>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// Searches of a hierarchy by name, child paths made on demand, ancestry, and the components that implement an
// interface. None tests its receiver for null: a null one fails with the runtime's null-reference error.

namespace Game
{

class KQTransformExtensions
{
public:
    // True for a null target; a transform is not its own descendant.
    static bool IsDescendantOf(OrrinEngine::Transform* self, OrrinEngine::Transform* target);
};

class Transform_FindInChildren
{
public:
    // Direct children (or a "/" path) first, then each subtree in child order; never `source` itself.
    static OrrinEngine::Transform* FindInChildren(OrrinEngine::Transform* source, System::String* name);
    // Every descendant of that exact name, in pre-order.
    static ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* FindManyInChildren(OrrinEngine::Transform* source,
                                                                            System::String* name);
    static void FindManyInChildren(OrrinEngine::Transform* source, System::String* name,
                                   System::Collections::Generic::List<OrrinEngine::Transform*>*& found);

    // Element i: the first T in or below trans[i]; one without raises the index error.
    template <class T>
    static ScriptRuntime::ArrayOf<T*>* GetArrayComponents(ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* trans)
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Transform*>> transforms(trans);
        auto* result = ScriptRuntime::ArrayOf<T*>::New(transforms->get_Length());
        for (int32_t i = 0; i < transforms->get_Length(); ++i)
        {
            auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
                ScriptRuntime::Ref<OrrinEngine::Transform>((*transforms)[i])
                    ->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
            result->Data()[i] = (*found)[0];
        }
        return result;
    }
    template <class T>
    static ScriptRuntime::ArrayOf<T*>* FindManyComponentsInChildren(OrrinEngine::Transform* source, System::String* name)
    {
        return GetArrayComponents<T>(FindManyInChildren(source, name));
    }
};

class Transform_FindOrCreateChildTransform
{
public:
    // The child at the "/"-separated path, each missing step made as a new object at the parent's origin.
    static OrrinEngine::Transform* FindOrCreateChildTransform(OrrinEngine::Transform* source, System::String* path);
};

class GameObjectExt
{
public:
    // One copy of each given object that is not inside another given one (nulls and repeats are left out). The
    // copies stand under the objects' common parent, or at the scene root when the parents differ; the given
    // objects keep their parents.
    static System::Collections::Generic::List<OrrinEngine::GameObject*>* Duplicate(
        ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* sourceObjs);
    static void DuplicateSelected() {}
};

class GameObject_GetInterfacesInChildren
{
public:
    // Every component class of the loaded assemblies that implements the interface, built once per interface.
    static System::Collections::Generic::List<System::Type*>* GetOrBuildTypes(System::Type* interfaceType);

    // Each matching component once, in the order first found.
    template <class T>
    static ScriptRuntime::ArrayOf<T*>* GetInterfacesInChildren(OrrinEngine::GameObject* source, bool includeInactive)
    {
        return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
            InterfacesInChildren(source, includeInactive, ScriptRuntime::TypeObjectOf<T>(), ScriptRuntime::ClassOf<T>()));
    }
    template <class T>
    static T* GetInterface(OrrinEngine::GameObject* source)
    {
        return reinterpret_cast<T*>(InterfaceOn(source, ScriptRuntime::TypeObjectOf<T>()));
    }
    template <class T>
    static T* GetInterfaceInParent(OrrinEngine::Transform* source)
    {
        return reinterpret_cast<T*>(InterfaceInParent(source, ScriptRuntime::TypeObjectOf<T>()));
    }
    template <class T>
    static T* GetInterfaceInParent(OrrinEngine::GameObject* source)
    {
        return GetInterfaceInParent<T>(ScriptRuntime::Ref<OrrinEngine::GameObject>(source)->get_transform().Get());
    }

private:
    using TypeMap = System::Collections::Generic::Dictionary<System::Type*, System::Collections::Generic::List<System::Type*>*>;

    // Made empty on first use; one entry per interface ever asked about, never refreshed: later assemblies' types
    // do not join a built entry. Callers share the stored lists.
    static ScriptRuntime::StrongRef<TypeMap> interfaceTypeMap;

    static System::Array* InterfacesInChildren(OrrinEngine::GameObject* source, bool includeInactive,
                                               System::Type* interfaceType, ScriptRuntime::Class* elementClass);
    static System::Object* InterfaceOn(OrrinEngine::GameObject* source, System::Type* interfaceType);
    static System::Object* InterfaceInParent(OrrinEngine::Transform* source, System::Type* interfaceType);
};

}
