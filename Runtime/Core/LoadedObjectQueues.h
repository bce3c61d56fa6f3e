#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/BaseObject.h"

// The awake queue: objects waiting for AwakeFromLoad, in eight groups chosen by class so that managers
// wake before plain assets, physics bodies before canvases, game objects and components before
// animators, and script components last.
class LoadedObjectQueues
{
public:
    static constexpr int kGroupCount = 8;

    struct Item
    {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };
    // Not temporary memory: a loading thread fills the queues and the main thread frees them.
    using Group = std::vector<Item, StlAllocator<Item, kMemSerialization>>;

    LoadedObjectQueues() = default;
    LoadedObjectQueues(const LoadedObjectQueues&) = delete;
    LoadedObjectQueues& operator=(const LoadedObjectQueues&) = delete;

    // Room for n entries in groups 1 to 7; group 0 (the few managers) grows on demand.
    void Reserve(size_t n);
    void Add(Object* object);
    // Class ID bits and instance-ID map entry for every queued object, groups 0 to 7 in order, under one
    // hold of the registry lock (the loading thread looks objects up in the same map).
    void RegisterAllInIDMap();
    // CheckConsistency on every queued object still loaded, groups 0 to 7 in order: data read from a file
    // is repaired (or its bad links dropped) before anything awakes on it.
    void CheckConsistencyAll();
    // Sorts the group by ascending instance ID, then awakes it.
    void AwakeFromLoadGroup(int group, AwakeFromLoadMode mode);
    void AwakeQueueSortedByID(int group, AwakeFromLoadMode mode) { AwakeFromLoadGroup(group, mode); }
    void AwakeAllSortedByID(AwakeFromLoadMode mode);
    // Groups 0 to 7 in the order of addition, except group 7: ascending execution order, and for equal
    // orders descending instance ID.
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode);
    void ClearGroup(int group);
    void ClearQueue(int group) { ClearGroup(group); }
    void ClearAll();
    const Group& GetGroup(int group) const { return m_Groups[group]; }

    static int GetQueueIndex(int classID);

private:
    Group m_Groups[kGroupCount];
};

// The awake step of a single loaded object; the second argument plays no part.
void AwakeObjectFromLoad(Object* object, void* ignored, AwakeFromLoadMode mode);

// The execution order of a script component; installed by the script bridge (0 for every object without it).
using ScriptExecutionOrderQuery = int (*)(Object* scriptComponent);
void SetScriptExecutionOrderQuery(ScriptExecutionOrderQuery query);
int GetScriptExecutionOrder(Object* object);
