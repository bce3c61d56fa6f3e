/*
 * Climbs parent links and walks child indices to answer questions of ancestry, name, path and
 * interface, and copies groups of objects through a temporary holder. The interface lookups share
 * one map from interface to component types: a first request scans the loaded images, later ones
 * reuse the stored list, and each lookup then asks the engine for those types one by one. The
 * group copy relies on the ancestry test to drop objects that another given object already
 * carries, and it moves the originals for a while, so its steps must run in order.
 */
#include "Game/Shared/Extensions/SceneExtensions.h"

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace Game
{

using OrrinEngine::Transform;
using ScriptRuntime::Ref;
using TransformList = System::Collections::Generic::List<Transform*>;
using TypeList = System::Collections::Generic::List<System::Type*>;

// Starts at the parent of self and climbs to the root, so the cost grows with the depth of self.
bool KQTransformExtensions::IsDescendantOf(Transform* self, Transform* target)
{
    // The target is tested before self is touched, so a null target gives true even when self is
    // null too.
    if (!OrrinEngine::Object::op_Implicit(target))
        return true;
    for (Transform* p = Ref<Transform>(self)->get_parent(); OrrinEngine::Object::op_Implicit(p); p = p->get_parent())
        if (OrrinEngine::Object::op_Equality(p, target))
            return true;
    return false;
}

// Filters the list, moves the survivors under one holder, clones that holder once, frees the
// copies from the cloned holder and then puts the originals back.
System::Collections::Generic::List<OrrinEngine::GameObject*>* GameObjectExt::Duplicate(
    ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* sourceObjs)
{
    using OrrinEngine::GameObject;
    using OrrinEngine::Object;
    using GameObjectList = System::Collections::Generic::List<GameObject*>;
    auto* list = ScriptRuntime::New<GameObjectList>();
    // Working on a separate list leaves the caller's array unchanged by the removals below.
    list->AddRange(Ref<ScriptRuntime::ArrayOf<GameObject*>>(sourceObjs).Get());
    const int32_t n = list->get_Count();
    // Entries are marked first and removed later, so i and j stay valid throughout the pair loops.
    std::vector<bool> remove(size_t(n), false);
    for (int32_t i = 0; i < n; ++i)
        remove[size_t(i)] = !Object::op_Implicit((*list)[i]);
    // With B a child of A, the input [A, B, A] marks index 1 as a descendant of index 0 and index
    // 2 as a repeat, leaving [A].
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i)
        {
            if (i == j || !Object::op_Implicit((*list)[i]) || !Object::op_Implicit((*list)[j]))
                continue;
            if (Object::op_Equality((*list)[i], (*list)[j]))
            {
                // Only the later of two equal entries is marked; without the order test each would
                // mark the other and the object would be lost.
                if (i > j)
                    remove[size_t(i)] = true;
            }
            else if (KQTransformExtensions::IsDescendantOf((*list)[i]->get_transform().Get(),
                                                           (*list)[j]->get_transform().Get()))
                remove[size_t(i)] = true;
        }
    // Going from the end keeps the indices still to be visited from shifting.
    for (int32_t i = n - 1; i >= 0; --i)
        if (remove[size_t(i)])
            list->RemoveAt(i);

    // The parents are recorded before anything moves, at the same index as their object, because
    // the restoring loop near the end depends on them.
    auto* parents = ScriptRuntime::New<TransformList>();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        parents->Add((*list)[i]->get_transform()->get_parent());
    // Once a differing parent sets this to null it stays null, since a mismatch can only assign
    // null again. An empty list gives null as well.
    Transform* common = parents->get_Count() > 0 ? (*parents)[0] : nullptr;
    for (int32_t i = 1; i < parents->get_Count(); ++i)
        if (!Object::op_Equality((*parents)[i], common))
            common = nullptr;

    auto* temporary = ScriptRuntime::New<GameObject>();
    Ref<Transform> holder = temporary->get_transform();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        (*list)[i]->get_transform()->set_parent(holder.Get());
    auto* clone = reinterpret_cast<GameObject*>(Object::Instantiate(temporary));
    Ref<Transform> cloneTransform = Ref<GameObject>(clone)->get_transform();
    auto* result = ScriptRuntime::New<GameObjectList>();
    for (int32_t i = 0; i < cloneTransform->get_childCount(); ++i)
        result->Add(Ref<Transform>(cloneTransform->GetChild(i))->get_gameObject().Get());
    // The copies must leave the cloned holder before it is destroyed, or they would go with it.
    // Without a common parent they stay at the root.
    cloneTransform->DetachChildren();
    if (Object::op_Implicit(common))
        for (int32_t i = 0; i < result->get_Count(); ++i)
            (*result)[i]->get_transform()->set_parent(common);
    Object::DestroyImmediate(clone);
    // The originals leave the temporary holder before its destruction for the same reason; a null
    // recorded parent returns an object to the root.
    for (int32_t i = 0; i < list->get_Count(); ++i)
        (*list)[i]->get_transform()->set_parent((*parents)[i]);
    Object::DestroyImmediate(temporary);
    return result;
}

// Each level tries Find before recursing, yet a deep match under the first child still wins over a
// shallower one under the second: P/R/name is returned before Q/name.
Transform* Transform_FindInChildren::FindInChildren(Transform* source, System::String* name)
{
    Ref<Transform> from(source);
    if (Transform* child = from->Find(name); OrrinEngine::Object::op_Implicit(child))
        return child;
    for (int32_t i = 0; i < from->get_childCount(); ++i)
        if (Transform* found = FindInChildren(from->GetChild(i), name); OrrinEngine::Object::op_Implicit(found))
            return found;
    return nullptr;
}

ScriptRuntime::ArrayOf<Transform*>* Transform_FindInChildren::FindManyInChildren(Transform* source, System::String* name)
{
    TransformList* found = ScriptRuntime::New<TransformList>(8);
    FindManyInChildren(source, name, found);
    return found->ToArray();
}

// The same list passes through the whole recursion and is never cleared, so entries the caller
// already put in it remain.
void Transform_FindInChildren::FindManyInChildren(Transform* source, System::String* name, TransformList*& found)
{
    Ref<Transform> from(source);
    for (int32_t i = 0; i < from->get_childCount(); ++i)
    {
        Transform* child = from->GetChild(i);
        // Adding the child before descending gives the pre-order, and a match does not stop the
        // descent, so matches nested in it are found too.
        if (System::String::Equals(child->get_name(), name, System::StringComparison::Ordinal))
            Ref<TransformList>(found)->Add(child);
        FindManyInChildren(child, name, found);
    }
}

// Handles one step per call. For "A/B" the segment is "A" and the rest "/B"; the next call strips
// the slash, finds no other and returns B.
Transform* Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(Transform* source, System::String* path)
{
    Ref<System::String> text(path);
    // Reading the first character requires a non-empty path. Trimming happens only when a leading
    // slash was removed.
    if (text->get_Chars(0) == u'/')
        text = text->Substring(1)->Trim();
    const int32_t slash = text->IndexOf(u'/');
    System::String* segment = slash < 0 ? text.Get() : text->Substring(0, slash);
    System::String* rest = slash < 0 ? System::String::GetEmpty() : text->Substring(slash);
    Ref<Transform> from(source);
    Transform* child = from->Find(segment);
    if (!OrrinEngine::Object::op_Implicit(child))
    {
        auto* made = ScriptRuntime::New<OrrinEngine::GameObject>(segment);
        child = made->get_transform().Get();
        child->SetParent(from.Get(), false);
        // The local pose is set after the parenting, so it is measured against the new parent.
        child->set_localPosition(OrrinEngine::Vector3(0, 0, 0));
        child->set_localRotation(OrrinEngine::Quaternion(0, 0, 0, 1));
        child->set_localScale(OrrinEngine::Vector3(1, 1, 1));
    }
    return rest->get_Length() == 0 ? child : FindOrCreateChildTransform(child, rest);
}

ScriptRuntime::StrongRef<GameObject_GetInterfacesInChildren::TypeMap> GameObject_GetInterfacesInChildren::interfaceTypeMap;

// An interface that no component implements gets an empty list stored, so it is not scanned for
// again either.
TypeList* GameObject_GetInterfacesInChildren::GetOrBuildTypes(System::Type* interfaceType)
{
    if (!interfaceTypeMap)
        interfaceTypeMap.Reset(ScriptRuntime::New<TypeMap>());
    TypeList* types = nullptr;
    if (interfaceTypeMap->TryGetValue(interfaceType, types))
        return types;
    types = ScriptRuntime::New<TypeList>();
    ScriptRuntime::Class* wanted = Ref<System::Type>(interfaceType)->GetRuntimeClass();
    ScriptRuntime::Class* component = ScriptRuntime::ClassOf<OrrinEngine::Component>();
    for (ScriptRuntime::Image* image : ScriptRuntime::GetImages())
    {
        image->EnsurePopulated();
        // A base class and its derived class can both enter the list, so one component may answer
        // to several types.
        for (ScriptRuntime::Class* klass : image->classes)
            if (klass != wanted && ScriptRuntime::IsSubclassOf(klass, wanted) && ScriptRuntime::IsSubclassOf(klass, component))
                types->Add(System::Type::GetTypeFromClass(klass));
    }
    // The entry is stored only once the scan is complete, so a scan that raises leaves no partial
    // list behind.
    interfaceTypeMap->Add(interfaceType, types);
    return types;
}

System::Array* GameObject_GetInterfacesInChildren::InterfacesInChildren(OrrinEngine::GameObject* source,
                                                                        bool includeInactive, System::Type* interfaceType,
                                                                        ScriptRuntime::Class* elementClass)
{
    Ref<OrrinEngine::GameObject> from(source);
    auto* found = ScriptRuntime::New<System::Collections::Generic::List<System::Object*>>();
    TypeList* types = GetOrBuildTypes(interfaceType);
    for (int32_t t = 0; t < types->get_Count(); ++t)
    {
        auto* components = reinterpret_cast<ScriptRuntime::ArrayOf<System::Object*>*>(
            from->GetComponentsInChildren((*types)[t], includeInactive));
        // A derived component comes back for its own type and again for a listed base, hence the
        // check before adding.
        for (System::Object* component : *components)
            if (!found->Contains(component))
                found->Add(component);
    }
    // The array is created with the interface as its element class, which lets the calling
    // template reinterpret it as an array of T.
    System::Array* result = System::Array::New(elementClass, found->get_Count());
    auto* slots = reinterpret_cast<ScriptRuntime::ArrayOf<System::Object*>*>(result);
    for (int32_t i = 0; i < found->get_Count(); ++i)
        slots->Data()[i] = (*found)[i];
    return result;
}

// The order of the type list decides which component wins, not the order of components on the
// object.
System::Object* GameObject_GetInterfacesInChildren::InterfaceOn(OrrinEngine::GameObject* source,
                                                                System::Type* interfaceType)
{
    Ref<OrrinEngine::GameObject> from(source);
    TypeList* types = GetOrBuildTypes(interfaceType);
    for (int32_t t = 0; t < types->get_Count(); ++t)
        if (OrrinEngine::Component* component = from->GetComponent((*types)[t]))
            return reinterpret_cast<System::Object*>(component);
    return nullptr;
}

System::Object* GameObject_GetInterfacesInChildren::InterfaceInParent(Transform* source, System::Type* interfaceType)
{
    if (!source)
        return nullptr;
    TypeList* types = GetOrBuildTypes(interfaceType);
    // Levels form the outer loop, so the nearest object wins, beginning with the source itself;
    // type order matters only within one level.
    for (Transform* at = source; OrrinEngine::Object::op_Implicit(at); at = at->get_parent())
        for (int32_t t = 0; t < types->get_Count(); ++t)
            if (OrrinEngine::Component* component = at->GetComponent((*types)[t]);
                OrrinEngine::Object::op_Implicit(component))
                return reinterpret_cast<System::Object*>(component);
    return nullptr;
}

}
