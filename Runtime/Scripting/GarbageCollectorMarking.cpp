/*
 * Marks every table entry reachable from the roots, using a work list in place of recursion.
 * MarkInstanceID looks an ID up, sets its mark bit and queues the entry; MarkToCompletion takes
 * entries off the queue and has MarkReferencesOfEntry mark what they refer to, which queues more.
 * References are found by built-in cases, by an installed walker, or by a remapping transfer whose
 * functor marks each ID it is shown. The object table must be filled before marking starts,
 * because IDs that are not in it are ignored.
 */
#include "Runtime/Scripting/GarbageCollectorMarking.h"

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/LoadedObjectMap.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
// Indexed by class ID.
std::vector<GarbageCollectorWalker>& Walkers()
{
    static std::vector<GarbageCollectorWalker> walkers;
    return walkers;
}

GarbageCollectorWalker FindWalker(int classID)
{
    const std::vector<GarbageCollectorWalker>& walkers = Walkers();
    // A negative class ID becomes a huge size_t and fails the bounds test, so it yields null as
    // well.
    return size_t(classID) < walkers.size() ? walkers[size_t(classID)] : nullptr;
}
} // namespace

void SetGarbageCollectorWalker(int classID, GarbageCollectorWalker walker)
{
    if (classID < 0)
        return;
    std::vector<GarbageCollectorWalker>& walkers = Walkers();
    // Grows the table just far enough, with null for the gaps: class ID 200 in an empty table
    // makes 201 slots.
    if (walkers.size() <= size_t(classID))
        walkers.resize(size_t(classID) + 1, nullptr);
    walkers[size_t(classID)] = walker;
}

// Defined here so that the header does not need the hash map's own header.
struct GarbageCollectorContext::IndexMap
{
    google::dense_hash_map<int, int, InstanceIDHash> map;
};

GarbageCollectorContext::GarbageCollectorContext() : indexMap(new IndexMap), functor(*this)
{
    // dense_hash_map needs both reserved keys set before use, and neither 0 nor -1 may be inserted
    // as an ID.
    indexMap->map.set_empty_key(0);
    indexMap->map.set_deleted_key(-1);
}

GarbageCollectorContext::~GarbageCollectorContext()
{
    delete indexMap;
}

int GarbageCollectorContext::AddObject(Object& object, int directLimit)
{
    const int index = int(objects.size());
    // Masking keeps bit 29 clear, so a new entry starts unmarked.
    objects.push_back(Entry{&object, uint32_t(object.GetClassID()) & kClassIDMask});
    const int id = object.GetInstanceID();
    // With a directLimit of 100, ID 42 is stored at directIndex[42] and ID -7 goes to the map.
    // Unused direct slots hold -1, the same value as a failed lookup.
    if (id >= 1 && id < directLimit)
    {
        if (directIndex.size() < size_t(directLimit))
            directIndex.resize(size_t(directLimit), -1);
        directIndex[size_t(id)] = index;
    }
    else
        indexMap->map[id] = index;
    return index;
}

int GarbageCollectorContext::FindIndex(int instanceID) const
{
    if (instanceID == 0)
        return -1;
    if (instanceID >= 1 && !directIndex.empty())
        return size_t(instanceID) < directIndex.size() ? directIndex[size_t(instanceID)] : -1;
    // The map's reserved keys never name an object.
    if (instanceID == -1)
        return -1;
    auto found = indexMap->map.find(instanceID);
    return found != indexMap->map.end() ? found->second : -1;
}

bool IsGarbageCollectorLeafClass(int classID)
{
    // List a class only if its objects refer to nothing that needs keeping: whatever is reachable
    // solely through them stays unmarked.
    switch (classID)
    {
    case 27: case 28: case 43: case 78: case 84: case 89: case 94: case 115: case 117:
    case 142: case 147: case 149: case 150: case 158: case 171:
        return true;
    default:
        return false;
    }
}

int GenericSlowGarbageCollector::MapInstanceID(int instanceID, uint32_t)
{
    MarkInstanceID(instanceID, *m_Context);
    return instanceID;
}

void MarkInstanceID(int instanceID, GarbageCollectorContext& context)
{
    const int index = context.FindIndex(instanceID);
    if (index < 0)
        return;
    GarbageCollectorContext::Entry& entry = context.objects[size_t(index)];
    // Testing and setting the mark before queuing means an entry is queued at most once, so
    // reference cycles end.
    if (entry.IsMarked())
        return;
    entry.word |= GarbageCollectorContext::kMarkBit;
    if (!IsGarbageCollectorLeafClass(entry.GetClassID()))
        context.pending.push_back(index);
}

void MarkObject(Object* object, GarbageCollectorContext& context)
{
    if (object != nullptr)
        MarkInstanceID(object->GetInstanceID(), context);
}

void MarkReferencesOfEntry(GarbageCollectorContext& context, int index)
{
    const GarbageCollectorContext::Entry& entry = context.objects[size_t(index)];
    Object& object = *entry.object;
    switch (entry.GetClassID())
    {
    case kGameObjectClassID:
        for (const Orrin::ComponentPair& pair : static_cast<Orrin::GameObject&>(object).GetComponentList())
            MarkInstanceID(pair.component.GetInstanceID(), context);
        return;
    case kTransformClassID:
    {
        auto& transform = static_cast<Transform&>(object);
        MarkInstanceID(transform.GetGameObjectReference().GetInstanceID(), context);
        for (const PPtr<Transform>& child : transform.GetChildrenInternal())
            MarkInstanceID(child.GetInstanceID(), context);
        MarkInstanceID(transform.GetParentLink().GetInstanceID(), context);
        return;
    }
    case kScriptBehaviourClassID:
        // When scripts are not followed, the behaviour goes through the generic transfer below
        // like a class without a walker.
        if (context.followScripts)
        {
            // The engine objects its fields and coroutines hold are the bridge's to find, on the script side.
            auto& behaviour = static_cast<ScriptBehaviour&>(object);
            MarkInstanceID(behaviour.GetGameObjectReference().GetInstanceID(), context);
            MarkInstanceID(behaviour.GetScript().GetInstanceID(), context);
            if (context.followScripts && context.scriptWalk != nullptr)
                context.scriptWalk(object, context);
            return;
        }
        break;
    default:
        // The classes handled above never get here, so a walker installed for one of them is not
        // called.
        if (GarbageCollectorWalker walker = FindWalker(entry.GetClassID()))
        {
            walker(object, context);
            return;
        }
        break;
    }
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&context.functor);
    object.RemapReferences(transfer);
}

void MarkToCompletion(GarbageCollectorContext& context)
{
    while (!context.pending.empty())
    {
        // The index is copied and popped first, because searching the entry pushes onto this same
        // vector.
        const int index = context.pending.back();
        context.pending.pop_back();
        MarkReferencesOfEntry(context, index);
    }
}

void MarkManagedObjects(const ScriptingObjectPtr* objects, int count, GarbageCollectorContext& context)
{
    // This only marks and queues; MarkToCompletion has to run afterwards to follow the references.
    for (int i = 0; i < count; ++i)
        if (objects[i] != nullptr)
            MarkInstanceID(ScriptingObjectGetInstanceID(objects[i]), context);
}
