/*
 * Copies objects in separate passes over one table of (source ID, clone ID) pairs. First every
 * clone is created empty and entered in the table, then each source is written to memory and read
 * into its clone, whose references are remapped through the table. Renaming and placing follow,
 * and waking comes last. The order matters: a reference can be remapped only if the clone it leads
 * to is already in the table, and awake code must find the whole set filled.
 */
#include "Runtime/Core/ObjectCloning.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/TransformLinks.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// A starting capacity only; larger hierarchies make the table grow.
constexpr size_t kInitialTablePairs = 64;

CloneScriptHook s_CloneScriptHook = nullptr;

// Clones the game object, then its components, then recurses into the children, passing the ID of
// its own new transform as their father. Pairs are added in walking order, so the table is
// unsorted until SortTable runs.
Transform* CloneHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table, int cloneFatherID,
                          std::unordered_set<int>& seen)
{
    // A corrupt hierarchy that loops, or a component listed twice, would otherwise be cloned twice (and
    // recurse for ever); every source gets one clone.
    if (!seen.insert(gameObject.GetInstanceID()).second)
        return nullptr;

    auto* clone = static_cast<GameObject*>(
        Object::CreateByClassID(kGameObjectClassID, 0, kMemBaseObject, kCreateObjectRegistered));
    if (clone == nullptr)
        return nullptr;
    table.emplace_back(gameObject.GetInstanceID(), clone->GetInstanceID());

    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // Game objects and components share one set, since both are known by instance ID.
        if (component == nullptr || !seen.insert(component->GetInstanceID()).second)
            continue;
        Object* componentClone = CreateShallowClone(*component);
        if (componentClone == nullptr)
            continue;
        // Appended before the transform is asked for below, because the clone finds its transform
        // among its own components.
        clone->AppendComponentUnchecked(static_cast<Component*>(componentClone));
        table.emplace_back(component->GetInstanceID(), componentClone->GetInstanceID());
    }

    // The pairs made so far stay in the table, so a null answer does not mean that nothing was
    // cloned.
    if (transform == nullptr)
        return nullptr;
    Transform* cloneTransform = clone->GetTransformComponent();
    if (cloneTransform == nullptr)
        return nullptr;
    std::vector<int> cloneChildren;
    cloneChildren.reserve(size_t(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr)
            continue;
        // A child that yields no clone is left out, so the new child list can be shorter than the
        // source's.
        if (Transform* childClone =
                CloneHierarchy(*childObject, child, table, cloneTransform->GetInstanceID(), seen))
            cloneChildren.push_back(childClone->GetInstanceID());
    }
    // Linked last, when the IDs of all the child clones are known. The root of the copy gets
    // father 0.
    SetTransformLinks(*cloneTransform, cloneFatherID, cloneChildren);
    return cloneTransform;
}

void SortTable(TempRemapTable& table)
{
    // Pairs (30, -2), (10, -4) become (10, -4), (30, -2). From here on the table follows source
    // IDs and no longer parent before child.
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A transform answers itself, a component or game object the transform beside it, and anything
// else null, which leaves the clone unplaced.
Transform* TransformToPlace(Object& clone)
{
    if (clone.IsDerivedFrom(Transform::kClassID))
        return static_cast<Transform*>(&clone);
    if (clone.IsDerivedFrom(Component::kClassID))
    {
        GameObject* gameObject = static_cast<Component&>(clone).GetGameObjectPtr();
        return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    }
    if (clone.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject&>(clone).GetTransformComponent();
    return nullptr;
}

void NameClone(Object& clone)
{
    // The suffix piles up: a clone of "Rock(Clone)" is named "Rock(Clone)(Clone)".
    const std::string name = std::string(clone.GetName()) + "(Clone)";
    clone.SetName(name.c_str());
}
} // namespace

void SetCloneScriptHook(CloneScriptHook hook)
{
    s_CloneScriptHook = hook;
}

Object* CreateShallowClone(Object& object)
{
    const int classID = object.GetClassIDOfInstance();
    Object* clone = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectRegistered);
    if (clone != nullptr && ClassRegistry::IsDerivedFrom(classID, kScriptBehaviourClassID) && s_CloneScriptHook)
        s_CloneScriptHook(object, *clone);
    return clone;
}

Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    std::unordered_set<int> seen;
    seen.reserve(kInitialTablePairs);
    return CloneHierarchy(gameObject, transform, table, 0, seen);
}

void CreateClones(Object& source, TempRemapTable& table)
{
    GameObject* gameObject = nullptr;
    if (source.IsDerivedFrom(GameObject::kClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFrom(Component::kClassID))
        gameObject = static_cast<Component&>(source).GetGameObjectPtr();

    // A component stands for its whole game object, so cloning one copies the siblings and
    // descendants too. A component without a game object is copied alone, like an asset.
    if (gameObject != nullptr)
        CloneGameObjectHierarchy(*gameObject, gameObject->GetTransformComponent(), table);
    else if (Object* clone = CreateShallowClone(source))
        table.emplace_back(source.GetInstanceID(), clone->GetInstanceID());
    SortTable(table);
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    // Every clone exists before the first one is filled, so a reference to an object later in the
    // table can be remapped as well.
    CreateClones(source, table);

    BlockMemoryCacheWriter cache(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kCloneTransfer, true);
    remap.SetGenerateIDFunctor(&functor);

    for (const auto& pair : table)
    {
        Object* original = ResolveObjectPPtr(pair.first);
        Object* clone = ResolveObjectPPtr(pair.second);
        if (original == nullptr || clone == nullptr)
            continue;
        BinaryWriteTransfer write(kCloneTransfer, kNoTargetPlatform);
        write.GetCachedWriter().InitWrite(cache);
        original->WriteBinary(write);
        write.GetCachedWriter().CompleteWriting();

        // The reader takes its blocks and length from the cache, so it is built only after
        // CompleteWriting.
        MemoryCacherReadBlocks reader(cache.GetBlocks(), cache.GetFileLength(), BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read(kCloneTransfer);
        read.GetCachedReader().InitRead(reader, 0, uint32_t(cache.GetFileLength()));
        // After this read the clone's references still name the source's objects; RemapReferences
        // below turns, say, 10 into -4 for the pair (10, -4).
        clone->ReadBinary(read);
        read.GetCachedReader().EndRead();

        // Classes that treat every reading transfer as a data read rebuild their name from an empty text
        // during the remap; the name read above is kept.
        const std::string name = clone->GetName();
        clone->RemapReferences(remap);
        if (name != clone->GetName())
            clone->SetName(name.c_str());
    }

    // Looked up by the source's own ID, so a component given as the source yields the component's
    // clone and not its game object's. Null when the source itself got no clone.
    auto found = FindRemapTableEntry(table.begin(), table.end(), source.GetInstanceID());
    return found != table.end() ? ResolveObjectPPtr(found->second) : nullptr;
}

void AwakeClonedObjects(const TempRemapTable& table)
{
    LoadedObjectQueues queues;
    queues.Reserve(table.size());
    for (const auto& pair : table)
    {
        Object* clone = FindLoadedObject(pair.second);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queues.Add(clone);
    }
    queues.AwakeAllInScriptOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    table.reserve(kInitialTablePairs);
    Object* clone = CloneObjectImpl(source, table);
    // Named before waking, so awake code already sees the final name.
    if (clone != nullptr)
        NameClone(*clone);
    // Runs even when the answer is null, since other clones in the table may still need waking.
    AwakeClonedObjects(table);
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    table.reserve(kInitialTablePairs);
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
    {
        Transform* transform = TransformToPlace(*clone);
        NameClone(*clone);
        if (transform != nullptr)
        {
            // A rect transform is awoken ahead of the others so that the position and rotation are
            // set after its awake code and not before. It is also in the table, so
            // AwakeClonedObjects queues it again.
            if (transform->GetClassIDOfInstance() == kRectTransformClassID)
                transform->AwakeFromLoad(kDefaultAwakeFromLoad);
            transform->SetPosition(position);
            transform->SetRotationNormalized(rotation);
        }
    }
    AwakeClonedObjects(table);
    return clone;
}
